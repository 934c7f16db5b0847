#pragma once

#include "zorp/String.h"

// How text from anywhere becomes a name or a path that Windows accepts.
namespace zorp::win32 {

/// `name` with every character that no file name may hold (controls, DEL and < > : " / \ | ? *) replaced by
/// `replacement`, which may be empty; the null string asks for the percent escapes of the character's UTF-8 bytes
/// instead. Blanks and dots go from the end, blanks from the start.
String makeValidFileName(const String& name, const String& replacement);

/// The same for a path, whose "/" separates its segments and stays. A ":" right after the drive letter ("C:" or
/// "/C:") stays when `keepDriveColon`. Only the ends of the whole path are trimmed, not those of its segments.
String makeValidPath(const String& path, const String& replacement, bool keepDriveColon);

}  // namespace zorp::win32
