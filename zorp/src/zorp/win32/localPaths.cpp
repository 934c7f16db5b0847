#include "zorp/win32/localPaths.h"

#include <windows.h>

#include "zorp/CURIError.h"
#include "zorp/IPathes.h"
#include "zorp/win32/WideText.h"
#include "zorp/win32/resources.h"

namespace zorp::win32 {
namespace {

bool endsWithSeparator(const String& path) { return path->endsWith("\\") || path->endsWith("/"); }

}  // namespace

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
