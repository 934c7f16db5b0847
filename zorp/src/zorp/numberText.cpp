/*
 * Turns library strings into numbers and bytes and back: integers in a radix, floating point,
 * Base64 and hex. The integer parsers all go through parseDigits, which builds an unsigned
 * magnitude and leaves the sign to parseSigned. Text that breaks the form ends in failParse, which
 * throws CParseError; the parseInt overload with a fallback value catches it. Numbers are written
 * through small stack buffers into wide strings, while the Base64 and hex encoders fill an array
 * that codePageText hands over to a code-page string.
 */
#include "zorp/numberText.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <cwctype>
#include <limits>
#include <memory>
#include <new>
#include <string>

#include "base64Codec.h"
#include "zorp/CError.h"
#include "zorp/CMemoryBlock.h"
#include "zorp/CStringFormat.h"
#include "zorp/IMemoryManager.h"
#include "zorp/stringConv.h"

namespace zorp {
namespace {

constexpr char kIntegerError[] = "Error parsing integer.";
constexpr char kDoubleError[] = "Error parsing floating point value.";
constexpr char kHexError[] = "Error parsing hex data.";

[[noreturn]] void failParse(const char* text) { throw CParseError(text); }

/// The value of a digit of any radix up to 36, or -1.
int32_t digitValue(int32_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  return -1;
}

/// The whole text as digits of `radix` after an optional sign, in the unsigned type of the result's width. A number
/// that does not fit that width is refused, rather than wrapped into a value that the text does not say.
template <class Unsigned>
Unsigned parseDigits(const String& text, int32_t radix, bool allowSign, bool& negative) {
  IString::Position at = IString::kStartPosition;
  negative = false;
  int32_t consumed = 0;
  const int32_t first = text->charAtChecked(0);
  if (allowSign && (first == '-' || first == '+')) {
    negative = first == '-';
    // nextChar moves `at` past the sign, and `consumed` remembers it for the length check at the
    // end.
    text->nextChar(at);
    consumed = 1;
  }
  Unsigned value = 0;
  int32_t digits = 0;
  const auto base = static_cast<Unsigned>(radix);
  while (at.index < text->getLength()) {
    IString::Position next = at;
    const int32_t digit = digitValue(text->nextChar(next));
    // digitValue knows nothing of the radix, so the upper bound is tested here: in radix 16, 'G'
    // has the value 16 and ends the run.
    if (digit < 0 || digit >= radix) break;
    // Tests before multiplying, because unsigned arithmetic would wrap silently. For 32 bits in
    // radix 10, 429496729 followed by 5 passes and gives 4294967295; followed by 6 the limit drops
    // to 429496728 and the text is refused.
    if (value > (std::numeric_limits<Unsigned>::max() - static_cast<Unsigned>(digit)) / base) failParse(kIntegerError);
    value = value * base + static_cast<Unsigned>(digit);
    ++digits;
    at = next;
  }
  // Refuses a text without digits, such as a lone sign, and one with anything after them: "12x"
  // has 2 digits but a length of 3.
  if (digits == 0 || consumed + digits != text->getLength()) failParse(kIntegerError);
  return value;
}

template <class Signed>
Signed parseSigned(const String& text, int32_t radix) {
  using Unsigned = std::make_unsigned_t<Signed>;
  bool negative;
  const Unsigned value = parseDigits<Unsigned>(text, radix, true, negative);
  // The negation is done unsigned, so the lowest value works although its magnitude does not fit
  // the signed type: "-2147483648" becomes 0x80000000, then the int32_t minimum. The range check
  // is that of the unsigned type, so "FFFFFFFF" in radix 16 gives -1 as an int32_t.
  return static_cast<Signed>(negative ? Unsigned(0) - value : value);
}

/// The first character of a locale text, or `otherwise` when the locale gives none.
char localeChar(const char* text, char otherwise) { return text && *text ? *text : otherwise; }

/// The value of a Base64 character; characters outside the alphabet count as 0.
uint8_t base64Value(uint8_t character) {
  const uint8_t digit = base64::digitOf(character);
  return digit == base64::kNoDigit ? 0 : digit;
}

int32_t hexValue(int32_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

/// A zero-terminated code-page string over a new array of `size` characters, which `fill` writes.
template <class Fill>
String codePageText(int64_t size, Fill fill) {
  // Leaves room for the terminator within the int32_t range. Callers compute `size` in 64 bits so
  // that this test sees the true value.
  if (size > std::numeric_limits<int32_t>::max() - 1) throw std::bad_alloc();
  // Owns the array until the string adopts it, so that an exception from `fill` does not leak it.
  std::unique_ptr<char[]> text(new char[size + 1]);
  fill(text.get());
  text[size] = 0;
  // adoptCPString passes no size on, so the terminating zero must be in place before this call.
  return adoptCPString(text.release());
}

}  // namespace

int32_t parseInt(const String& text, int32_t radix) { return parseSigned<int32_t>(text, radix); }

int32_t parseInt(const String& text, int32_t otherwise, int32_t radix) {
  // Only a CException leads to `otherwise`; other exceptions, such as std::bad_alloc, reach the
  // caller.
  try {
    return parseInt(text, radix);
  } catch (const CException&) {
    return otherwise;
  }
}

uint32_t parseUInt(const String& text, int32_t radix) {
  bool negative;
  // With signs disallowed, a leading '+' or '-' is simply not a digit and the parse fails;
  // `negative` is there only to satisfy the signature.
  return parseDigits<uint32_t>(text, radix, false, negative);
}

int64_t parseInt64(const String& text, int32_t radix) { return parseSigned<int64_t>(text, radix); }

uint64_t parseUInt64(const String& text, int32_t radix) {
  bool negative;
  return parseDigits<uint64_t>(text, radix, false, negative);
}

double parseDouble(const String& text) {
  const std::lconv* const conventions = std::localeconv();
  // atof reads the decimal point of the current C locale, so a '.' in the text has to be rewritten
  // to that character first. An empty locale string, as the "C" locale has for the signs, falls
  // back to the usual character.
  const char point = localeChar(conventions ? conventions->decimal_point : nullptr, '.');
  const char minus = localeChar(conventions ? conventions->negative_sign : nullptr, '-');
  const char plus = localeChar(conventions ? conventions->positive_sign : nullptr, '+');
  const int32_t first = text->charAtChecked(0);
  if (first == ' ' || first == '\t') failParse(kDoubleError);

  String adapted = toCPString(text);
  const auto adapt = [&adapted](char from, char to) {
    if (from == to) return;
    const char pattern[2] = {from, 0};
    const char replacement[2] = {to, 0};
    adapted = adapted.replace(pattern, replacement);
  };
  adapt('.', point);
  adapt('-', minus);
  adapt('+', plus);

  // The form, counted in characters from the start.
  std::string chars = toStdString(adapted);
  size_t at = 0;
  // Moves `i` past a run of digits and returns how many there were.
  const auto digitsFrom = [&chars](size_t& i) {
    size_t count = 0;
    for (; i < chars.size() && chars[i] >= '0' && chars[i] <= '9'; ++i) ++count;
    return count;
  };
  if (at < chars.size() && (chars[at] == minus || chars[at] == plus)) ++at;
  // Digits on both sides of the point count together, so "5." and ".5" are accepted and "." is
  // not.
  size_t mantissa = digitsFrom(at);
  if (at < chars.size() && chars[at] == point) {
    ++at;
    mantissa += digitsFrom(at);
  }
  if (mantissa == 0) failParse(kDoubleError);
  if (at < chars.size() && (chars[at] == 'e' || chars[at] == 'E' || chars[at] == 'd' || chars[at] == 'D')) {
    chars[at] = 'e';  // the C runtime need not know "d" as an exponent
    ++at;
    if (at < chars.size() && (chars[at] == minus || chars[at] == plus)) ++at;
    digitsFrom(at);
  }
  // The form must cover the whole text, measured in characters of the original and in bytes of the
  // converted copy. "1.5x" stops at 3 of 4 and fails, where atof alone would ignore the rest.
  if (static_cast<int64_t>(at) != text->getLength() || at != chars.size()) failParse(kDoubleError);
  return std::atof(chars.c_str());
}

String intToString(int32_t value) {
  // The longest value, "-2147483648", takes 11 characters. to_chars writes no terminator, so the
  // length comes from `end`.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  wchar_t wide[16];
  for (char* p = digits; p != end; ++p) wide[p - digits] = static_cast<wchar_t>(*p);
  return toWCharString(wide, static_cast<int32_t>(end - digits));
}

String int64ToString(int64_t value) { return (CStringFormat("%d") << static_cast<long long>(value)).toString(); }

String doubleToString(double value) {
  char text[32];
  // Six significant digits in the style of printf's %g, but with '.' in every locale: 1234567.0
  // becomes "1.23457e+06". Further digits are lost, so parsing the text need not give the same
  // value back.
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6).ptr;
  wchar_t wide[32];
  for (char* p = text; p != end; ++p) wide[p - text] = static_cast<wchar_t>(*p);
  return toWCharString(wide, static_cast<int32_t>(end - text));
}

bool isAllDigits(const String& text) {
  if (text->isEmpty()) return false;
  const String wide = toWCharString(text);
  const auto* const units = static_cast<const wchar_t*>(wide->getData());
  // getSize counts bytes, and a unit takes two.
  const int32_t count = wide->getSize() / 2;
  for (int32_t i = 0; i < count; ++i) {
    if (!std::iswdigit(units[i])) return false;
  }
  return true;
}

String base64Encode(const void* bytes, int32_t count) {
  const size_t size = count < 0 ? 0 : static_cast<size_t>(count);
  return codePageText(static_cast<int64_t>(base64::encodedLength(size, true)),
                      [&](char* out) { base64::encode(static_cast<const uint8_t*>(bytes), size, true, out); });
}

P<IMemoryBlock> base64Decode(const char* text, int32_t length, IMemoryManager* manager) {
  // Only whole groups of four are decoded: 10 characters make 2 groups and the last 2 are ignored.
  // A null text or a length below 4 gives an empty block.
  const int32_t groups = text && length > 0 ? length / 4 : 0;
  P<IMemoryBlock> block = manager ? manager->getBlock(3 * groups) : P<IMemoryBlock>(makeObject<CMemoryBlock>());
  block->setSize(3 * groups);
  block->fill(0);
  uint8_t* const out = block->getData();
  int32_t written = 0;  // a padded group yields fewer bytes, and the next one follows it directly
  for (int32_t g = 0; g < groups; ++g) {
    const auto* const in = reinterpret_cast<const uint8_t*>(text) + 4 * g;
    const uint8_t a = base64Value(in[0]), b = base64Value(in[1]);
    const uint8_t c = base64Value(in[2]), d = base64Value(in[3]);
    // Four 6-bit digits make three bytes, and the casts drop the bits already written: 19, 22, 5,
    // 46 give 77, 97, 110.
    out[written++] = static_cast<uint8_t>(a << 2 | b >> 4);
    // Padding is tested on the raw character, since base64Value also gives 0 for characters
    // outside the alphabet.
    if (in[2] == '=') continue;
    out[written++] = static_cast<uint8_t>(b << 4 | c >> 2);
    if (in[3] == '=') continue;
    out[written++] = static_cast<uint8_t>(c << 6 | d);
  }
  // Cuts the room reserved for full groups down to what was written: two groups, the second ending
  // in "==", leave 4 bytes of 6.
  block->setSize(written);
  return block;
}

void hexToBytes(const String& text, IMemoryBlock* block, int32_t offset) {
  // An odd last character has no partner and is not read: "abc" yields one byte.
  const int32_t pairs = text->getLength() / 2;
  // Added in 64 bits, since the int32_t sum could overflow before the test.
  if (static_cast<int64_t>(offset) + pairs > std::numeric_limits<int32_t>::max()) throw std::bad_alloc();
  block->setSize(offset + pairs);
  IString::Position at = IString::kStartPosition;
  for (int32_t i = 0; i < pairs; ++i) {
    const int32_t high = hexValue(text->nextChar(at));
    const int32_t low = high < 0 ? -1 : hexValue(text->nextChar(at));
    // Throws after the block has been resized and the earlier pairs stored, so on failure the
    // caller's block is already changed.
    if (low < 0) failParse(kHexError);
    block->getData()[offset + i] = static_cast<uint8_t>(high << 4 | low);
  }
}

String bytesToHex(const void* bytes, int32_t count) {
  if (count < 0) count = 0;
  static constexpr char kDigits[] = "0123456789abcdef";
  const auto* const in = static_cast<const uint8_t*>(bytes);
  // Doubled in 64 bits, so that codePageText can refuse a result that is too long instead of
  // receiving an overflowed size.
  return codePageText(2 * static_cast<int64_t>(count), [&](char* out) {
    for (int32_t i = 0; i < count; ++i) {
      *out++ = kDigits[in[i] >> 4];
      *out++ = kDigits[in[i] & 0x0F];
    }
  });
}

}  // namespace zorp
