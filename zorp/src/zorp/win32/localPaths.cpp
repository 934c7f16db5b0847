#include "zorp/win32/localPaths.h"

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "zorp/CException.h"
#include "zorp/CURIError.h"
#include "zorp/IPathes.h"
#include "zorp/stringConv.h"
#include "zorp/win32/WideText.h"
#include "zorp/win32/findLocalItem.h"
#include "zorp/win32/resources.h"

namespace zorp::win32 {
namespace {

constexpr std::wstring_view kLongPathPrefix = L"\\\\?\\";
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

String fromWide(const std::wstring& text) { return toWCharString(text.data(), static_cast<int32_t>(text.size())); }

bool isSeparatorChar(wchar_t c) { return c == L'\\' || c == L'/'; }

// Windows drops the closing dots and blanks of a name, so that "x." and "x " name "x".
bool isTrimmedName(std::wstring_view name) {
  return !name.empty() && (name.back() == L'.' || name.back() == L' ') && name != L"." && name != L"..";
}

// Where the first name of the path that Windows would trim starts; npos when there is none.
size_t firstTrimmedName(const std::wstring& path) {
  // A drive-relative path ("C:x.") starts its first name after the drive.
  const bool driveRelative = path.size() > 2 && path[1] == L':' && !isSeparatorChar(path[2]);
  for (size_t start = driveRelative ? 2 : 0; start <= path.size();) {
    size_t end = start;
    while (end < path.size() && !isSeparatorChar(path[end])) ++end;
    if (isTrimmedName(std::wstring_view(path).substr(start, end - start))) return start;
    start = end + 1;
  }
  return std::wstring::npos;
}

// What GetFullPathNameW makes of the path; the path itself when it cannot.
std::wstring windowsFullPath(const std::wstring& path) {
  std::vector<wchar_t> full(MAX_PATH);
  DWORD length;
  while ((length = ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr)) >=
         full.size()) {
    full.resize(length + 1);
  }
  return length ? std::wstring(full.data(), length) : path;
}

// The path as Windows must be given it to open what it names: exactly, and a drive as its root folder rather than
// its current one.
std::wstring openablePath(std::wstring path) {
  if (path.size() == 2 && path[1] == L':') path += L'\\';
  return toStdWString(exactLocalPath(fromWide(path)));
}

// The disk's identity of an existing file or folder, links followed. Some network file systems give every item the
// index 0, which identifies nothing.
bool identityOf(const std::wstring& path, BY_HANDLE_FILE_INFORMATION& info) {
  const UniqueHandle item(::CreateFileW(openablePath(path).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  return item && ::GetFileInformationByHandle(item.get(), &info) && (info.nFileIndexHigh || info.nFileIndexLow);
}

// The path of what the handle opened as Windows names it, every link on the way followed; empty when it cannot tell.
std::wstring finalNameOf(HANDLE item) {
  std::vector<wchar_t> name(MAX_PATH);
  DWORD length;
  while ((length = ::GetFinalPathNameByHandleW(item, name.data(), static_cast<DWORD>(name.size()),
                                               FILE_NAME_NORMALIZED | VOLUME_NAME_DOS)) >= name.size()) {
    name.resize(length + 1);
  }
  return toStdWString(withoutLongPathPrefix(toWCharString(name.data(), static_cast<int32_t>(length))));
}

// A full path (of fullLocalPath) with every link on the way followed: the longest part of it that exists, named as
// Windows names it once opened, and the rest as written. The path itself when no part of it can be opened.
std::wstring finalLocalPath(const std::wstring& full) {
  for (size_t end = full.size(); end > 0;) {
    const UniqueHandle item(::CreateFileW(openablePath(full.substr(0, end)).c_str(), 0, kShareAll, nullptr,
                                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (item) {
      std::wstring final = finalNameOf(item.get());
      if (final.empty()) return full;
      while (!final.empty() && isSeparatorChar(final.back())) final.pop_back();
      return final + full.substr(end);
    }
    // Nothing above a drive or a server.
    const size_t separator = full.find_last_of(L'\\', end - 1);
    if (separator == std::wstring::npos || separator < 2) return full;
    end = separator;
  }
  return full;
}

std::wstring lowered(std::wstring text) {
  ::CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

// Whether the comparable path `inner` is `outer` or lies in it.
bool isPathWithin(const std::wstring& inner, const std::wstring& outer) {
  if (inner == outer) return true;
  const bool outerIsRoot = !outer.empty() && outer.back() == L'\\';
  return inner.starts_with(outer) && inner.size() > outer.size() && (outerIsRoot || inner[outer.size()] == L'\\');
}

// The path whose attributes tell whether a folder is there.
String folderQueryPath(const String& path) {
  String asked = path;
  if (!path->startsWith("\\\\?\\")) {
    if (!endsWithSeparator(asked)) asked += "\\";
    asked += ".";
  } else if (path->endsWith("\\") && !path->endsWith(":\\")) {
    asked = path.slice(0, path->getLength() - 1);
  }
  return asked;
}

bool sameIdentity(const BY_HANDLE_FILE_INFORMATION& one, const BY_HANDLE_FILE_INFORMATION& other) {
  return one.dwVolumeSerialNumber == other.dwVolumeSerialNumber && one.nFileIndexHigh == other.nFileIndexHigh &&
         one.nFileIndexLow == other.nFileIndexLow;
}

}  // namespace

bool endsWithSeparator(const String& path) { return path->endsWith("\\") || path->endsWith("/"); }

bool hasTrimmedName(const String& path) { return firstTrimmedName(toStdWString(path)) != std::wstring::npos; }

String exactLocalPath(const String& path) {
  if (path->isNull() || path->startsWith("\\\\?\\") || path->startsWith("\\\\.\\")) return path;
  const std::wstring text = toStdWString(path);
  const size_t trimmed = firstTrimmedName(text);
  if (trimmed == std::wstring::npos) return path;
  // What comes before the first such name, Windows can make absolute without changing a name.
  const std::wstring head = text.substr(0, trimmed);
  const std::wstring full = windowsFullPath(head.empty() ? L"." : head) + L"\\" + text.substr(trimmed);

  // The root, which no ".." leaves: a drive, or a server and its share.
  std::wstring exact;
  size_t start;
  size_t rootNames = 0;
  if (full.size() > 2 && full[1] == L':' && isSeparatorChar(full[2])) {
    exact = std::wstring(kLongPathPrefix) + full.substr(0, 2);
    start = 3;
  } else if (full.size() > 2 && isSeparatorChar(full[0]) && isSeparatorChar(full[1])) {
    exact = std::wstring(kLongPathPrefix) + L"UNC";
    start = 2;
    rootNames = 2;
  } else {
    return path;
  }
  std::vector<std::wstring_view> names;
  for (size_t end = start; start <= full.size(); start = end + 1) {
    end = start;
    while (end < full.size() && !isSeparatorChar(full[end])) ++end;
    const std::wstring_view name = std::wstring_view(full).substr(start, end - start);
    if (name.empty() || name == L".") continue;
    if (name != L"..") {
      names.push_back(name);
    } else if (names.size() > rootNames) {
      names.pop_back();
    }
  }
  if (names.size() < rootNames) return path;
  for (const std::wstring_view name : names) (exact += L'\\') += name;
  if (names.empty() || isSeparatorChar(text.back())) exact += L'\\';
  return fromWide(exact);
}

namespace {

// The path without the long-path prefix and without a closing separator.
String plainFullPath(const String& full) {
  std::wstring text = toStdWString(withoutLongPathPrefix(full));
  while (text.size() > 1 && isSeparatorChar(text.back())) text.pop_back();
  return fromWide(text);
}

}  // namespace

String exactLocalPathOf(IPathes* pathes, const IURI* uri) { return exactLocalPath(pathes->uriToLocalPath(uri, false)); }

String fullLocalPath(const String& path) {
  // GetFullPathNameW would drop the closing dots and blanks of a name, even in the long-path form.
  return hasTrimmedName(path) ? plainFullPath(exactLocalPath(path)) : windowsLocalPath(path);
}

String windowsLocalPath(const String& path) { return plainFullPath(fromWide(windowsFullPath(toStdWString(path)))); }

std::wstring comparableLocalPath(const String& path) { return lowered(toStdWString(fullLocalPath(path))); }

bool isLocalPlaceWithin(const String& inner, const String& outer) {
  const std::wstring innerPath = comparableLocalPath(inner);
  const std::wstring outerPath = comparableLocalPath(outer);
  if (isPathWithin(innerPath, outerPath)) return true;
  // A link leads elsewhere than its name says, and so does a folder below one: where they lead counts.
  if (isPathWithin(lowered(finalLocalPath(innerPath)), lowered(finalLocalPath(outerPath)))) return true;
  // Short names, and links that lead to the same folder, show only on the disk.
  BY_HANDLE_FILE_INFORMATION target{};
  if (!identityOf(outerPath, target)) return false;
  for (std::wstring path = innerPath;;) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (identityOf(path, info) && sameIdentity(info, target)) return true;
    const size_t separator = path.find_last_of(L'\\');
    if (separator == std::wstring::npos || separator + 1 >= path.size()) return false;
    path.erase(separator + (separator > 0 && path[separator - 1] == L':' ? 1 : 0));
    if (path.size() <= 1) return false;
  }
}

bool isSameLocalPlace(const String& path, const String& other) {
  const std::wstring one = comparableLocalPath(path);
  const std::wstring two = comparableLocalPath(other);
  if (one == two) return true;
  BY_HANDLE_FILE_INFORMATION first{}, second{};
  return identityOf(one, first) && identityOf(two, second) && sameIdentity(first, second);
}

bool isLocalFolder(const String& path) {
  if (path->isNull()) return false;
  const DWORD attributes = ::GetFileAttributesW(WideText(folderQueryPath(path)));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool isMissingFolder(const String& path) {
  if (path->isNull()) return true;
  const DWORD attributes = ::GetFileAttributesW(WideText(folderQueryPath(path)));
  if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  const DWORD code = ::GetLastError();
  return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
}

String withoutLongPathPrefix(const String& path) {
  if (path->startsWith("\\\\?\\UNC\\")) return "\\\\" + path.slice(8);
  if (path->startsWith("\\\\?\\")) return path.slice(4);
  return path;
}

bool hasWildcardOrZero(const String& path) {
  const String named = withoutLongPathPrefix(path);
  IString::Position position = IString::kStartPosition;
  for (int32_t i = 0, length = named->getLength(); i < length; ++i) {
    const int32_t c = named->nextChar(position);
    if (c == 0 || c == '*' || c == '?') return true;
  }
  return false;
}

String withoutClosingSeparators(String path) {
  while (endsWithSeparator(path) && !path->endsWith(":\\") && path->getLength() > 1) {
    path = path.slice(0, path->getLength() - 1);
  }
  return path;
}

bool findLocalItem(const String& path, WIN32_FIND_DATAW& record) {
  const UniqueFindHandle search(::FindFirstFileW(WideText(path), &record));
  if (!search) return false;
  const std::wstring text = toStdWString(path);
  const std::wstring name = text.substr(text.find_last_of(L"\\/") + 1);
  if (!isTrimmedName(name)) return true;
  do {
    if (::CompareStringOrdinal(record.cFileName, -1, name.c_str(), static_cast<int>(name.size()), TRUE) == CSTR_EQUAL) {
      return true;
    }
  } while (::FindNextFileW(search.get(), &record));
  ::SetLastError(ERROR_FILE_NOT_FOUND);
  return false;
}

int64_t localFileSize(const IURI* uri) {
  const String path = getPathes()->uriToLocalPath(uri, false);
  if (path->isEmpty() || hasWildcardOrZero(path)) throw CFileNotFoundError(uri);
  WIN32_FIND_DATAW found{};
  if (!findLocalItem(exactLocalPath(path), found)) throw CFileNotFoundError(uri);
  return static_cast<int64_t>((static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow);
}

bool localFileExists(IPathes* pathes, const IURI* uri) {
  String path;
  try {
    path = pathes->uriToLocalPath(uri, false);
  } catch (const CException&) {
    return false;
  }
  if (path->isNull() || !hasTrimmedName(path)) return pathes->fileExists(uri);
  // A closing separator names a folder.
  if (endsWithSeparator(path)) return false;
  const DWORD attributes = ::GetFileAttributesW(WideText(exactLocalPath(path)));
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace zorp::win32
