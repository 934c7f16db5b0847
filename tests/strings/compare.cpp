/*
 * Checks comparing, prefix and suffix tests, hashing and collation of strings whose encodings
 * differ. The tables are run through forms(), which supplies the same text in several forms, and
 * through forEachArgument(), which passes the other text in several kinds, so one row covers many
 * combinations. The compare family works on code points and must not depend on the encoding.
 * Collation is tested apart because it reads narrow text in the system code page.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "stringForms.h"
#include "support/text.h"
#include "zorp/stringConv.h"

namespace zorp {
namespace {

using test::afterABatch;
using test::forEachArgument;
using test::forms;

TEST(Compare, OrdersByCodePointsInEveryEncodingAndArgumentKind) {
  const struct {
    std::u32string text, other;
    // The start applies to the text only: "abc" from 1 equals "bc". A maxCount of -1 sets no
    // limit, 2 makes "abX" equal "abY", and 0 makes any two texts equal. afterABatch() puts 20
    // code points in front, so start 20 reaches the first character after them.
    int32_t start, maxCount, expected, ignoringCase;
  } cases[] = {
      {U"abc", U"abc", 0, -1, 0, 0},
      {U"abcd", U"abc", 0, -1, 1, 1},
      {U"ab", U"abc", 0, -1, -1, -1},
      {U"abd", U"abc", 0, -1, 1, 1},
      {U"abb", U"abc", 0, -1, -1, -1},
      {U"abX", U"abY", 0, 2, 0, 0},
      {U"abX", U"zzz", 0, 0, 0, 0},
      {U"abc", U"bc", 1, -1, 0, 0},
      {U"abc", U"", 3, -1, 0, 0},
      {U"abc", U"c", 3, -1, -1, -1},
      {U"abc", U"c", -1, -1, -1, -1},
      {U"Z", U"a", 0, -1, -1, 1},  // U+005A before U+0061, but z after a
      {U"ABC", U"abc", 0, -1, -1, 0},
      {U"\u0130", U"i", 0, -1, 1, 0},
      {U"\u03C2", U"\u03C3", 0, -1, -1, -1},
      {afterABatch(U"\u00E9\U0001F600x"), afterABatch(U"\u00E9\U0001F600y"), 0, -1, -1, -1},
      {afterABatch(U"\u00C9\U0001F600"), afterABatch(U"\u00E9\U0001F600"), 0, -1, -1, 0},
      {afterABatch(U"\U0001F600"), U"\U0001F600", 20, -1, 0, 0},
  };
  for (const auto& c : cases) {
    for (const auto& form : forms(c.text)) {
      forEachArgument(c.other, [&](const char* kind, const auto& other) {
        SCOPED_TRACE(testing::Message() << form.name << " against " << kind << ": " << test::text(form.text));
        const String& s = form.text;
        EXPECT_EQ(s->compare(other, c.start, c.maxCount), c.expected);
        // A start given as a position must lead to the same result as the plain index.
        EXPECT_EQ(s->compare(other, s->getPosition(c.start), c.maxCount), c.expected);
        // Case is ignored by way of lower case: "Z" becomes "z" and sorts after "a". U+03C2 and
        // U+03C3 stay different although they share an upper case.
        EXPECT_EQ(s->compareIgnoreCase(other, c.start, c.maxCount), c.ignoringCase);
        EXPECT_EQ(s->equalsAt(other, c.start, c.maxCount), c.expected == 0);
        EXPECT_EQ(s->equalsAtIgnoreCase(other, c.start, c.maxCount), c.ignoringCase == 0);
      });
    }
  }
}

TEST(Compare, CodePointsAboveTheRangeSortLast) {
  const String high = test::utf32(U"\x80000000");
  // Taken as a signed number, 0x80000000 would be negative and sort first, so the comparison has
  // to be unsigned.
  EXPECT_EQ(high->compare(L"\U0010FFFF"), 1);
  EXPECT_EQ(toUTF8String("a", -1)->compare(*high), -1);
}

TEST(Compare, PrefixesAndSuffixes) {
  const struct {
    std::u32string text, other;
    // Used by the prefix checks only; the suffix checks look at the end of the whole text. "abcd"
    // therefore starts with "bc" at 1 but does not end with it.
    int32_t start;
    bool startsWith, startsIgnoringCase, endsWith, endsIgnoringCase;
  } cases[] = {
      {U"abcd", U"bc", 1, true, true, false, false},
      {U"abcd", U"", 3, true, true, true, true},
      {U"abcd", U"abcd", 0, true, true, true, true},
      {U"abcd", U"abcde", 0, false, false, false, false},
      {U"ABCD", U"cd", 2, false, true, false, true},
      {U"ABCD", U"ab", 0, false, true, false, false},
      {U"abcd", U"", -1, true, true, true, true},
      {afterABatch(U"\u00E9\U0001F600"), U"J\u00E9\U0001F600", 19, true, true, true, true},
      {afterABatch(U"\u00C9"), U"\u00E9", 20, false, true, false, true},
  };
  for (const auto& c : cases) {
    for (const auto& form : forms(c.text)) {
      forEachArgument(c.other, [&](const char* kind, const auto& other) {
        SCOPED_TRACE(testing::Message() << form.name << " against " << kind << ": " << test::text(form.text));
        EXPECT_EQ(form.text->startsWith(other, c.start), c.startsWith);
        EXPECT_EQ(form.text->startsWithIgnoreCase(other, c.start), c.startsIgnoringCase);
        EXPECT_EQ(form.text->endsWith(other), c.endsWith);
        EXPECT_EQ(form.text->endsWithIgnoreCase(other), c.endsIgnoringCase);
      });
    }
  }
}

TEST(Compare, HashesDependOnlyOnCodePoints) {
  const struct {
    std::u32string text;
    // Strings that compare equal across encodings must also hash equal, so each form has to reach
    // the same fixed number.
    int32_t hash;
  } cases[] = {{U"", 0}, {U"a", 97}, {U"ab", 882}, {U"abc", 6959}};
  for (const auto& c : cases) {
    for (const auto& form : forms(c.text)) EXPECT_EQ(form.text->hashCode(), c.hash) << form.name;
  }
  const std::u32string long_ = afterABatch(U"\u00E9\U0001F600");
  // For the long text no number is fixed; the first form sets the value the others must match.
  const int32_t expected = forms(long_)[0].text->hashCode();
  for (const auto& form : forms(long_)) EXPECT_EQ(form.text->hashCode(), expected) << form.name;
  EXPECT_GE(expected, 0);
}

TEST(Compare, CollationReadsNarrowTextInTheCodePage) {
  const String a = toUTF8String("abc", -1);
  EXPECT_EQ(a->collate("abc"), 0);
  // Only the sign of a collation result is checked, whereas compare() is held to exactly -1, 0 or
  // 1.
  EXPECT_LT(a->collate(L"abd"), 0);
  EXPECT_GT(a->collate(*toLatin1String("abb", -1)), 0);
  EXPECT_EQ(toUTF8String("ABC", -1)->collateIgnoreCase("abc"), 0);
  EXPECT_EQ(toUTF8String("ABC", -1)->collateIgnoreCase(L"abc"), 0);
  // The byte 0x80 is read in the code page by collate, and as U+0080 by compare.
  wchar_t inCodePage = 0;
  // What 0x80 stands for depends on the machine's code page, so the expected character is asked
  // from Windows at run time.
  ASSERT_EQ(::MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, "\x80", 1, &inCodePage, 1), 1);
  const wchar_t units[] = {inCodePage, 0};
  EXPECT_EQ(toWCharString(units, -1)->collate("\x80"), 0);
  // Under code page 1252 the byte is U+20AC, so collate() finds the texts equal and compare() does
  // not. They agree only where the code page maps 0x80 to U+0080.
  EXPECT_EQ(toWCharString(units, -1)->compare("\x80") == 0, inCodePage == 0x80);
}

}  // namespace
}  // namespace zorp
