/*
 * Checks the two enumerators that cut a text into pieces, at a given character or at line ends, by
 * reading them to the end with pieces() and comparing the lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/text.h"
#include "zorp/CStringLineTokenizerEnum.h"
#include "zorp/CStringTokenizerEnum.h"
#include "zorp/stringConv.h"

namespace zorp {
namespace {

/// The pieces, "<null>" for each null one.
template <class Tokenizer>
std::vector<std::string> pieces(Tokenizer& tokenizer) {
  std::vector<std::string> result;
  // The limit of 20 turns an enumerator that never runs out into a failed comparison instead of an
  // endless loop.
  for (int guard = 0; tokenizer.hasMore() && guard < 20; ++guard) result.push_back(test::text(tokenizer.next()));
  return result;
}

using Pieces = std::vector<std::string>;

TEST(Tokenizer, SplitsAtOneCharacter) {
  const struct {
    const char* text;
    Pieces expected;
  } cases[] = {
      {"a,b,,c", {"a", "b", "<null>", "c"}}, {",a", {"<null>", "a"}}, {"a,", {"a"}}, {"", {}}, {"abc", {"abc"}},
  };
  for (const auto& c : cases) {
    CStringTokenizerEnum tokenizer(toUTF8String(c.text, -1), L',');
    EXPECT_EQ(pieces(tokenizer), c.expected) << c.text;
    // Past the end next() still returns an object, a null string, and not a null pointer.
    EXPECT_TRUE(tokenizer.next()->isNull());
  }
  CStringTokenizerEnum emoji(toUTF8String("\xF0\x9F\x98\x80/x", -1), L'/');
  const String first = emoji.next();
  EXPECT_EQ(first->getLength(), 1);
  EXPECT_EQ(first->charAt(0), 0x1F600);
  EXPECT_FALSE(first->isNull());
}

TEST(Tokenizer, SplitsLinesAndDropsCarriageReturns) {
  const struct {
    const char* text;
    Pieces expected;
  } cases[] = {
      {"a\r\nb", {"a", "b"}}, {"a\n\nb", {"a", "<null>", "b"}}, {"a\n", {"a"}}, {"\n", {"<null>"}}, {"a\rb", {"ab"}},
  };
  // A carriage return is dropped wherever it stands, so "a\rb" is one piece, "ab". A line feed at
  // the very end opens no further piece.
  for (const auto& c : cases) {
    CStringLineTokenizerEnum lines(toLatin1String(c.text, -1));
    EXPECT_EQ(pieces(lines), c.expected) << c.text;
  }
}

}  // namespace
}  // namespace zorp
