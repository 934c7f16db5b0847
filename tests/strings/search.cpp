/*
 * Checks searching, tokenizing, counting and replacing over the same text in many encodings.
 * Several tests take a text from test::forms and a pattern from forEachArgument, so that one table
 * row is checked for each pair of string class and argument kind. Expected values are code point
 * indices, which do not depend on the encoding; byte offsets are compared with what getPosition
 * gives. Texts built with afterABatch put the interesting part past the first sixteen code points,
 * which are decoded together. The last test compares random texts with std::u32string instead of a
 * table.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "stringForms.h"
#include "support/text.h"
#include "zorp/stringConv.h"

namespace zorp {
namespace {

using test::afterABatch;
using test::forEachArgument;
using test::forms;

TEST(Search, FindsTextsForwardAndBackwardInEveryEncodingAndArgumentKind) {
  // `last` is what lastIndexOf gives from `lastStart`: the last match that begins at or before it.
  const struct {
    std::u32string text, pattern;
    // A start of -1 finds nothing going forward but means the end of the text going backward. The
    // two directions may pick overlapping matches: "aa" in "aaa" is found at 0 going forward and
    // at 1 going backward. An empty pattern matches at the start itself, and from -1 backward at
    // the length, 3 for "abc".
    int32_t start, first, firstIgnoringCase, lastStart, last, lastIgnoringCase;
  } cases[] = {
      {U"abcabc", U"bc", 0, 1, 1, -1, 4, 4},
      {U"abcabc", U"bc", 2, 4, 4, 2, 1, 1},
      {U"abcabc", U"bc", 0, 1, 1, 0, -1, -1},
      {U"abcabc", U"bcx", 0, -1, -1, -1, -1, -1},
      {U"aaa", U"aa", 0, 0, 0, -1, 1, 1},
      {U"abca", U"a", 2, 3, 3, 2, 0, 0},
      {U"abca", U"a", 3, 3, 3, 3, 3, 3},
      {U"abca", U"a", -1, -1, -1, -1, 3, 3},
      {U"abc", U"", 1, 1, 1, 1, 1, 1},
      {U"abc", U"", -1, -1, -1, -1, 3, 3},
      {U"abc", U"B", 0, -1, 1, -1, -1, 1},
      {U"\u00E9b", U"b", 0, 1, 1, -1, 1, 1},
      {U"\u0130x", U"i", 0, -1, 0, -1, -1, 0},
      {afterABatch(U"\u00E9\U0001F600\u00E9\U0001F600"), U"\u00E9\U0001F600", 0, 20, 20, -1, 22, 22},
      {afterABatch(U"\u00E9\U0001F600\u00E9\U0001F600"), U"\u00E9\U0001F600", 21, 22, 22, 21, 20, 20},
      {afterABatch(U"\u00C9\U0001F600"), U"\u00E9\U0001F600", 0, -1, 20, -1, -1, 20},
      {afterABatch(U"xyz"), U"JX", 0, -1, 19, -1, -1, 19},
  };
  for (const auto& c : cases) {
    for (const auto& form : forms(c.text)) {
      forEachArgument(c.pattern, [&](const char* kind, const auto& pattern) {
        SCOPED_TRACE(testing::Message() << form.name << " for " << kind << ": " << test::text(form.text));
        const String& s = form.text;
        const IString::Position first = s->indexOf(pattern, c.start);
        EXPECT_EQ(first.index, c.first);
        if (c.first >= 0) {
          EXPECT_EQ(first.offset, s->getPosition(c.first).offset);
        }
        // The Position overload has to agree with the index overload, also for -1, where
        // getPosition gives the invalid position.
        EXPECT_EQ(s->indexOf(pattern, s->getPosition(c.start)).index, c.first);
        EXPECT_EQ(s->indexOfIgnoreCase(pattern, c.start).index, c.firstIgnoringCase);
        EXPECT_EQ(s->lastIndexOf(pattern, c.lastStart).index, c.last);
        EXPECT_EQ(s->lastIndexOfIgnoreCase(pattern, c.lastStart).index, c.lastIgnoringCase);
      });
    }
  }
}

TEST(Search, FindsCodePoints) {
  // After the twenty characters in front, 'b' is at 20, U+0130 at 21, 'a' at 22, the emoji at 23
  // and the last 'a' at 24. The prefix adds an 'A' at 10 and an 'I' at 18, which only the searches
  // that ignore case find.
  for (const auto& form : forms(afterABatch(U"b\u0130a\U0001F600a"))) {
    const String& s = form.text;
    SCOPED_TRACE(form.name);
    EXPECT_EQ(s->indexOf('a').index, 22);
    EXPECT_EQ(s->indexOf('a', 23).index, 24);
    EXPECT_EQ(s->indexOf(0x1F600).index, 23);
    EXPECT_EQ(s->lastIndexOf('a').index, 24);
    EXPECT_EQ(s->lastIndexOf('a', 23).index, 22);
    EXPECT_EQ(s->lastIndexOf('a', 21).index, -1);
    EXPECT_EQ(s->lastIndexOfIgnoreCase('a', 21).index, 10);
    EXPECT_EQ(s->indexOfIgnoreCase('i').index, 18);
    EXPECT_EQ(s->indexOfIgnoreCase('i', 19).index, 21);  // U+0130 lower-cases to "i"
    EXPECT_EQ(s->indexOf('z').index, -1);
    EXPECT_EQ(s->lastIndexOf('z'), IString::kInvalidPosition);
  }
}

TEST(Search, FindsTheFirstOfSeveralTexts) {
  const String abc = toUTF8String("abc", -1);
  // 7 is no answer a search here can give, so a search that fails to write the entry shows up.
  int32_t matched = 7;
  const auto find = [&](const std::vector<const char*>& entries) {
    // The count is passed because the vector ends without the nullptr that marks the end of an
    // uncounted list.
    const IString::Latin1List list{entries.data(), static_cast<int32_t>(entries.size())};
    return abc->indexOfAny(list, 0, &matched).index;
  };
  // The leftmost match wins, not the first entry: "ab" starts at 0 and "bc" at 1. When two start
  // at the same place, the one listed first wins, even if it is shorter.
  EXPECT_EQ(find({"bc", "ab"}), 0);
  EXPECT_EQ(matched, 1);
  EXPECT_EQ(find({"ab", "abc"}), 0);
  EXPECT_EQ(matched, 0);
  EXPECT_EQ(find({"x", "y"}), -1);
  EXPECT_EQ(matched, -1);
  // An empty entry matches at the start, where an entry listed before it still wins.
  EXPECT_EQ(find({"a", ""}), 0);
  EXPECT_EQ(matched, 0);
  EXPECT_EQ(find({"b", ""}), 0);
  EXPECT_EQ(matched, 1);
  IString::Position at = IString::kStartPosition;
  const char* const separators[] = {"a", "", nullptr};
  // The separator "a" stands at index 0, so the token before it is empty and the position moves
  // past it to index 1.
  EXPECT_EQ(abc->nextTokenAny(at, IString::Latin1List{separators}, &matched)->getLength(), 0);
  EXPECT_EQ(at, (IString::Position{1, 1}));
  EXPECT_EQ(matched, 0);
  EXPECT_EQ(abc->indexOfAny(IString::Latin1List{separators}, IString::kInvalidPosition, &matched).index, -1);
  EXPECT_EQ(matched, -1);

  const wchar_t* const wide[] = {L"a", L"b", nullptr};
  const IString::WideList counted{wide};
  EXPECT_EQ(toUTF8String("abab", -1)->lastIndexOfAny(counted, -1, &matched).index, 3);
  EXPECT_EQ(matched, 1);
  EXPECT_EQ(counted.count, 2);
  const String upper = toWCharString(L"0123456789ABCDEFGHIJxB", -1);
  const IString* const strings[] = {abc.get()};
  EXPECT_EQ(upper->indexOfAnyIgnoreCase(IString::Strings{strings, 1}, 0, &matched).index, 10);
  EXPECT_EQ(upper->indexOfAny(IString::Strings{strings, 1}, 0, &matched).index, -1);
  const String bText = toLatin1String("b", -1);
  const IString* const b[] = {bText.get()};
  EXPECT_EQ(upper->indexOfAnyIgnoreCase(IString::Strings{b, 1}, 0, &matched).index, 11);
  EXPECT_EQ(upper->lastIndexOfAnyIgnoreCase(IString::Strings{b, 1}, -1, &matched).index, 21);
}

TEST(Search, FindsMembersOfCharacterSets) {
  int32_t matched = 7;
  const IString::WideCharSet delimiters{L"/?#"};
  for (const auto& form : forms(U"a?b#c")) {
    // The number reported is the index within the set: '?' is entry 1 and '#' entry 2 of "/?#".
    EXPECT_EQ(form.text->indexOfAnyChar(delimiters, 0, &matched).index, 1) << form.name;
    EXPECT_EQ(matched, 1);
    EXPECT_EQ(form.text->lastIndexOfAnyChar(delimiters, -1, &matched).index, 3) << form.name;
    EXPECT_EQ(matched, 2);
  }
  EXPECT_EQ(delimiters.count, 3);
  const IString::UTF32CharSet ab{U"ab"};
  for (const auto& form : forms(U"abab")) {
    EXPECT_EQ(form.text->lastIndexOfAnyChar(ab, 2, &matched).index, 2) << form.name;
    EXPECT_EQ(matched, 0);
  }
  const IString::Latin1CharSet none{"xyz"};
  EXPECT_EQ(toUTF8String("abc", -1)->indexOfAnyChar(none, 0, &matched), IString::kInvalidPosition);
  EXPECT_EQ(matched, -1);
  const IString::UTF32CharSet emoji{U"\U0001F600"};
  for (const auto& form : forms(afterABatch(U"\U0001F600\u00C9"))) {
    EXPECT_EQ(form.text->indexOfAnyChar(emoji).index, 20) << form.name;
    EXPECT_EQ(form.text->lastIndexOfAnyCharIgnoreCase(IString::WideCharSet{L"\u00E9"}).index, 21) << form.name;
  }
}

TEST(Tokens, CutAtSeparatorsUntilThePositionBecomesInvalid) {
  const auto tokens = [](const String& s, auto separator) {
    std::vector<std::string> result;
    IString::Position at = IString::kStartPosition;
    // The position turns invalid after the last token. The guard of 20 ends the loop if a position
    // never gets there, so such a failure shows as a wrong list and not as a hang.
    for (int guard = 0; at.isValid() && guard < 20; ++guard) {
      const P<IString> token = s->nextToken(at, separator);
      result.push_back(test::text(token));
    }
    // Past the end the answer is a null pointer, not an empty string, which tells it from a real
    // empty token.
    EXPECT_EQ(s->nextToken(at, separator).get(), nullptr);
    return result;
  };
  using Tokens = std::vector<std::string>;
  for (const auto& form : forms(U"a,b,,c")) {
    EXPECT_EQ(tokens(form.text, ","), (Tokens{"a", "b", "", "c"})) << form.name;
    EXPECT_EQ(tokens(form.text, ','), (Tokens{"a", "b", "", "c"})) << form.name;
    EXPECT_EQ(tokens(form.text, L",,"), (Tokens{"a,b", "c"})) << form.name;
  }
  // A separator at the end leaves one more empty token, and an empty text is one empty token. The
  // tokenizer classes differ: for these two texts they give {"a"} and no piece at all.
  EXPECT_EQ(tokens(toUTF8String("a,", -1), ","), (Tokens{"a", ""}));
  EXPECT_EQ(tokens(String::getEmpty(), ","), (Tokens{""}));
  const String axbxc = toUTF8String("axbXc", -1);
  IString::Position at = IString::kStartPosition;
  EXPECT_EQ(test::text(axbxc->nextTokenIgnoreCase(at, "X")), "a");
  EXPECT_EQ(test::text(axbxc->nextTokenIgnoreCase(at, 'X')), "b");
  EXPECT_EQ(test::text(axbxc->nextTokenIgnoreCase(at, "X")), "c");
  EXPECT_FALSE(at.isValid());
  // An empty separator gives an empty token and stays where it was.
  at = IString::kStartPosition;
  EXPECT_TRUE(axbxc->nextToken(at, "")->isEmpty());
  EXPECT_EQ(at, IString::kStartPosition);
}

TEST(Tokens, TellWhichSeparatorEndedThem) {
  int32_t matched = 7;
  const char* const separators[] = {";", ","};
  const IString::Latin1List list{separators, 2};
  const String text = toUTF8String("a;b,c", -1);
  IString::Position at = IString::kStartPosition;
  // The last token is ended by the text and not by a separator, hence -1.
  const std::pair<const char*, int32_t> expected[] = {{"a", 0}, {"b", 1}, {"c", -1}};
  for (const auto& [token, entry] : expected) {
    EXPECT_EQ(test::text(text->nextTokenAny(at, list, &matched)), token);
    EXPECT_EQ(matched, entry);
  }
  EXPECT_EQ(text->nextTokenAny(at, list, &matched).get(), nullptr);
  EXPECT_EQ(matched, -1);

  const IString::WideCharSet set{L"=&"};
  const String query = toWCharString(L"key=value&x=y", -1);
  at = IString::kStartPosition;
  const std::pair<const char*, int32_t> pieces[] = {{"key", 0}, {"value", 1}, {"x", 0}, {"y", -1}};
  for (const auto& [token, entry] : pieces) {
    EXPECT_EQ(test::text(query->nextTokenAnyChar(at, set, &matched)), token);
    EXPECT_EQ(matched, entry);
  }
}

TEST(Counting, CountsMatchesWithoutOverlap) {
  for (const auto& form : forms(U"aaaaa")) {
    forEachArgument(U"aa", [&](const char* kind, const auto& pattern) {
      EXPECT_EQ(form.text->count(pattern), 2) << form.name << " " << kind;
    });
    EXPECT_EQ(form.text->count(""), 0) << "an empty text is counted as no match";
  }
  for (const auto& form : forms(U"banana")) {
    EXPECT_EQ(form.text->count('a'), 3);
    EXPECT_EQ(form.text->countIgnoreCase('A'), 3);
    EXPECT_EQ(form.text->countIgnoreCase("AN"), 2);
    EXPECT_EQ(form.text->countAnyChar(IString::Latin1CharSet{"an"}), 5);
    EXPECT_EQ(form.text->countAnyCharIgnoreCase(IString::WideCharSet{L"N"}), 2);
  }
  const char* const entries[] = {"ab", "b"};
  // "ab" takes indices 0 and 1, so just the "b" at 2 is left for the other entry.
  EXPECT_EQ(toUTF8String("abb", -1)->countAny(IString::Latin1List{entries, 2}), 2);
  const char* const withEmpty[] = {"", "b"};
  // The empty entry is passed over here, although indexOfAny lets one match: the two counted are
  // the 'b's at 1 and 2.
  EXPECT_EQ(toUTF8String("abb", -1)->countAny(IString::Latin1List{withEmpty, 2}), 2);
  const std::u32string many = afterABatch(std::u32string(100, U'\u00E9'));
  for (const auto& form : forms(many)) EXPECT_EQ(form.text->count(L"\u00E9\u00E9"), 50) << form.name;
}

}  // namespace
}  // namespace zorp

namespace zorp {
namespace {

/// Left-to-right matches that do not overlap, as the reference for counting and replacing.
std::u32string replacedReference(const std::u32string& text, const std::u32string& pattern,
                                 const std::u32string& replacement, int32_t& matches) {
  matches = 0;
  // An empty pattern leaves the text as it is with no matches, in line with count, which answers 0
  // for one.
  if (pattern.empty()) return text;
  std::u32string result;
  size_t at = 0;
  // Going on behind the match keeps matches apart: "aa" in "aaaaa" is found at 0 and 2, and with
  // "<>" the result is "<><>a".
  for (size_t found; (found = text.find(pattern, at)) != std::u32string::npos; at = found + pattern.size()) {
    result += text.substr(at, found - at) + replacement;
    ++matches;
  }
  return result + text.substr(at);
}

// Random texts over a few letters of every width, searched in every form and checked against the standard library.
TEST(Search, AgreesWithASimpleReferenceOnRandomTexts) {
  // The fixed seed gives the same texts on each run, so a failure can be repeated. Changing the
  // order or number of draws changes the texts.
  std::mt19937 random(4711);
  const char32_t letters[] = {U'a', U'b', U'\u00E9', U'\U0001F600'};
  const auto randomText = [&](size_t most) {
    std::u32string text(random() % (most + 1), U'a');
    for (char32_t& c : text) c = letters[random() % 4];
    return text;
  };
  for (int round = 0; round < 150; ++round) {
    const std::u32string text = randomText(50);
    const std::u32string pattern = randomText(3);
    const auto length = static_cast<int32_t>(text.size());
    // The cast comes before the subtraction; in unsigned arithmetic 0 - 1 would wrap to a huge
    // number.
    const int32_t start = static_cast<int32_t>(random() % (text.size() + 2)) - 1;  // -1 to the length
    // For rfind, npos means from the end, as -1 does for lastIndexOf. A forward search from -1
    // finds nothing, so there the expected result is set without calling find.
    const size_t from = start < 0 ? std::u32string::npos : static_cast<size_t>(start);
    const size_t first = start < 0 ? std::u32string::npos : text.find(pattern, from);
    const size_t last = text.rfind(pattern, from);
    int32_t matches;
    const std::u32string replaced = replacedReference(text, pattern, U"<>", matches);
    const std::wstring widePattern = test::wide(pattern);
    for (const auto& form : forms(text)) {
      SCOPED_TRACE(testing::Message() << form.name << ": " << test::text(form.text) << " for "
                                      << test::text(test::utf32(pattern)) << " from " << start);
      const String& s = form.text;
      EXPECT_EQ(s->indexOf(widePattern.c_str(), start).index, first == std::u32string::npos ? -1 : int32_t(first));
      EXPECT_EQ(s->lastIndexOf(widePattern.c_str(), start).index, last == std::u32string::npos ? -1 : int32_t(last));
      EXPECT_EQ(s->count(widePattern.c_str()), matches);
      EXPECT_EQ(test::codePoints(s->replaceAll(widePattern.c_str(), L"<>")), replaced);
      // Compares two ways to a position: straight to the index, and stepping there from the start.
      // A start of -1 is replaced by the length.
      const IString::Position at = s->getPosition(start < 0 ? length : start);
      EXPECT_EQ(at, s->advancePosition(IString::kStartPosition, at.index));
    }
  }
}

}  // namespace
}  // namespace zorp
