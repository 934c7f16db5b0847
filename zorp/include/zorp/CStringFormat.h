#pragma once

#include <cstdint>
#include <memory>

#include "zorp/CObject.h"
#include "zorp/String.h"

namespace zorp {

/// Makes a text from a format in the style of printf and arguments pushed one at a time, each filling the next field
/// (and a "*" width or precision before it):
///
///   const String text = (CStringFormat("%s-%08X") << name << 255u).toString();
///
/// Integers are rendered here, 64 bits wide, whatever length modifier the field gives; floating-point values go
/// through the C library with the "C" numeric locale. Format errors and pushes that do not fit the waiting field
/// throw CInvalidArgError; toString() throws CInvalidObjectStateError while a field still waits. One thread at a time.
class CStringFormat : public CObject {
 public:
  explicit CStringFormat(const String& format);
  ~CStringFormat() override;

  /// `isSigned` tells whether the value is read as signed or as unsigned 64-bit.
  void doInt(int64_t value, bool isSigned);
  void doDouble(double value);
  void doChar(uint32_t codePoint);
  void doString(const String& text);
  /// Copies format text to the output up to the next field and reads that field.
  void goToNextFormatField();

  /// The finished text.
  String toString() const override;

  CStringFormat& operator<<(char character) { return push(static_cast<unsigned char>(character)); }
  CStringFormat& operator<<(wchar_t character) { return push(static_cast<uint32_t>(character)); }
  CStringFormat& operator<<(const String& text);
  CStringFormat& operator<<(const char* text) { return *this << String(text); }
  CStringFormat& operator<<(const wchar_t* text) { return *this << String(text); }
  CStringFormat& operator<<(int value) { return pushInt(value, true); }
  CStringFormat& operator<<(long value) { return pushInt(value, true); }
  CStringFormat& operator<<(long long value) { return pushInt(value, true); }
  CStringFormat& operator<<(unsigned int value) { return pushInt(static_cast<int64_t>(value), false); }
  CStringFormat& operator<<(unsigned long value) { return pushInt(static_cast<int64_t>(value), false); }
  CStringFormat& operator<<(unsigned long long value) { return pushInt(static_cast<int64_t>(value), false); }
  CStringFormat& operator<<(double value);

 private:
  enum class Kind : int32_t { kNone = 0, kInteger = 1, kFloat = 2, kCharacter = 3, kString = 4 };

  CStringFormat& push(uint32_t codePoint);
  CStringFormat& pushInt(int64_t value, bool isSigned);
  [[noreturn]] void fail(const char* method, const char* problem) const;
  void checkNoArgumentDue(const char* method) const;
  void readField();
  void completeSpecification(char conversion);
  char* workBuffer(int64_t size);
  void appendLatin1(const char* text, int32_t length);

  const String format_;
  IString::Position position_;
  String output_;
  Kind kind_ = Kind::kNone;
  char conversion_ = 0;
  bool widthFromArgument_ = false;
  bool precisionFromArgument_ = false;
  int32_t width_ = -1;
  int32_t precision_ = -1;
  bool zero_ = false;
  bool minus_ = false;
  bool hash_ = false;
  bool plus_ = false;
  bool space_ = false;
  char specification_[48] = {};
  int32_t specificationLength_ = 0;
  std::unique_ptr<char[]> buffer_;
  int32_t bufferSize_ = 0;
};

/// The C library's bounded formatted print, always with the "C" numeric locale, so "." is the decimal point. The
/// buffer always ends with a terminator; gives the characters written, or -1 when the text was cut.
int32_t formatWithCLocale(char* buffer, int32_t size, const char* format, ...);

}  // namespace zorp
