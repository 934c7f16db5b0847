#pragma once

// Between the strings that a CURI keeps and the UTF-16 text that its grammar works on.

#include <cstdint>

#include "uriSyntax.h"
#include "zorp/String.h"
#include "zorp/stringConv.h"

namespace zorp::uri {

/// The text of the string, all of it (zero characters included); empty for the null string.
inline Text wideOf(const String& text) {
  const String wide = toWCharString(text);
  return Text(reinterpret_cast<const wchar_t*>(wide->getData()), static_cast<size_t>(wide->getSize()) / 2);
}

inline Component componentOf(const String& text) {
  if (text->isNull()) return std::nullopt;
  return wideOf(text);
}

/// A new UTF-16 string; never the null string.
inline String toText(TextView text) {
  return toWCharString(text.empty() ? L"" : text.data(), static_cast<int32_t>(text.size()));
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
