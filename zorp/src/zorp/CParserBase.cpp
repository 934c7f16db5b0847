#include "zorp/CParserBase.h"

#include <cwctype>

#include "zorp/CError.h"
#include "zorp/CURIError.h"
#include "zorp/CUTF8CharEncoding.h"
#include "zorp/ICharEncoding.h"
#include "zorp/stringConv.h"
#include "zorp/unicodeUnits.h"

namespace zorp {

namespace {

String charText(wchar_t c) { return toWCharString(&c, 1); }

/// The UTF-16 form of UTF-8 bytes up to the first zero, as the library's conversion makes it: bytes that form no
/// character are skipped, and so are the surrogate values, which UTF-16 cannot hold alone.
void decodeUTF8(const unsigned char* bytes, int32_t size, std::wstring& out) {
  out.clear();
  out.reserve(static_cast<size_t>(size));  // a byte never gives more than one unit, nor four bytes more than two
  for (int32_t offset = 0; offset < size;) {
    const unsigned char byte = bytes[offset];
    if (byte == 0) break;
    if (byte < 0x80) {
      out += static_cast<wchar_t>(byte);
      ++offset;
      continue;
    }
    int32_t codePoint = 0;
    const int32_t next = utf8DecodeChar(codePoint, bytes, size, offset);
    if (next < 0) {
      ++offset;
      continue;
    }
    offset = next;
    const auto point = static_cast<uint32_t>(codePoint);
    if (!unicode::isHighSurrogate(point) && !unicode::isLowSurrogate(point)) unicode::appendUTF16(out, point);
  }
}

}  // namespace

void CParserBase::setInput(const String& text) {
  // UTF-8, the common case, is decoded here: once, and without a string object of its own.
  if (text->hasEncoding(kUTF8Tag)) {
    text_ = String();
    decodeUTF8(static_cast<const unsigned char*>(text->getData()), text->getSize(), decoded_);
    begin_ = decoded_.data();
    end_ = begin_ + decoded_.size();
  } else {
    text_ = toWCharString(text);
    begin_ = static_cast<const wchar_t*>(text_->getData());
    end_ = begin_ + text_->getSize() / 2;
    for (const wchar_t* c = begin_; c != end_; ++c) {
      if (*c == 0) {
        end_ = c;
        break;
      }
    }
  }
  cursor_ = begin_;
}

void CParserBase::clearInput() {
  text_ = String();
  decoded_ = std::wstring();
  begin_ = cursor_ = end_ = nullptr;
}

wchar_t CParserBase::peekChar() const {
  if (!hasMoreChars()) throw CParseError("unexpected end of stream");
  return *cursor_;
}

void CParserBase::skipChars(int32_t count) {
  if (count > end_ - cursor_) {
    cursor_ = end_;
    throw CEndOfStreamError();
  }
  cursor_ += count;
}

void CParserBase::expectChar(wchar_t expected) {
  if (!hasMoreChars()) throw CParseError("unexspected end of stream");
  const wchar_t found = *cursor_++;
  if (found == expected) return;
  throw CParseError(String("Expected char '") + charText(expected) + "' not found at postion " +
                    toUTF8String(std::to_string(getPosition()).c_str()) + " - found '" + charText(found) + "'");
}

void CParserBase::expectCharIgnoreCase(wchar_t expected) {
  const wchar_t next = peekChar();
  const auto upper = static_cast<wchar_t>(std::towupper(expected));
  const auto lower = static_cast<wchar_t>(std::towlower(expected));
  if (next == upper) {
    expectChar(upper);
  } else if (next == lower) {
    expectChar(lower);
  } else {
    expectChar(expected);
  }
}

void CParserBase::skipIgnoredChars() {
  while (cursor_ < end_ && (*cursor_ == L' ' || *cursor_ == L'\n' || *cursor_ == L'\r' || *cursor_ == L'\t')) {
    ++cursor_;
  }
  if (cursor_ == end_) throw CParseError("end of stream found while advancing ignored chars");
}

int32_t CParserBase::digitValue(wchar_t c, bool raise) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (raise) throw CParseError("not a number value");
  return -1;
}

}  // namespace zorp
