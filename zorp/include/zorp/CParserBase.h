#pragma once

#include <cstdint>
#include <string>

#include "zorp/CObject.h"
#include "zorp/String.h"

namespace zorp {

/// The character steps of a text parser. A character is one UTF-16 code unit, and a position is a byte count from the
/// start of the text, two per character. The steps throw CParseError.
class CParserBase : public CObject {
 protected:
  /// Starts on the UTF-16 form of `text`, up to its first zero character; bytes that form no character are skipped.
  void setInput(const String& text);
  /// Gives up the text.
  void clearInput();

  bool hasMoreChars() const { return cursor_ < end_; }
  /// The next character, not consumed; "unexpected end of stream" at the end.
  wchar_t peekChar() const;
  /// Consumes `count` characters, or throws CEndOfStreamError where the text ends.
  void skipChars(int32_t count);
  /// Consumes one character, which must be `expected`.
  void expectChar(wchar_t expected);
  /// As expectChar(), accepting the upper- or the lower-case form.
  void expectCharIgnoreCase(wchar_t expected);
  /// Consumes tabs, line feeds, carriage returns and blanks; the text must not end there.
  void skipIgnoredChars();
  /// 0 to 9 for a digit, else -1, or CParseError "not a number value" when `raise` is set.
  static int32_t digitValue(wchar_t c, bool raise);
  bool isDigit() const { return hasMoreChars() && *cursor_ >= L'0' && *cursor_ <= L'9'; }
  bool isZeroDigit() const { return hasMoreChars() && *cursor_ == L'0'; }
  bool isNonZeroDigit() const { return hasMoreChars() && *cursor_ >= L'1' && *cursor_ <= L'9'; }
  /// Bytes consumed from the start of the text.
  int32_t getPosition() const { return static_cast<int32_t>(cursor_ - begin_) * 2; }

  // The parsers walk the text directly where a run of characters needs no step of its own.
  const wchar_t* begin_ = nullptr;
  const wchar_t* cursor_ = nullptr;
  const wchar_t* end_ = nullptr;

 private:
  String text_;           // the text when it is UTF-16 already
  std::wstring decoded_;  // else its UTF-16 form
};

}  // namespace zorp
