#pragma once

// The UTF-8 and UTF-16 steps that the URI, JSON and XML code takes on raw text, where it works on bytes and units
// rather than on string objects.

#include <cstdint>
#include <string>
#include <string_view>

#include "zorp/CString.h"
#include "zorp/CUTF8CharEncoding.h"
#include "zorp/CUTF8String.h"
#include "zorp/String.h"

namespace zorp::unicode {

inline bool isHighSurrogate(uint32_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
inline bool isLowSurrogate(uint32_t unit) { return unit >= 0xDC00 && unit < 0xE000; }
/// The code point of a surrogate pair.
inline uint32_t combineSurrogates(uint32_t high, uint32_t low) {
  return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

/// The value of a hexadecimal digit of either case; -1 for any other character.
inline int32_t hexDigitValue(uint32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int32_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<int32_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<int32_t>(c - 'a' + 10);
  return -1;
}

/// Appends the code point's UTF-16 units: a surrogate pair from U+10000 up.
inline void appendUTF16(std::wstring& out, uint32_t codePoint) {
  if (codePoint >= 0x10000) {
    out += static_cast<wchar_t>(0xD800 + ((codePoint - 0x10000) >> 10));
    out += static_cast<wchar_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
  } else {
    out += static_cast<wchar_t>(codePoint);
  }
}

/// Appends the code point's UTF-8 bytes. A surrogate value gets its three bytes, as the library's UTF-8 strings keep
/// one that stands alone.
inline void appendUTF8(std::string& out, uint32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
    return;
  }
  char bytes[4];
  out.append(bytes, static_cast<size_t>(utf8EncodeChar(static_cast<int32_t>(codePoint), bytes, sizeof bytes, 0)));
}

/// Whether every byte belongs to a character that the UTF-8 decoder reads.
inline bool isValidUTF8(std::string_view bytes) {
  const auto size = static_cast<int32_t>(bytes.size());
  for (int32_t offset = 0; offset < size;) {
    if (static_cast<unsigned char>(bytes[static_cast<size_t>(offset)]) < 0x80) {
      ++offset;
      continue;
    }
    int32_t codePoint = 0;
    offset = utf8DecodeChar(codePoint, bytes.data(), size, offset);
    if (offset < 0) return false;
  }
  return true;
}

/// The bytes without those that belong to no character.
inline std::string validUTF8(std::string_view bytes) {
  std::string clean;
  clean.reserve(bytes.size());
  const auto size = static_cast<int32_t>(bytes.size());
  for (int32_t offset = 0; offset < size;) {
    const auto byte = static_cast<unsigned char>(bytes[static_cast<size_t>(offset)]);
    if (byte < 0x80) {
      clean += static_cast<char>(byte);
      ++offset;
      continue;
    }
    int32_t codePoint = 0;
    const int32_t next = utf8DecodeChar(codePoint, bytes.data(), size, offset);
    if (next < 0) {
      ++offset;
    } else {
      clean.append(bytes.data() + offset, static_cast<size_t>(next - offset));
      offset = next;
    }
  }
  return clean;
}

/// A new UTF-8 string of bytes that are valid UTF-8; its code points are counted as the bytes that start one.
inline String validUTF8String(std::string_view bytes) {
  int32_t length = 0;
  for (const char byte : bytes) length += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return makeObject<CUTF8String>(bytes.data(), static_cast<int32_t>(bytes.size()), length, CString::kCopy);
}

}  // namespace zorp::unicode
