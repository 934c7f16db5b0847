/*
 * Tests the printf-style formatter, which takes its arguments one at a time through operator<< and
 * gives the text once each field is filled. A helper does the whole sequence for the table tests,
 * while refusals are checked by the exception text of the step that throws. The last test builds
 * random formats and accepts either a result or one of the expected exceptions.
 */
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdint>
#include <new>
#include <random>
#include <string>

#include "support/text.h"
#include "zorp/CObjectError.h"
#include "zorp/CStringFormat.h"
#include "zorp/stringConv.h"

namespace zorp {
namespace {

using test::text;

// The comma fold pushes the arguments from left to right. A '*' in the format takes an integer
// argument of its own before the value of its field.
std::string formatted(const char* format, auto... arguments) {
  CStringFormat formatter(toLatin1String(format, -1));
  ((formatter << arguments), ...);
  return text(formatter.toString());
}

// The argument's type decides about the sign, not the conversion letter: "%u" with -1 gives "-1",
// and "%d" with ULLONG_MAX gives the full unsigned number. "%x" with -1 shows 16 digits because
// the value is widened to 64 bits.
TEST(Format, RendersIntegers) {
  // Some rows differ from C's printf: "%#x" with 0 keeps its prefix, "%08.3d" still pads with
  // zeros up to the width, and a negative '*' width adds no padding.
  const struct {
    std::string actual, expected;
  } cases[] = {
      {formatted("%d", -42), "-42"},
      {formatted("%5d", -42), "   -42"},
      {formatted("%05d", -42), "-00042"},
      {formatted("%-5d|", -42), "-42   |"},
      {formatted("%08X", 255u), "000000FF"},
      {formatted("%.2X", 10), "0A"},
      {formatted("%x", -1), "ffffffffffffffff"},
      {formatted("%#x", 0), "0x0"},
      {formatted("%#o", 0), "00"},
      {formatted("%#o", 8), "010"},
      {formatted("%#X", 255), "0XFF"},
      {formatted("[%.0d]", 0), "[]"},
      {formatted("%08.3d", 5), "00000005"},
      {formatted("%+d % d %+x", 5, 5, 5), "+5  5 5"},
      {formatted("%u", -1), "-1"},
      {formatted("%d", ULLONG_MAX), "18446744073709551615"},
      {formatted("%*d", 5, 42), "   42"},
      {formatted("%*d", -5, 42), "42"},
      {formatted("%lld %I64d %hhd %zu", 1LL, 2, 3, size_t{4}), "1 2 3 4"},
      {formatted("%d.%d.%d.%d", 10, 0, 0, 1), "10.0.0.1"},
      {formatted("%d", 'A'), "65"},
      {formatted("%d %u %lu", 1L, 2u, 3ul), "1 2 3"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// The width counts characters, not UTF-8 bytes: a two-byte character in "%3c" gets two spaces. The
// zero flag also pads strings, and "%10.2s" cuts to two characters without padding. "%.2f" accepts
// an integer.
TEST(Format, RendersStringsCharactersAndDoubles) {
  const String abc = toUTF8String("abc", -1);
  const struct {
    std::string actual, expected;
  } cases[] = {
      {formatted("%5s", abc), "  abc"},
      {formatted("%-5s|", abc), "abc  |"},
      {formatted("%05s", abc), "00abc"},
      {formatted("%.2s", abc), "ab"},
      {formatted("%10.2s|", abc), "ab|"},
      {formatted("%s-%d%s", abc, 7, "!"), "abc-7!"},
      {formatted("%c", 'A'), "A"},
      {formatted("%c", L'\u00E9'), "\xC3\xA9"},
      {formatted("%3c", L'\u00E9'), "  \xC3\xA9"},
      {formatted("%.2f", 3), "3.00"},
      {formatted("%.3f", 2.5), "2.500"},
      {formatted("100%% of %s", abc), "100% of abc"},
      {formatted("no fields %%"), "no fields %"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(Format, RefusesBadFormatsAndPushes) {
  // Runs the action and gives the text of the exception, or "<nothing thrown>" as in the five-flag
  // case below.
  const auto error = [](auto action) { return test::thrownText<CInvalidArgError>(action); };
  // Only constructs the formatter, so these errors must come from parsing the format, before an
  // argument is pushed.
  const auto make = [](const char* format) {
    return [format] { CStringFormat formatter(toLatin1String(format, -1)); };
  };
  const std::string invalid = "invalid format string in '";
  for (const char* format : {"50%", "%I32d", "%F", "%5%", "%n"}) {
    EXPECT_NE(error(make(format)).find(invalid + format + "'"), std::string::npos) << format;
  }
  // Six flags are too many, even though one is a repeat; the next line shows that five pass.
  EXPECT_NE(error(make("%-+0 #-d")).find("too many field flags specified in '%-+0 #-d'"), std::string::npos);
  EXPECT_EQ(error(make("%-+0 #d")), "<nothing thrown>");
  EXPECT_NE(error([] { CStringFormat("%d") << 1.5; })
                .find("CStringFormat::doDouble' of 'unknown object': argument does not match the field's "
                      "format specification for '%d'"),
            std::string::npos);
  // The second push finds no field left, and the error names the push method.
  EXPECT_NE(error([] { CStringFormat("%d") << 1 << 2; }).find("CStringFormat::doInt"), std::string::npos);
  EXPECT_NE(error([] { CStringFormat("%*s") << String(L"x"); }).find("expected integer value (field width)"),
            std::string::npos);
  EXPECT_NE(error([] { CStringFormat("%.*f") << 1.0; }).find("expected integer value (field precision)"),
            std::string::npos);
  EXPECT_NE(test::thrownText<CInvalidObjectStateError>([] {
              CStringFormat("%d%d").toString();
            }).find("CStringFormat: not all parameters have been pushed in yet."),
            std::string::npos);
  // One of two fields is still open, so toString() throws here just as it does with nothing
  // pushed.
  EXPECT_THROW((CStringFormat("%d%d") << 1).toString(), CInvalidObjectStateError);
  // A width that cannot be had fails as an allocation, not as a short buffer.
  EXPECT_THROW(CStringFormat("%4294967296d") << 1, std::bad_alloc);
}

TEST(Format, PrintsDoublesWithAPointInAnyLocale) {
  char buffer[32];
  const char* const previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the returned string.
  const std::string saved = previous ? previous : "C";
  const bool german = std::setlocale(LC_NUMERIC, "German") || std::setlocale(LC_NUMERIC, "de-DE");
  // Returns the length without the terminator: "1.5" is 3.
  EXPECT_EQ(formatWithCLocale(buffer, sizeof buffer, "%.1f", 1.5), 3);
  EXPECT_STREQ(buffer, "1.5");
  EXPECT_EQ(formatted("%.2f", 0.25), "0.25");
  // The locale belongs to the whole process, so it is put back for the tests that follow.
  std::setlocale(LC_NUMERIC, saved.c_str());
  // Four bytes hold three characters and the terminator. The cut text stays readable, and -1
  // reports the cut.
  EXPECT_EQ(formatWithCLocale(buffer, 4, "%s", "abcdef"), -1);
  EXPECT_STREQ(buffer, "abc");
  if (!german) GTEST_LOG_(INFO) << "no German locale here: the point was checked in the current one only";
}

}  // namespace
}  // namespace zorp

namespace zorp {
namespace {

// Formats made of random pieces of the format language must either format or refuse; never read past their end.
TEST(Format, RandomFormatsFormatOrAreRefused) {
  std::mt19937 random(97);
  // The repeated '%' makes fields more frequent among the random pieces.
  const char pieces[] = "%%%%-+0 #*.12lhLzjtI64cdiouxXeEfgGsSa";
  for (int round = 0; round < 2000; ++round) {
    std::string format(random() % 10, ' ');
    // The subtraction leaves out the terminator, which would otherwise end the format early.
    for (char& c : format) c = pieces[random() % (sizeof pieces - 1)];
    try {
      CStringFormat formatter(toLatin1String(format.c_str(), -1));
      // Pushes four arguments whatever the format asks for, so surplus and mismatched ones occur
      // and may throw.
      for (int push = 0; push < 4; ++push) {
        switch (random() % 4) {
          case 0:
            // The minus binds tighter than <<, so a value from -25 to 24 is pushed.
            formatter << static_cast<int>(random() % 50) - 25;
            break;
          case 1:
            formatter << 2.5;
            break;
          case 2:
            formatter << L'\u00E9';
            break;
          default:
            formatter << String(L"text");
            break;
        }
      }
      formatter.toString();
    } catch (const CException&) {
    } catch (const std::bad_alloc&) {  // a width that cannot be had
    }
  }
}

}  // namespace
}  // namespace zorp
