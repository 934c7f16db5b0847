#pragma once

#include <cstdint>
#include <string>

#include "zorp/IURI.h"
#include "zorp/String.h"

namespace zorp {
class IPathes;
}

// Questions about local paths that the system object, the Windows file system and the plug-in share.
namespace zorp::win32 {

/// The scheme of the URIs of local files and folders.
inline constexpr char kFileScheme[] = "file";

/// Whether the path ends with "\" or "/".
bool endsWithSeparator(const String& path);

/// Whether the path names an existing folder. "C:\dir" is asked as "C:\dir\." so that a drive root works as well; a
/// path with the long-path prefix is asked without its closing separator, unless it is a drive root. Null gives false.
bool isLocalFolder(const String& path);

/// Whether nothing, or a file, stands where the path names a folder: a folder that is not there at all. One that
/// Windows cannot read is there.
bool isMissingFolder(const String& path);

/// Whether Windows would read one of the path's names as another: a name that ends in a dot or a blank, which
/// Windows drops unless the path has the long-path form ("." and ".." are steps, not names).
bool hasTrimmedName(const String& path);

/// The path under which Windows reaches exactly what it names. A path with a name that Windows would trim takes the
/// long-path form ("\\?\" or "\\?\UNC\"), made absolute, its "." and ".." steps settled and repeated separators
/// dropped, since Windows then passes it on as it stands; a closing separator stays. Any other path, and one that
/// has the long-path form already, stays as it is.
String exactLocalPath(const String& path);

/// The local path of a "file" URI through the path service, as Windows must be given it to reach exactly the item
/// named (exactLocalPath of the service's path).
String exactLocalPathOf(IPathes* pathes, const IURI* uri);

/// The absolute form of a path, without the long-path prefix and without a closing separator; the path itself when
/// Windows cannot make it absolute. Names that end in a dot or a blank stay as they are.
String fullLocalPath(const String& path);

/// What Windows opens for the path as it stands (not in the long-path form): its absolute form as Windows makes it,
/// closing dots and blanks of names dropped and a device name such as "nul.txt" as the device ("\\.\nul"), without
/// the long-path prefix and without a closing separator.
String windowsLocalPath(const String& path);

/// The full path, lower-cased, to compare paths ignoring letter case.
std::wstring comparableLocalPath(const String& path);

/// The path without the long-path prefix "\\?\" or "\\?\UNC\", to look at what the caller named.
String withoutLongPathPrefix(const String& path);

/// The path without its closing separators, but for the one of a drive root ("C:\").
String withoutClosingSeparators(String path);

/// The size of the local file that a "file" URI names, exactly, also where a name ends in a dot or a blank. Throws
/// CFileNotFoundError when there is none, and for a wildcard, which names no file although a search would find one.
int64_t localFileSize(const IURI* uri);

/// Whether a "file" URI names an existing file, not a folder: the path service's fileExists, except where a name of
/// the path ends in a dot or a blank, which the path service would take for another item; then whether exactly the
/// item named is a file. A URI whose path ends with a separator then names no file.
bool localFileExists(IPathes* pathes, const IURI* uri);

/// The local path of the place that a "file" URI, or a "shellid" URI of an item with a path, names; the null string
/// for any other URI.
String localPlaceOf(const IURI* uri);

/// Whether the local path `inner` names the place `outer` or one inside it, however either is spelt and wherever a
/// link on the way leads: full paths compared ignoring case, then the final paths, every link followed as far as each
/// path exists, then, for places that exist, the identity of the folder on the disk.
bool isLocalPlaceWithin(const String& inner, const String& outer);

/// Whether two local paths name the same file or folder, however either is spelt: full paths compared ignoring
/// case, then, where both exist, their identity on the disk (short names, hard links, links to one place).
bool isSameLocalPlace(const String& path, const String& other);

/// Whether the path holds a wildcard that the shell or a search would expand, or a zero character.
bool hasWildcardOrZero(const String& path);

}  // namespace zorp::win32
