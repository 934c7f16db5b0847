#include "zorp/CStringTokenizerEnum.h"

#include "zorp/CStringLineTokenizerEnum.h"
#include "zorp/stringConv.h"

namespace zorp {
namespace {

/// The text as wide characters up to its first zero unit.
std::wstring wideCopy(const String& text) {
  const String wide = toWCharString(text);
  return std::wstring(static_cast<const wchar_t*>(wide->getData()));
}

/// The piece at `cursor` up to `stop`, after which the cursor stands; the null string for an empty piece.
String nextPiece(const std::wstring& copy, size_t& cursor, wchar_t stop) {
  const size_t begin = cursor;
  while (cursor < copy.size() && copy[cursor] != stop) ++cursor;
  const size_t count = cursor - begin;
  if (cursor < copy.size()) ++cursor;  // past the separator
  if (count == 0) return String();
  return toWCharString(copy.data() + begin, static_cast<int32_t>(count));
}

}  // namespace

CStringTokenizerEnum::CStringTokenizerEnum(const String& text, wchar_t separator)
    : separator_(separator), text_(text), copy_(wideCopy(text)) {}

bool CStringTokenizerEnum::hasMore() const { return cursor_ < copy_.size(); }

String CStringTokenizerEnum::next() { return nextPiece(copy_, cursor_, separator_); }

CStringLineTokenizerEnum::CStringLineTokenizerEnum(const String& text) : copy_(wideCopy(text.replace("\r", ""))) {}

bool CStringLineTokenizerEnum::hasMore() const { return cursor_ < copy_.size(); }

String CStringLineTokenizerEnum::next() { return nextPiece(copy_, cursor_, L'\n'); }

}  // namespace zorp
