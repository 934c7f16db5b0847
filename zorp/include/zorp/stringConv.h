#pragma once

#include <concepts>
#include <cstdint>
#include <string>

#include "zorp/String.h"

// Conversions between raw text and strings, and between encodings. None fails for text it cannot represent: a code
// point that the target cannot hold is dropped, or written as "?" in Latin-1. Bytes that form no character are
// skipped.
namespace zorp {

// Copies of raw text; a size or count of -1 means zero-terminated. A null pointer gives the null string of the class.

/// Code-page text of `size` bytes.
String toCPString(const char* text, int32_t size = -1);
/// Latin-1 text of `length` bytes.
String toLatin1String(const char* text, int32_t length = -1);
/// `count` UTF-16 units.
String toWCharString(const wchar_t* text, int32_t count = -1);
/// UTF-16 little-endian text of `size` bytes.
String toUTF16String(const void* data, int32_t size = -1);
/// `count` 32-bit units.
String toUTF32String(const void* data, int32_t count = -1);
/// UTF-8 text of `size` bytes.
String toUTF8String(const void* data, int32_t size = -1);

/// Foreign bytes as fresh wide text that ends at the first zero unit. Null gives an empty string, not a null one.
String utf16ToWCharString(const void* data, int32_t size);
String utf8ToWCharString(const void* data, int32_t size);

/// Take over zero-terminated text allocated with new[]; the string deletes it.
String adoptCPString(char* text);
String adoptWCharString(wchar_t* text);
/// Refers to exactly `count` units, which the caller keeps alive as long as the string and its copies. The string is
/// not zero-terminated.
String wrapWCharString(const wchar_t* text, int32_t count);

// A string in the wanted encoding, zero-terminated: the same object when it already is, else a converted copy.

String toCPString(const String& text);
String toLatin1String(const String& text);
String toUTF8String(const String& text);
String toWCharString(const String& text);

// The same for a counted pointer, which would otherwise be taken for raw data.
template <class T>
requires std::convertible_to<T*, const IString*> String toCPString(const P<T>& text) {
  return toCPString(String(text));
}
template <class T>
requires std::convertible_to<T*, const IString*> String toLatin1String(const P<T>& text) {
  return toLatin1String(String(text));
}
template <class T>
requires std::convertible_to<T*, const IString*> String toUTF8String(const P<T>& text) {
  return toUTF8String(String(text));
}
template <class T>
requires std::convertible_to<T*, const IString*> String toWCharString(const P<T>& text) {
  return toWCharString(String(text));
}

/// The text as UTF-8 bytes.
std::string toStdString(const String& text);
/// The text as UTF-16.
std::wstring toStdWString(const String& text);

}  // namespace zorp
