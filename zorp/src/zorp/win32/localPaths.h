#pragma once

#include "zorp/String.h"

// Questions about local paths that the system object and the Windows file system share.
namespace zorp::win32 {

/// Whether the path names an existing folder. "C:\dir" is asked as "C:\dir\." so that a drive root works as well; a
/// path with the long-path prefix is asked without its closing separator, unless it is a drive root. Null gives false.
bool isLocalFolder(const String& path);

/// The path without the long-path prefix "\\?\" or "\\?\UNC\", to look at what the caller named.
String withoutLongPathPrefix(const String& path);

/// Whether the path holds a wildcard that the shell or a search would expand, or a zero character.
bool hasWildcardOrZero(const String& path);

}  // namespace zorp::win32
