/*
 * Checks the operations that derive a new string from an old one: splicing, appending, replacing,
 * trimming and case mapping, together with the tables behind the mapping. As in the comparison
 * tests, rows are run over several encodings of the text and several kinds of argument. Besides
 * the resulting text, the tests pin down which object comes back: splices and appends make a new
 * one, replacements without a match and case mappings without a change return the string itself,
 * and trims share its data. Results that the source encoding cannot hold come back in UTF-8.
 */
#include <gtest/gtest.h>

#include <climits>
#include <new>

#include "stringForms.h"
#include "support/text.h"
#include "zorp/CObjectError.h"
#include "zorp/CString.h"
#include "zorp/CUTF8CharEncoding.h"
#include "zorp/CUnicodeTables.h"
#include "zorp/stringConv.h"

namespace zorp {
namespace {

using test::afterABatch;
using test::codePoints;
using test::forEachArgument;
using test::forms;
using test::text;

TEST(Edit, SplicesInEveryEncodingAndArgumentKind) {
  const struct {
    std::u32string text;
    // A count of -1 reaches to the end: "abcde" from 1 with "X" gives "aX". In the last row index
    // 21 is the emoji, after 20 code points and one accented letter, so index and byte offset
    // differ in UTF-8.
    int32_t start, count;
    std::u32string inserted, expected;
  } cases[] = {
      {U"abcde", 1, 2, U"XY", U"aXYde"},
      {U"abcde", 1, 0, U"X", U"aXbcde"},
      {U"abcde", 1, -1, U"X", U"aX"},
      {U"abc", 3, 0, U"", U"abc"},
      {U"abc", 0, 0, U"x", U"xabc"},
      {afterABatch(U"\u00E9\U0001F600z"), 21, 1, U"\u00E9", afterABatch(U"\u00E9\u00E9z")},
  };
  for (const auto& c : cases) {
    for (const auto& form : forms(c.text)) {
      forEachArgument(c.inserted, [&](const char* kind, const auto& inserted) {
        SCOPED_TRACE(testing::Message() << form.name << " with " << kind << ": " << text(form.text));
        const String result = form.text->splice(c.start, c.count, inserted);
        EXPECT_EQ(codePoints(result), c.expected);
        // A new object is required even when nothing changes, as when "" is inserted at the end of
        // "abc".
        EXPECT_NE(result.get(), form.text.get());
        EXPECT_TRUE(result->isZeroTerminated());
        EXPECT_EQ(result->getLength(), static_cast<int32_t>(c.expected.size()));
        // The same splice addressed by position must give the same text.
        EXPECT_EQ(codePoints(form.text->splice(form.text->getPosition(c.start), c.count, inserted)), c.expected);
      });
    }
  }
  // A start equal to the length is allowed, as the row with "abc" and 3 shows; one past it is
  // refused.
  EXPECT_THROW(toUTF8String("abc", -1)->splice(4, 0, "x"), CInvalidArgError);
  // Three characters from index 1 would end at 4, beyond the length 3. The count is refused and
  // not cut down.
  EXPECT_THROW(toUTF8String("abc", -1)->splice(1, 3, "x"), CInvalidArgError);
  // A byte offset that does not belong to the index must not take the copy outside the text.
  EXPECT_THROW(toLatin1String("ab", -1)->splice(IString::Position{0, 2}, 1, "x"), CInvalidArgError);
}

TEST(Edit, AppendsAlwaysMakeANewString) {
  const String abc = toUTF8String("abc", -1);
  const String same = abc->append("");
  EXPECT_NE(same.get(), abc.get());
  EXPECT_EQ(text(same), "abc");
  EXPECT_EQ(text(abc->prepend(L"x")), "xabc");
  // The argument is UTF-16 and is converted to the encoding of the string it joins, where the
  // accented letter takes two bytes.
  EXPECT_EQ(text(abc->append(*toWCharString(L"\u00E9", -1))), "abc\xC3\xA9");
}

// Text that the string's encoding would not give back unchanged is written in UTF-8 instead.
TEST(Edit, TextThatTheEncodingCannotHoldMovesToUtf8) {
  const String latin1 = toLatin1String("caf\xE9", -1);
  const String euro = latin1 + L"\u20AC";
  EXPECT_EQ(euro->getEncodingTag(), kUTF8Tag);
  EXPECT_EQ(codePoints(euro), U"caf\u00E9\u20AC");
  // Text that fits leaves the encoding alone; only the euro sign above forced the change.
  EXPECT_EQ((latin1 + L"!")->getEncodingTag(), kLatin1Tag);

  const String utf16 = toWCharString(L"banana", -1);
  // A lone surrogate would not survive in UTF-16, so the whole result is written in UTF-8, where
  // each of the three replacements can be read back.
  const String surrogate = utf16->replaceAll('a', 0xD800);
  EXPECT_EQ(surrogate->getEncodingTag(), kUTF8Tag);
  EXPECT_EQ(codePoints(surrogate), U"b\xD800n\xD800n\xD800");

  const String cp = toCPString("ab", -1);
  const String emoji = cp->append(L"\U0001F600");
  EXPECT_EQ(emoji->getEncodingTag(), kUTF8Tag);
  EXPECT_EQ(codePoints(emoji), U"ab\U0001F600");

  // A trim to nothing is Latin-1; what is added to it later is not lost either.
  const String trimmed = toWCharString(L"xx", -1)->trim('x');
  EXPECT_EQ(codePoints(trimmed + L"\u20AC"), U"\u20AC");
  // Explicit conversions keep their question marks.
  EXPECT_EQ(text(toLatin1String(euro)), "caf\xC3\xA9?");
}

// A result larger than a string can hold is refused before anything is allocated or copied: the text below claims
// nearly 2 GiB that are never read.
TEST(Edit, ResultsTooLargeForAStringFailAsAnAllocation) {
  static const char kByte[] = "a";
  // Size and length are claims only; behind them stands a single byte with its terminator. The
  // string borrows this static memory.
  const String huge = CString::create("test", __LINE__, kByte, INT32_MAX - 2, INT32_MAX - 2, false,
                                      CUTF8CharEncoding::getInstance(), CString::kBorrow);
  // INT32_MAX - 2 plus 6 does not fit in an int32_t, so the sum has to be checked before it is
  // used as a size.
  EXPECT_THROW(huge->append("abcdef"), std::bad_alloc);
  EXPECT_THROW(huge->prepend(L"abcdef"), std::bad_alloc);
}

TEST(Edit, ReplacesLeftToRightWithoutOverlap) {
  const struct {
    // In "aaa" the match at 0 takes two characters and the search goes on at 2, where a single "a"
    // is left: the result is "ba".
    std::u32string text, pattern, replacement, expected, ignoringCase;
  } cases[] = {
      {U"aaa", U"aa", U"b", U"ba", U"ba"},
      {U"ABab", U"ab", U"x", U"ABx", U"xx"},
      {U"abc", U"x", U"y", U"abc", U"abc"},
      {U"abc", U"", U"y", U"abc", U"abc"},  // an empty pattern replaces nothing
      {afterABatch(U"\u00E9\U0001F600\u00C9\U0001F600"), U"\u00E9\U0001F600", U"-", afterABatch(U"-\u00C9\U0001F600"),
       afterABatch(U"--")},
  };
  for (const auto& c : cases) {
    for (const auto& form : forms(c.text)) {
      // The replacement is of the pattern's kind.
      const auto check = [&](const char* kind, const auto& pattern, const auto& replacement) {
        SCOPED_TRACE(testing::Message() << form.name << " with " << kind << ": " << text(form.text));
        const String exact = form.text->replaceAll(pattern, replacement);
        EXPECT_EQ(codePoints(exact), c.expected);
        // Without a match the string itself comes back and no copy is made.
        if (c.expected == c.text) {
          EXPECT_EQ(exact.get(), form.text.get());
        }
        EXPECT_EQ(codePoints(form.text->replaceAllIgnoreCase(pattern, replacement)), c.ignoringCase);
      };
      check("wide text", test::wide(c.pattern).c_str(), test::wide(c.replacement).c_str());
      // The narrow form is tried only when the pattern fits in Latin-1. The replacements need no
      // such check because they are plain ASCII.
      if (test::fitsLatin1(c.pattern)) {
        check("Latin-1 text", test::latin1(c.pattern).c_str(), test::latin1(c.replacement).c_str());
      }
      // The replacement is UTF-32 whatever form the pattern has, so the two arguments may differ
      // in encoding.
      for (const auto& pattern : forms(c.pattern)) check(pattern.name, *pattern.text, *test::utf32(c.replacement));
    }
  }
}

TEST(Edit, ReplacesCodePointsListsAndSets) {
  for (const auto& form : forms(U"a,b;c")) {
    EXPECT_EQ(text(form.text->replaceAnyChar(IString::Latin1CharSet{",;"}, ' ')), "a b c") << form.name;
    // Each character of the set is replaced by the whole text, so the result can grow.
    EXPECT_EQ(text(form.text->replaceAnyChar(IString::WideCharSet{L",;"}, *toUTF8String("--", -1))), "a--b--c");
    EXPECT_EQ(text(form.text->replaceAll(',', '.')), "a.b;c");
  }
  const char* const entries[] = {"ab", "abc"};
  // The entries are tried in list order and not by length: "ab" matches first and leaves "cd",
  // giving "xcd" and not "xd".
  EXPECT_EQ(text(toUTF8String("abcd", -1)->replaceAny(IString::Latin1List{entries, 2}, "x")), "xcd");
  // This list is passed without a count, so the null pointer has to mark its end.
  const wchar_t* const upper[] = {L"B", nullptr};
  EXPECT_EQ(text(toUTF8String("abcb", -1)->replaceAnyIgnoreCase(IString::WideList{upper}, L"_")), "a_c_");
  // An empty entry matches nothing, like an empty pattern, so the same object is returned.
  const char* const empty[] = {""};
  const String same = toUTF8String("abc", -1);
  EXPECT_EQ(same->replaceAny(IString::Latin1List{empty, 1}, "x").get(), same.get());
  EXPECT_EQ(text(toUTF8String("AaB", -1)->replaceAnyCharIgnoreCase(IString::UTF32CharSet{U"a"}, 'x')), "xxB");
  EXPECT_EQ(text(toUTF8String("AaB", -1)->replaceAllIgnoreCase('a', 'x')), "xxB");
  EXPECT_EQ(text(String(L"100%").replace("%", String(L"\u00E9"))), "100\xC3\xA9");
}

TEST(Edit, TrimsAreSlicesUntilNothingIsLeft) {
  for (const auto& form : forms(U"xxaxx")) {
    SCOPED_TRACE(form.name);
    EXPECT_EQ(text(form.text->trim('x')), "a");
    EXPECT_EQ(text(form.text->trimLeft('x')), "axx");
    EXPECT_EQ(text(form.text->trimRight('x')), "xxa");
    EXPECT_EQ(text(form.text->trimAnyChar(IString::Latin1CharSet{"xa"})), "");
    EXPECT_EQ(text(form.text->trimRightAnyChar(IString::UTF32CharSet{U"x"})), "xxa");
  }
  // A trim that removes everything gives an empty Latin-1 string whatever the source encoding was.
  // It is not null, but it has no terminator either.
  for (const String& gone : {String(toUTF8String("xxxx", -1)->trim('x')), String(String::getEmpty()->trim('x')),
                             String(toWCharString(L"ab", -1)->trimLeftAnyChar(IString::WideCharSet{L"ba"}))}) {
    EXPECT_EQ(gone->getEncodingTag(), kLatin1Tag);
    EXPECT_EQ(gone->getLength(), 0);
    EXPECT_FALSE(gone->isZeroTerminated());
    EXPECT_FALSE(gone->isNull());
  }
  const String whole = toUTF8String("abc", -1);
  const String untouched = whole->trimLeft('x');
  // A trim that removes nothing still makes a new object, but one that points at the same data.
  EXPECT_NE(untouched.get(), whole.get());
  EXPECT_EQ(untouched->getData(), whole->getData());
  EXPECT_EQ(text(toUTF8String("XxaX", -1)->trimIgnoreCase('x')), "a");
  // Only the right end is trimmed, so the slash in front stays.
  EXPECT_EQ(text(toUTF8String("/a\\", -1)->trimRightAnyCharIgnoreCase(IString::WideCharSet{L"/\\"})), "/a");
  // The kept text ends in a character of several units in UTF-8 and UTF-16, so the trim from the
  // right must stop just behind it without cutting into it.
  const std::u32string padded = U"  " + afterABatch(U"\u00E9\U0001F600") + std::u32string(20, U' ');
  for (const auto& form : forms(padded)) {
    EXPECT_EQ(codePoints(form.text->trim(' ')), afterABatch(U"\u00E9\U0001F600")) << form.name;
  }
}

TEST(CaseMapping, MapsWithTheSimpleMappingsOfUnicode4) {
  const struct {
    // One code point maps to one code point, so sharp s stays as it is in upper case and does not
    // become "SS". The title-case letter U+01C5 changes in both directions.
    std::u32string text, lower, upper;
  } cases[] = {
      {U"Hi", U"hi", U"HI"},
      {U"\u0130", U"i", U"\u0130"},
      {U"\u0131", U"\u0131", U"I"},
      {U"\u212A", U"k", U"\u212A"},
      {U"\u01C5", U"\u01C6", U"\u01C4"},
      {U"\u03A3\u03C2", U"\u03C3\u03C2", U"\u03A3\u03A3"},
      {U"\u00DF", U"\u00DF", U"\u00DF"},
      {U"\u1E9E\u10A0\u0180", U"\u1E9E\u10A0\u0180", U"\u1E9E\u10A0\u0180"},  // added after 4.0
      {U"\U00010400\U00010428", U"\U00010428\U00010428", U"\U00010400\U00010400"},
      {afterABatch(U"\u00C9"), U"0123456789abcdefghij\u00E9", U"0123456789ABCDEFGHIJ\u00C9"},
  };
  for (const auto& c : cases) {
    for (const auto& form : forms(c.text)) {
      SCOPED_TRACE(form.name);
      EXPECT_EQ(codePoints(form.text->toLowerCase()), c.lower);
      EXPECT_EQ(codePoints(form.text->toUpperCase()), c.upper);
    }
  }
  const String lower = toUTF8String("hi", -1);
  // Text that is already in the wanted case is returned itself.
  EXPECT_EQ(lower->toLowerCase().get(), lower.get());
  EXPECT_EQ(String()->toUpperCase().get(), String().get());
  const String dotted = toUTF8String("\xC4\xB0", -1)->toLowerCase();
  // The capital takes two bytes in UTF-8 and its lower case "i" takes one, so the result's size
  // cannot be taken over from the source.
  EXPECT_EQ(dotted->getSize(), 1);
  EXPECT_EQ(dotted->getLength(), 1);
  // A Latin-1 y with diaeresis upper-cases to U+0178, which Latin-1 cannot hold.
  const String upperY = toLatin1String("\xFF", -1)->toUpperCase();
  EXPECT_EQ(codePoints(upperY), U"\u0178");
  EXPECT_EQ(upperY->getEncodingTag(), kUTF8Tag);
}

TEST(CaseMapping, TablesHoldExactlyTheMappingsOf4AndRefuseDamagedData) {
  const CUnicodeTables& tables = CUnicodeTables::getInstance();
  int32_t lower = 0, upper = 0;
  for (int32_t c = 0; c < 0x30000; ++c) {
    // The comparison adds 1 for each code point whose mapping differs from itself. The totals
    // below catch a lost or an added entry that the sample rows would miss.
    lower += tables.toLower(c) != c;
    upper += tables.toUpper(c) != c;
  }
  EXPECT_EQ(lower, 754);
  EXPECT_EQ(upper, 763);
  // Values outside the tables, negative ones included, map to themselves.
  EXPECT_EQ(tables.toLower(-5), -5);
  EXPECT_EQ(tables.toLower(0x2FA1E), 0x2FA1E);

  // A separate object is built here, so the damaged data never reaches the shared tables.
  CUnicodeTables own;
  const uint8_t blocks[] = {0x00};                              // one block on page 0
  const uint8_t page[] = {0x81, 0xBE, 0x00, 0x00, 0x00, 0x01};  // 511 zeros, then delta 1
  EXPECT_TRUE(own.build(512, blocks, 1, blocks, 1, page, sizeof page, 1));
  // The table stores differences: 511 + 1 = 512, while its neighbour 510 has difference 0 and
  // stays.
  EXPECT_EQ(own.toLower(511), 512);
  EXPECT_EQ(own.toLower(510), 510);
  const uint8_t overshoot[] = {0x81, 0xBE, 0x00, 0x00, 0xC1, 0x00, 0x01};
  EXPECT_FALSE(own.build(512, blocks, 1, blocks, 1, overshoot, sizeof overshoot, 1));
  // A refused build leaves no mapping behind: 511 went to 512 after the build before and now maps
  // to itself again.
  EXPECT_EQ(own.toLower(511), 511);
  // The data ends before the last entry of the page, so the build must fail and not read on.
  const uint8_t cut[] = {0x81, 0xBE, 0x00, 0x00, 0x00};
  EXPECT_FALSE(own.build(512, blocks, 1, blocks, 1, cut, sizeof cut, 1));
  // The block refers to page 5, but only one page is supplied.
  const uint8_t badPage[] = {0x05};
  EXPECT_FALSE(own.build(512, badPage, 1, blocks, 1, page, sizeof page, 1));
  const uint8_t negative[] = {0x81, 0xBE, 0x00, 0x00, 0x7F, 0xFF};  // 15 bits with sign: -1
  EXPECT_TRUE(own.build(512, blocks, 1, blocks, 1, negative, sizeof negative, 1));
  // The same blocks serve both directions, so the upper-case side sees the negative difference:
  // 511 - 1 = 510.
  EXPECT_EQ(own.toUpper(511), 510);
}

}  // namespace
}  // namespace zorp
