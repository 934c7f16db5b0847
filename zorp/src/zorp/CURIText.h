#pragma once

// Between the strings that a CURI keeps and the UTF-16 text that its grammar works on.

#include <cstdint>
#include <string>

#include "uriSyntax.h"
#include "zorp/String.h"
#include "zorp/stringConv.h"
#include "zorp/unicodeUnits.h"

namespace zorp::uri {

using unicode::isHighSurrogate;
using unicode::isLowSurrogate;

/// The text of the string, all of it (zero characters included); empty for the null string. A surrogate code point
/// that the string holds alone (a UTF-8 string can) stays a unit of its own: a wide string would drop it.
inline Text wideOf(const String& text) {
  const String wide = toWCharString(text);
  Text units(reinterpret_cast<const wchar_t*>(wide->getData()), static_cast<size_t>(wide->getSize()) / 2);
  if (wide.get() == text.get() || wide->getLength() == text->getLength()) return units;
  units.clear();
  IString::Position at = IString::kStartPosition;
  for (int32_t i = 0, length = text->getLength(); i < length; ++i) {
    const auto codePoint = static_cast<uint32_t>(text->nextChar(at));
    if (codePoint <= 0x10FFFF) unicode::appendUTF16(units, codePoint);
  }
  return units;
}

inline Component componentOf(const String& text) {
  if (text->isNull()) return std::nullopt;
  return wideOf(text);
}

/// A new string, UTF-16 unless the text holds a surrogate without its partner, which only UTF-8 keeps (as string
/// edits keep it); never the null string.
inline String toText(TextView text) {
  bool lone = false;
  for (size_t at = 0; at < text.size() && !lone; ++at) {
    if (isHighSurrogate(text[at]) && at + 1 < text.size() && isLowSurrogate(text[at + 1])) {
      ++at;
    } else {
      lone = isHighSurrogate(text[at]) || isLowSurrogate(text[at]);
    }
  }
  if (!lone) return toWCharString(text.empty() ? L"" : text.data(), static_cast<int32_t>(text.size()));
  std::string bytes;
  for (size_t at = 0; at < text.size(); ++at) {
    uint32_t codePoint = text[at];
    if (isHighSurrogate(codePoint) && at + 1 < text.size() && isLowSurrogate(text[at + 1])) {
      codePoint = unicode::combineSurrogates(codePoint, text[++at]);
    }
    unicode::appendUTF8(bytes, codePoint);
  }
  return toUTF8String(bytes.data(), static_cast<int32_t>(bytes.size()));
}

/// The null string for an absent component.
inline String toOptionalText(const Component& text) { return text ? toText(TextView(*text)) : String(); }

/// The component with all of its escapes decoded; null stays null.
inline String decodedText(const String& encoded) {
  if (encoded->isNull()) return String();
  if (encoded->indexOf(L'%').index < 0) return encoded;  // nothing to decode: share the string
  return toText(unescape(wideOf(encoded), 0));
}

}  // namespace zorp::uri
