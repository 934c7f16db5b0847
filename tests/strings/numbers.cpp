/*
 * Tests conversions between text and numbers, and the Base64 and hexadecimal forms of bytes.
 * Number parsers must accept the whole text or refuse it, either by throwing CParseError or by
 * returning a default given by the caller. The remaining tests cover the locale's decimal point,
 * the formats and encodings of written numbers, and what byte decoders leave behind on odd or bad
 * input.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "support/text.h"
#include "zorp/CError.h"
#include "zorp/CMemoryBlock.h"
#include "zorp/CMemoryManager.h"
#include "zorp/numberText.h"
#include "zorp/stringConv.h"

namespace zorp {
namespace {

using test::text;

String latin1(const char* text) { return toLatin1String(text, -1); }

// Gives the text of the CParseError, so that a refusal is checked by its message and not just by
// its type.
std::string integerError(const char* input, int32_t radix) {
  return test::thrownText<CParseError>([&] { parseInt(latin1(input), radix); });
}

// The signed parser accepts values that fit 32 bits unsigned: FFFFFFFF in radix 16 becomes -1. One
// more, 100000000, is refused. Spaces and the "0x" prefix are refused too.
TEST(Numbers, ParsesWholeTextsAsIntegers) {
  const struct {
    const char* text;
    int32_t radix, expected;
  } cases[] = {
      {"42", 10, 42},
      {"-42", 10, -42},
      {"+7", 10, 7},
      {"ff", 16, 255},
      {"FF", 16, 255},
      {"z", 36, 35},
      {"2147483647", 10, INT32_MAX},
      {"-2147483648", 10, INT32_MIN},
      {"FFFFFFFF", 16, -1},  // fits 32 bits unsigned: the bits are kept
  };
  for (const auto& c : cases) EXPECT_EQ(parseInt(latin1(c.text), c.radix), c.expected) << c.text;
  const struct {
    const char* text;
    int32_t radix;
  } refused[] = {{"12", 2},    {"", 10},    {"-", 10},          {" 1", 10},          {"1 ", 10},
                 {"0x10", 16}, {"--1", 10}, {"4294967296", 10}, {"99999999999", 10}, {"100000000", 16}};
  for (const auto& c : refused) EXPECT_EQ(integerError(c.text, c.radix), "Error parsing integer.") << c.text;
  // With three arguments the middle one is the default, returned in place of an exception.
  EXPECT_EQ(parseInt(latin1("abc"), -1, 10), -1);
  EXPECT_EQ(parseInt(latin1("17"), -1, 10), 17);
  EXPECT_EQ(parseUInt(latin1("4294967295"), 10), UINT32_MAX);
  EXPECT_THROW(parseUInt(latin1("-1"), 10), CParseError);
  EXPECT_THROW(parseUInt(latin1("4294967296"), 10), CParseError);
  EXPECT_EQ(parseInt64(latin1("-9223372036854775808"), 10), INT64_MIN);
  EXPECT_EQ(parseUInt64(latin1("18446744073709551615"), 10), UINT64_MAX);
  EXPECT_THROW(parseUInt64(latin1("18446744073709551616"), 10), CParseError);
  EXPECT_EQ(parseInt(toWCharString(L"\uFF11", -1), 7, 10), 7);  // only ASCII digits count
}

// A digit is needed on one side of the point at least, and 'd' works as an exponent sign like 'e'.
// Spaces around the number and words such as "inf" are refused.
TEST(Numbers, ParsesDecimalFloatingPoint) {
  const struct {
    const char* text;
    double expected;
  } cases[] = {{"1.5", 1.5}, {".5", 0.5}, {"5.", 5}, {"-2e10", -2e10}, {"+3E-2", 0.03}, {"1d5", 1e5}, {"7", 7}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(parseDouble(latin1(c.text)), c.expected) << c.text;
  for (const char* bad : {"", ".", "-", "1.5x", " 1", "\t1", "inf", "nan", "1e5e"}) {
    EXPECT_EQ(test::thrownText<CParseError>([&] { parseDouble(latin1(bad)); }), "Error parsing floating point value.")
        << bad;
  }
}

TEST(Numbers, ReadsBothPointsWhereTheLocaleWritesACommaInNumbers) {
  const char* const previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous ? previous : "C";
  if (!std::setlocale(LC_NUMERIC, "German") && !std::setlocale(LC_NUMERIC, "de-DE")) {
    GTEST_SKIP() << "no German locale here";
  }
  const bool comma = std::localeconv()->decimal_point[0] == ',';
  // Both values are parsed and stored before the locale is restored, and the checks come after
  // that: a failing ASSERT leaves the test at once and would otherwise leave the changed locale
  // behind.
  const double dotted = parseDouble(latin1("1.5"));
  const double withComma = parseDouble(latin1("1,5"));
  std::setlocale(LC_NUMERIC, saved.c_str());
  ASSERT_TRUE(comma);
  EXPECT_DOUBLE_EQ(dotted, 1.5);
  EXPECT_DOUBLE_EQ(withComma, 1.5);
}

TEST(Numbers, WritesNumbers) {
  EXPECT_EQ(text(intToString(-2147483648)), "-2147483648");
  EXPECT_EQ(intToString(5)->getEncodingTag(), kUTF16Tag);
  EXPECT_EQ(text(int64ToString(INT64_MIN)), "-9223372036854775808");
  EXPECT_EQ(text(doubleToString(0.1)), "0.1");
  // Six significant digits are kept, so 1234567 is rounded to 1.23457e+06.
  EXPECT_EQ(text(doubleToString(1234567.0)), "1.23457e+06");
  EXPECT_EQ(text(doubleToString(1e20)), "1e+20");
  EXPECT_EQ(text(doubleToString(-2.5)), "-2.5");
  // An empty text has no digits and does not count as all digits.
  EXPECT_FALSE(isAllDigits(String::getEmpty()));
  EXPECT_TRUE(isAllDigits(latin1("0123")));
  EXPECT_FALSE(isAllDigits(latin1("12a")));
}

TEST(Base64, EncodesAndDecodes) {
  const struct {
    const char* bytes;
    const char* text;
  } cases[] = {{"abc", "YWJj"}, {"a", "YQ=="}, {"ab", "YWI="}, {"", ""}, {"abcd", "YWJjZA=="}};
  for (const auto& c : cases) {
    const String encoded = base64Encode(c.bytes, static_cast<int32_t>(std::strlen(c.bytes)));
    EXPECT_EQ(text(encoded), c.text);
    EXPECT_EQ(encoded->getEncodingTag(), kCodePageTag);
    const P<IMemoryBlock> decoded = base64Decode(c.text, static_cast<int32_t>(std::strlen(c.text)));
    // The string is built from the block's size, as the decoded bytes need no terminator.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(decoded->getConstData()), decoded->getSize()), c.bytes);
  }
  // A last group without its padding is not decoded: three characters give an empty block.
  EXPECT_EQ(base64Decode("YWI", 3)->getSize(), 0);
  // A padded group in the middle is followed directly by the next one.
  const P<IMemoryBlock> joined = base64Decode("YQ==YWJj", 8);
  // "YQ==" gives "a" and "YWJj" gives "abc", so the padding ends only its own group and not the
  // whole text.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(joined->getConstData()), joined->getSize()), "aabc");
  const P<CMemoryManager> manager = makeObject<CMemoryManager>(4);
  EXPECT_EQ(base64Decode("YWJj", 4, manager)->getSize(), 3);
}

TEST(Hex, ReadsAndWritesHexadecimalBytes) {
  const P<CMemoryBlock> block = makeObject<CMemoryBlock>();
  block->assign("xy", 2);
  // Writes from offset 2 on, so the two bytes already there stay and the size becomes 2 + 2 = 4.
  hexToBytes(latin1("0aFf"), block, 2);
  ASSERT_EQ(block->getSize(), 4);
  EXPECT_EQ(block->getConstData()[0], 'x');
  EXPECT_EQ(block->getConstData()[2], 0x0A);
  EXPECT_EQ(block->getConstData()[3], 0xFF);
  hexToBytes(latin1("123"), block, 0);  // the odd last digit is ignored
  // With offset 0 the earlier content is dropped and the block shrinks to the single byte read.
  EXPECT_EQ(block->getSize(), 1);
  EXPECT_EQ(block->getConstData()[0], 0x12);
  EXPECT_EQ(test::thrownText<CParseError>([&] { hexToBytes(latin1("000g"), block, 0); }), "Error parsing hex data.");
  // After the failure the block has its new size and the byte read before the bad digit, so its
  // earlier content is gone even though the call threw.
  EXPECT_EQ(block->getSize(), 2);
  EXPECT_EQ(block->getConstData()[0], 0x00);
  const uint8_t bytes[] = {0x00, 0xAB};
  EXPECT_EQ(text(bytesToHex(bytes, 2)), "00ab");
  EXPECT_EQ(bytesToHex(bytes, 2)->getEncodingTag(), kCodePageTag);
}

}  // namespace
}  // namespace zorp
