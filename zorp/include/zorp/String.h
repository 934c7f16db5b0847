#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "zorp/IString.h"
#include "zorp/P.h"

namespace zorp {

/// The value in which text travels: one counted reference to an immutable IString, never a null pointer. Where there
/// is no text it holds a null string, which answers isNull() with true and otherwise behaves as an empty string.
/// Copying shares the object; `->` reaches every operation of IString.
///
/// Narrow text is read two ways: the constructor takes it as code-page text, while `+`, `+=` and replace() take it
/// as Latin-1, one code point per byte.
class String {
 public:
  using Position = IString::Position;

  /// The null UTF-8 string.
  String();
  String(const String& other);
  /// A null pointer gives the null UTF-8 string.
  String(const IString* text);
  template <class T>
  requires std::convertible_to<T*, const IString*> String(const P<T>& text)
      : String(static_cast<const IString*>(text.get())) {}
  template <class T>
  requires std::convertible_to<T*, const IString*> String(P<T>&& text)
      : String(adopt(const_cast<IString*>(static_cast<const IString*>(text.detach())))) {}
  /// A copy of code-page text; null gives the null code-page string.
  String(const char* text);
  /// A copy of UTF-16 text; null gives the null wide string.
  String(const wchar_t* text);
  /// A copy of UTF-32 text; null gives the null UTF-32 string.
  String(const char32_t* text);
  ~String();

  /// Only for text that lives as long as the program, such as a literal: the string refers to it without a copy.
  /// Narrow text is read in the code page; null gives the null UTF-8 string, or the null wide string.
  static String borrow(const char* text);
  static String borrow(const wchar_t* text);

  /// The shared empty UTF-8 string, which is not null.
  static String getEmpty();

  String& operator=(const String& other);

  IString* operator->() const { return text_; }
  IString& operator*() const { return *text_; }
  IString* get() const { return text_; }
  operator const IString&() const { return *text_; }
  operator P<IString>() const { return text_; }

  String operator+(const String& text) const;
  String operator+(const wchar_t* text) const;
  /// `text` is Latin-1.
  String operator+(const char* text) const;
  String& operator+=(const String& text);
  String& operator+=(const wchar_t* text);
  String& operator+=(const char* text);

  String slice(int32_t from, int32_t to = -1) const;
  String slice(Position from, Position to = IString::kInvalidPosition) const;
  String toLowerCase() const;
  /// Every occurrence of the Latin-1 `placeholder` replaced, left to right.
  String replace(const char* placeholder, const char* replacement) const;
  String replace(const char* placeholder, const String& replacement) const;
  String replace(const String& placeholder, const String& replacement) const;
  String toZeroTerminated() const;

 private:
  struct Adopted {
    IString* text;
  };
  static Adopted adopt(IString* text) { return {text}; }
  explicit String(Adopted text);

  IString* text_;
};

/// `text` is Latin-1.
String operator+(const char* text, const String& string);
String operator+(const wchar_t* text, const String& string);

/// Equal code points, whatever the encodings; the null string equals the empty one.
bool operator==(const String& a, const String& b);
/// `b` is Latin-1.
bool operator==(const String& a, const char* b);
bool operator==(const String& a, const wchar_t* b);
/// Code point by code point; a proper prefix first.
bool operator<(const String& a, const String& b);

}  // namespace zorp

template <>
struct std::hash<zorp::String> {
  size_t operator()(const zorp::String& text) const { return static_cast<uint32_t>(text->hashCode()); }
};
