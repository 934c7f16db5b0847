/*
 * Fills a printf-style format one argument at a time and gathers the result in output_. The
 * constructor copies the literal text before the first field and parses that field; the method for
 * each pushed argument's type then writes it and moves on to the next field. A '*' for width or
 * precision takes an integer argument first and leaves the field open. An argument that does not
 * suit the field throws CInvalidArgError, and toString() throws while a field still waits.
 * Integers are laid out by hand; floating-point values and ASCII characters go through the C
 * runtime with a rebuilt specification.
 */
#include "zorp/CStringFormat.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "zorp/CObjectError.h"
#include "zorp/stringConv.h"

namespace zorp {
namespace {

// The messages end with an open quote; fail() adds the whole format and the closing quote.
constexpr char kMismatch[] = "argument does not match the field's format specification for '";
constexpr char kTooManyFlags[] = "too many field flags specified in '";
constexpr char kInvalidFormat[] = "invalid format string in '";
constexpr char kWidthDue[] = "expected integer value (field width) in '";
constexpr char kPrecisionDue[] = "expected integer value (field precision) in '";
// Repeated flags count too. This bounds what specification_ has to hold: '%', 5 flags, 10 digits,
// a dot, 10 digits, the conversion and the terminator make 29 bytes.
constexpr int32_t kMaxFlags = 5;

// strchr also finds the terminator and narrows its argument to a char. Without the range check 0
// would be in every set, and code point 0x164 would pass for 'd' (0x64).
bool isOneOf(int32_t c, const char* set) { return c > 0 && c < 0x80 && std::strchr(set, c); }

/// Widths and precisions stop growing at the largest 32-bit value; the room they ask for then cannot be had.
int32_t addDigit(int32_t value, int32_t digit) {
  // Computed in 64 bits so that the product cannot overflow: 214748364 followed by 9 gives
  // 2147483649, which is cut to 2147483647.
  const int64_t next = static_cast<int64_t>(value) * 10 + digit;
  return next > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(next);
}

/// The value's low 32 bits as a width or precision; a negative value counts as 0.
int32_t argumentValue(int64_t value) {
  // 4294967301 gives 5, while 2147483648 gives 0 because its low half reads as a negative number.
  const auto low = static_cast<int32_t>(static_cast<uint32_t>(value));
  return value < 0 || low < 0 ? 0 : low;
}

}  // namespace

// A malformed first field throws from here; a later one throws from the push that fills the field
// before it.
CStringFormat::CStringFormat(const String& format) : format_(format), output_(L"") { goToNextFormatField(); }

CStringFormat::~CStringFormat() = default;

[[noreturn]] void CStringFormat::fail(const char* method, const char* problem) const {
  throw CInvalidArgError(problem + format_ + "'", method);
}

// Called by the methods whose argument cannot serve as a width or precision, so that the error
// names the missing integer and not a mismatch.
void CStringFormat::checkNoArgumentDue(const char* method) const {
  if (widthFromArgument_) fail(method, kWidthDue);
  if (precisionFromArgument_) fail(method, kPrecisionDue);
}

void CStringFormat::goToNextFormatField() {
  if (!position_.isValid()) return;
  // Everything the previous field set is reset here, since the do methods read these members
  // without knowing which field set them.
  kind_ = Kind::kNone;
  conversion_ = 0;
  widthFromArgument_ = precisionFromArgument_ = false;
  width_ = precision_ = -1;
  zero_ = minus_ = hash_ = plus_ = space_ = false;
  specification_[0] = '%';
  specificationLength_ = 1;

  IString::Position literal = position_;
  IString::Position percent = format_->indexOf('%', position_);
  // Each "%%" adds the text before it and one percent sign. For "a%%b%d" the loop appends "a%",
  // then stops at the second field sign, and the slice below adds "b".
  for (;;) {
    if (!percent.isValid()) break;
    IString::Position after = format_->advancePosition(percent, 1);
    IString::Position next = after;
    if (format_->nextChar(next) != '%') break;
    output_ = output_ + format_.slice(literal, after);  // the text and one "%"
    literal = next;
    percent = format_->indexOf('%', next);
  }
  output_ = output_ + format_.slice(literal, percent);
  if (!percent.isValid()) {
    // kind_ stays kNone, which lets toString() succeed and makes a further argument fail as a
    // mismatch.
    position_ = IString::kInvalidPosition;
    return;
  }
  position_ = format_->advancePosition(percent, 1);
  readField();
}

void CStringFormat::readField() {
  static constexpr char kMethod[] = "CStringFormat::goToNextFormatField";
  int32_t c = format_->nextChar(position_);
  // A leading zero is taken here as a flag, which is why a width below can only begin with 1 to 9.
  for (int32_t flags = 0; isOneOf(c, "-+0 #"); c = format_->nextChar(position_)) {
    if (++flags > kMaxFlags) fail(kMethod, kTooManyFlags);
    minus_ |= c == '-';
    plus_ |= c == '+';
    zero_ |= c == '0';
    space_ |= c == ' ';
    hash_ |= c == '#';
    specification_[specificationLength_++] = static_cast<char>(c);
  }
  if (c == '*') {
    widthFromArgument_ = true;
    c = format_->nextChar(position_);
  } else if (c >= '1' && c <= '9') {
    for (width_ = 0; c >= '0' && c <= '9'; c = format_->nextChar(position_)) width_ = addDigit(width_, c - '0');
  }
  if (c == '.') {
    c = format_->nextChar(position_);
    if (c == '*') {
      precisionFromArgument_ = true;
      c = format_->nextChar(position_);
    } else {
      // Starting from 0 and not -1 makes a lone dot mean precision 0, as in printf.
      for (precision_ = 0; c >= '0' && c <= '9'; c = format_->nextChar(position_)) {
        precision_ = addDigit(precision_, c - '0');
      }
    }
  }
  // Length modifiers change nothing: integers are always 64 bits wide here.
  if (c == 'l' || c == 'h') {
    const int32_t first = c;
    c = format_->nextChar(position_);
    if (c == first) c = format_->nextChar(position_);
  } else if (c == 'L' || c == 'z' || c == 'j' || c == 't') {
    c = format_->nextChar(position_);
  } else if (c == 'I') {
    // Each call reads one more character, and the second is made only if the first gave '6'.
    if (format_->nextChar(position_) != '6' || format_->nextChar(position_) != '4') fail(kMethod, kInvalidFormat);
    c = format_->nextChar(position_);
  }
  if (isOneOf(c, "cC")) {
    kind_ = Kind::kCharacter;
  } else if (isOneOf(c, "diouxX")) {
    kind_ = Kind::kInteger;
  } else if (isOneOf(c, "eEfgG")) {
    kind_ = Kind::kFloat;
  } else if (isOneOf(c, "sS")) {
    kind_ = Kind::kString;
  } else {
    fail(kMethod, kInvalidFormat);
  }
  conversion_ = static_cast<char>(c);
}

// The buffer only grows and its old content is not kept, so a pointer from an earlier call must
// not be used after another one.
char* CStringFormat::workBuffer(int64_t size) {
  if (size > std::numeric_limits<int32_t>::max()) throw std::bad_alloc();
  if (size > bufferSize_) {
    // Allocating before the size is noted keeps bufferSize_ true if new throws.
    buffer_.reset(new char[size]);
    bufferSize_ = static_cast<int32_t>(size);
  }
  return buffer_.get();
}

void CStringFormat::appendLatin1(const char* text, int32_t length) { output_ = output_ + toLatin1String(text, length); }

// Appends to the '%' and flags stored by readField(). A width or precision that came from an
// argument is written as digits, so the runtime never sees a '*': "%-*.3f" with width 8 becomes
// "%-8.3f".
void CStringFormat::completeSpecification(char conversion) {
  int32_t length = specificationLength_;
  const auto number = [&](int32_t value) {
    length += std::snprintf(specification_ + length, sizeof specification_ - length, "%d", value);
  };
  if (width_ >= 0) number(width_);
  if (precision_ >= 0) {
    specification_[length++] = '.';
    number(precision_);
  }
  specification_[length++] = conversion;
  specification_[length] = 0;
}

// Serves a due width first, then a due precision, then the value, matching their order in the
// format. "%*.*d" with 6, 3 and 42 takes three calls and gives "   042".
void CStringFormat::doInt(int64_t value, bool isSigned) {
  static constexpr char kMethod[] = "CStringFormat::doInt";
  if (widthFromArgument_) {
    width_ = argumentValue(value);
    widthFromArgument_ = false;
    return;
  }
  if (precisionFromArgument_) {
    precision_ = argumentValue(value);
    precisionFromArgument_ = false;
    return;
  }
  if (kind_ == Kind::kFloat) {
    doDouble(isSigned ? static_cast<double>(value) : static_cast<double>(static_cast<uint64_t>(value)));
    return;
  }
  if (kind_ == Kind::kCharacter) {
    doChar(static_cast<uint32_t>(value));
    return;
  }
  if (kind_ != Kind::kInteger) fail(kMethod, kMismatch);

  const bool readUnsigned = conversion_ == 'x' || conversion_ == 'X' || conversion_ == 'o';
  const bool signedDecimal = !readUnsigned && isSigned;
  const bool negative = signedDecimal && value < 0;
  // Negating in unsigned arithmetic also works for the smallest 64-bit value, whose magnitude no
  // int64_t can hold.
  const uint64_t magnitude = negative ? uint64_t(0) - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const int32_t base = conversion_ == 'x' || conversion_ == 'X' ? 16 : conversion_ == 'o' ? 8 : 10;
  int32_t digits = 0;
  for (uint64_t rest = magnitude; rest; rest /= base) ++digits;
  // Zero has no digits in the count above, so it gets one by default, but none with an explicit
  // precision of 0.
  int64_t length = precision_ < 0 ? std::max(digits, 1) : std::max(precision_, digits);
  const int32_t prefix = hash_ ? (base == 16 ? 2 : base == 8 ? 1 : 0) : 0;
  length += prefix;
  int64_t leading = 0, trailing = 0;
  if (length < width_) {
    if (minus_) {
      trailing = width_ - length;
    } else if (zero_) {
      // Zero padding widens the number itself. "%#08x" with 255 has length 8 and a two-character
      // prefix, so six places are left for digits: "0x0000ff".
      length = width_;
    } else {
      leading = width_ - length;
    }
  }
  // length does not include a sign, so the extra bytes have to take it.
  char* const out = workBuffer(std::max<int64_t>(width_, length) + 2);
  char* p = out;
  p = std::fill_n(p, leading, ' ');
  if (signedDecimal) {
    if (negative) {
      *p++ = '-';
    } else if (plus_) {
      *p++ = '+';
    } else if (space_) {
      *p++ = ' ';
    }
  }
  if (prefix > 0) *p++ = '0';
  if (prefix > 1) *p++ = conversion_;
  const char* const alphabet = conversion_ == 'x' ? "0123456789abcdef" : "0123456789ABCDEF";
  const int64_t digitRoom = length - prefix;
  uint64_t rest = magnitude;
  // Filled from the right; once rest is 0 the remaining places become '0', which yields both
  // precision and padding zeros.
  for (int64_t i = digitRoom - 1; i >= 0; --i, rest /= base) p[i] = alphabet[rest % base];
  p += digitRoom;
  p = std::fill_n(p, trailing, ' ');
  appendLatin1(out, static_cast<int32_t>(p - out));
  goToNextFormatField();
}

void CStringFormat::doDouble(double value) {
  static constexpr char kMethod[] = "CStringFormat::doDouble";
  checkNoArgumentDue(kMethod);
  if (kind_ != Kind::kFloat) fail(kMethod, kMismatch);
  completeSpecification(conversion_);
  const bool fixed = conversion_ == 'f';
  // Exponent notation has one digit before the point, while the largest double has 309 in fixed
  // notation. The margins added below cover the rest: "%8.3f" gets 3 + 1 + 308 + 21 = 333 bytes.
  const int64_t base = conversion_ == 'e' || conversion_ == 'E' ? 1 : 308;
  const int64_t room = (precision_ < 0 ? 20 : precision_) + 1 + std::max<int64_t>(width_, base) + 21 + (fixed ? 0 : 21);
  char* const out = workBuffer(room);
  const int32_t written = formatWithCLocale(out, static_cast<int32_t>(room), specification_, value);
  appendLatin1(out, written < 0 ? static_cast<int32_t>(std::strlen(out)) : written);
  goToNextFormatField();
}

// For an integer field or a due width or precision the code point is passed on as a number, so 'A'
// in "%d" gives "65".
void CStringFormat::doChar(uint32_t codePoint) {
  static constexpr char kMethod[] = "CStringFormat::doChar";
  if (kind_ == Kind::kInteger || widthFromArgument_ || precisionFromArgument_) {
    doInt(codePoint, true);
    return;
  }
  if (kind_ != Kind::kCharacter) fail(kMethod, kMismatch);
  if (codePoint >= 128) {
    // Wider characters are written as one-character texts, so that width and flags apply as for strings.
    kind_ = Kind::kString;
    const char32_t text[2] = {codePoint, 0};
    doString(String(text));
    return;
  }
  // Not conversion_, because the Microsoft runtime reads 'C' as a wide character.
  completeSpecification('c');
  const int64_t room = std::max<int64_t>(width_, 1) + 21;
  char* const out = workBuffer(room);
  const int32_t written =
      formatWithCLocale(out, static_cast<int32_t>(room), specification_, static_cast<int>(codePoint));
  // The character may be a zero, so the count decides, not the terminator.
  appendLatin1(out, written < 0 ? static_cast<int32_t>(std::strlen(out)) : written);
  goToNextFormatField();
}

// Width and precision count code points here, not bytes.
void CStringFormat::doString(const String& text) {
  static constexpr char kMethod[] = "CStringFormat::doString";
  checkNoArgumentDue(kMethod);
  if (kind_ != Kind::kString) fail(kMethod, kMismatch);
  const int32_t length = text->getLength();
  String piece = text;
  String fill = String::getEmpty();
  // "%.3s" cuts "abcdef" to "abc"; "%-5s" puts three fill characters after "ab".
  if (precision_ >= 0 && length > precision_) {
    piece = text.slice(0, precision_);
  } else if (width_ > length) {
    fill = toLatin1String(std::string(width_ - length, zero_ ? '0' : ' ').c_str(), width_ - length);
  }
  output_ = minus_ ? output_ + piece + fill : output_ + fill + piece;
  goToNextFormatField();
}

String CStringFormat::toString() const {
  // A format without fields passes at once, since the constructor has already run to its end.
  if (kind_ != Kind::kNone || widthFromArgument_ || precisionFromArgument_) {
    throw CInvalidObjectStateError("CStringFormat: not all parameters have been pushed in yet.");
  }
  return output_;
}

CStringFormat& CStringFormat::operator<<(const String& text) {
  doString(text);
  return *this;
}

CStringFormat& CStringFormat::operator<<(double value) {
  doDouble(value);
  return *this;
}

CStringFormat& CStringFormat::push(uint32_t codePoint) {
  doChar(codePoint);
  return *this;
}

CStringFormat& CStringFormat::pushInt(int64_t value, bool isSigned) {
  doInt(value, isSigned);
  return *this;
}

// Returns the count without the terminator, or -1 when the text did not fit, in which case the
// buffer holds a terminated beginning of it. A null buffer or a size below 1 is left untouched.
int32_t formatWithCLocale(char* buffer, int32_t size, const char* format, ...) {
  if (!buffer || size <= 0) return -1;
  // Created once and kept for the life of the process; it holds the decimal point to '.' whatever
  // locale the program sets.
  static const _locale_t cLocale = _create_locale(LC_NUMERIC, "C");
  va_list arguments;
  va_start(arguments, format);
  const int written = cLocale ? _vsnprintf_l(buffer, size, format, cLocale, arguments)
                              : std::vsnprintf(buffer, size, format, arguments);
  va_end(arguments);
  // _vsnprintf_l writes no terminator when the text fills the buffer, so one is set here in either
  // case.
  if (written < 0 || written >= size) {
    buffer[size - 1] = 0;
    return -1;
  }
  buffer[written] = 0;
  return written;
}

}  // namespace zorp
