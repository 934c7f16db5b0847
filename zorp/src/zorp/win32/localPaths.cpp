#include "zorp/win32/localPaths.h"

#include <windows.h>

#include <string>
#include <vector>

#include "zorp/CException.h"
#include "zorp/CURIError.h"
#include "zorp/IPathes.h"
#include "zorp/stringConv.h"
#include "zorp/win32/WideText.h"
#include "zorp/win32/resources.h"
#include "zorp/win32/shellURI.h"

namespace zorp::win32 {
namespace {

// The disk's identity of an existing file or folder, links followed. Some network file systems give every item the
// index 0, which identifies nothing.
bool identityOf(const std::wstring& path, BY_HANDLE_FILE_INFORMATION& info) {
  const UniqueHandle item(::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  return item && ::GetFileInformationByHandle(item.get(), &info) && (info.nFileIndexHigh || info.nFileIndexLow);
}

bool sameIdentity(const BY_HANDLE_FILE_INFORMATION& one, const BY_HANDLE_FILE_INFORMATION& other) {
  return one.dwVolumeSerialNumber == other.dwVolumeSerialNumber && one.nFileIndexHigh == other.nFileIndexHigh &&
         one.nFileIndexLow == other.nFileIndexLow;
}

}  // namespace

bool endsWithSeparator(const String& path) { return path->endsWith("\\") || path->endsWith("/"); }

String fullLocalPath(const String& path) {
  std::vector<wchar_t> full(MAX_PATH);
  DWORD length;
  while ((length = ::GetFullPathNameW(WideText(path), static_cast<DWORD>(full.size()), full.data(), nullptr)) >=
         full.size()) {
    full.resize(length + 1);
  }
  std::wstring text =
      toStdWString(withoutLongPathPrefix(length ? toWCharString(full.data(), static_cast<int32_t>(length)) : path));
  while (text.size() > 1 && (text.back() == L'\\' || text.back() == L'/')) text.pop_back();
  return toWCharString(text.data(), static_cast<int32_t>(text.size()));
}

std::wstring comparableLocalPath(const String& path) {
  std::wstring text = toStdWString(fullLocalPath(path));
  ::CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

String localPlaceOf(const IURI* uri) {
  try {
    return getPathes()->uriToLocalPath(shellURIToFileURI(uri), false);
  } catch (const CException&) {
    return String();  // another scheme, or an item that no path names
  }
}

bool isLocalPlaceWithin(const String& inner, const String& outer) {
  const std::wstring innerPath = comparableLocalPath(inner);
  const std::wstring outerPath = comparableLocalPath(outer);
  if (innerPath == outerPath) return true;
  const bool outerIsRoot = !outerPath.empty() && outerPath.back() == L'\\';
  if (innerPath.starts_with(outerPath) && innerPath.size() > outerPath.size() &&
      (outerIsRoot || innerPath[outerPath.size()] == L'\\')) {
    return true;
  }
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
  String asked = path;
  if (!path->startsWith("\\\\?\\")) {
    if (!endsWithSeparator(asked)) asked += "\\";
    asked += ".";
  } else if (path->endsWith("\\") && !path->endsWith(":\\")) {
    asked = path.slice(0, path->getLength() - 1);
  }
  const DWORD attributes = ::GetFileAttributesW(WideText(asked));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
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

int64_t localFileSize(const IURI* uri) {
  const String path = getPathes()->uriToLocalPath(uri, false);
  if (path->isEmpty() || hasWildcardOrZero(path)) throw CFileNotFoundError(uri);
  WIN32_FIND_DATAW found{};
  const UniqueFindHandle search(::FindFirstFileW(WideText(path), &found));
  if (!search) throw CFileNotFoundError(uri);
  return static_cast<int64_t>((static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow);
}

}  // namespace zorp::win32
