#include "zorp/win32/fileNameRules.h"

#include <string>

#include "zorp/CURI.h"
#include "zorp/stringConv.h"

namespace zorp::win32 {
namespace {

enum class Kind { FileName, Path };

bool isForbidden(int32_t codePoint, Kind kind) {
  if (codePoint < 32 || codePoint == 127) return true;  // TAB, LF and CR among them
  switch (codePoint) {
    case '<':
    case '>':
    case ':':
    case '"':
    case '\\':
    case '|':
    case '?':
    case '*':
      return true;
    case '/':
      return kind == Kind::FileName;
    default:
      return false;
  }
}

void appendCodePoints(std::u32string& out, const String& text) {
  IString::Position position = IString::kStartPosition;
  for (int32_t i = 0, length = text->getLength(); i < length; ++i)
    out += static_cast<char32_t>(text->nextChar(position));
}

bool isTrimmedAtEnd(char32_t c) { return c == U' ' || c == U'.'; }

// `keptColon` is the index of a ":" that stays, or -1.
String makeValid(const String& text, const String& replacement, Kind kind, int32_t keptColon) {
  std::u32string replacementText;
  appendCodePoints(replacementText, replacement);
  std::u32string out;
  IString::Position position = IString::kStartPosition;
  for (int32_t i = 0, length = text->getLength(); i < length; ++i) {
    const int32_t c = text->nextChar(position);
    if (!isForbidden(c, kind) || (c == ':' && i == keptColon)) {
      out += static_cast<char32_t>(c);
    } else if (replacement->isNull()) {
      appendCodePoints(out, percentEncodeUTF8(c));
    } else {
      out += replacementText;
    }
  }
  while (!out.empty() && isTrimmedAtEnd(out.back())) out.pop_back();
  const size_t firstKept = out.find_first_not_of(U' ');
  out.erase(0, firstKept == std::u32string::npos ? out.size() : firstKept);
  return toWCharString(toUTF32String(out.data(), static_cast<int32_t>(out.size())));
}

}  // namespace

String makeValidFileName(const String& name, const String& replacement) {
  return makeValid(name, replacement, Kind::FileName, -1);
}

String makeValidPath(const String& path, const String& replacement, bool keepDriveColon) {
  const int32_t driveColon = path->startsWith("/") ? 2 : 1;
  return makeValid(path, replacement, Kind::Path, keepDriveColon ? driveColon : -1);
}

}  // namespace zorp::win32
