#include "zorp/win32/localPaths.h"

#include <windows.h>

#include "zorp/win32/WideText.h"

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

}  // namespace zorp::win32
