/*
 * Checks the string objects themselves: who owns the bytes, how positions count, how slices and
 * decode cursors walk the text, and what transcoding loses. A Position pairs a code point index
 * with a byte offset, so for one text the index agrees between encodings while the offset differs.
 * Several tests run one text through test::forms, which builds it in the encodings that can hold
 * it and as an unterminated slice. The expected sizes rest on a wchar_t of two bytes.
 */
#include <gtest/gtest.h>

#include "stringForms.h"
#include "support/text.h"
#include "zorp/CObjectError.h"
#include "zorp/CString.h"
#include "zorp/CStringSlice.h"
#include "zorp/CUTF32CharEncoding.h"
#include "zorp/CUTF8CharEncoding.h"
#include "zorp/TNullString.h"
#include "zorp/stringConv.h"

namespace zorp {
namespace {

using test::codePoints;
using test::text;
using Position = IString::Position;

TEST(StringObject, CopiesTerminateAndBorrowsKeepTheCallersBuffer) {
  static const char kText[] = "abc";
  const P<CString> copy = CString::create("test", __LINE__, kText, -1, CString::kCopy);
  EXPECT_EQ(copy->getLength(), 3);
  EXPECT_EQ(copy->getSize(), 3);
  EXPECT_TRUE(copy->isZeroTerminated());
  EXPECT_NE(copy->getData(), kText);
  EXPECT_EQ(copy->toZeroTerminated().get(), copy.get());

  // The size of 3 is given and not measured, so the string may not claim a terminator, although
  // the literal has one right after its third byte.
  const P<CString> borrowed =
      CString::create("test", __LINE__, kText, 3, 3, false, CUTF8CharEncoding::getInstance(), CString::kBorrow);
  EXPECT_EQ(borrowed->getData(), kText);
  EXPECT_FALSE(borrowed->isZeroTerminated());
  const String terminated = borrowed->toZeroTerminated();
  EXPECT_NE(terminated.get(), borrowed.get());
  EXPECT_TRUE(terminated->isZeroTerminated());
  EXPECT_EQ(text(terminated), "abc");

  // In every class, a copy is terminated and a borrow is exactly when its size was measured.
  EXPECT_TRUE(CUTF8String(kText, 2).isZeroTerminated());
  EXPECT_TRUE(CWCharString(L"ab", -1, -1, CString::kBorrow).isZeroTerminated());
  EXPECT_FALSE(CWCharString(L"ab", 2, -1, CString::kBorrow).isZeroTerminated());
}

TEST(StringObject, PositionsCountCodePointsAndBytes) {
  // The characters take 1, 2, 4 and 1 bytes in UTF-8, so index 3 lies at offset 7 there; in UTF-16
  // they take 2, 2, 4 and 2, so it lies at offset 8.
  for (const auto& form : test::forms(U"a\u00E9\U0001F600b")) {
    const String s = form.text;
    SCOPED_TRACE(form.name);
    EXPECT_EQ(s->getLength(), 4);
    EXPECT_EQ(s->getPosition(4), (Position{4, s->getSize()}));
    EXPECT_EQ(s->getPosition(-1), IString::kInvalidPosition);
    const Position third = s->getPosition(3);
    EXPECT_EQ(s->charAt(third), 'b');
    EXPECT_EQ(s->advancePosition(IString::kStartPosition, 3), third);
    EXPECT_EQ(s->advancePosition(s->getPosition(4), -1), third);
    Position at = IString::kStartPosition;
    EXPECT_EQ(s->nextChar(at), 'a');
    EXPECT_EQ(s->nextChar(at), 0xE9);
    EXPECT_EQ(s->nextChar(at), 0x1F600);
    EXPECT_EQ(at, third);
    EXPECT_EQ(s->prevChar(at), 0x1F600);
    EXPECT_EQ(at, s->getPosition(2));
    EXPECT_EQ(s->charAtChecked(4), 0);
    EXPECT_EQ(s->charAtChecked(-1), 0);
    EXPECT_EQ(s->charAt(1), 0xE9);
  }
  const String utf16 = toWCharString(L"\U0001F600", -1);
  EXPECT_EQ(utf16->getPosition(1), (Position{1, 4}));
}

TEST(StringObject, TheEndAndTheEmptyStringAnswerZero) {
  const String empty = String::getEmpty();
  Position at = IString::kStartPosition;
  EXPECT_EQ(empty->nextChar(at), 0);
  EXPECT_EQ(at, IString::kStartPosition);
  EXPECT_EQ(empty->prevChar(at), 0);
  EXPECT_EQ(empty->getPosition(0), IString::kStartPosition);
  EXPECT_TRUE(empty->isEmpty());
}

TEST(StringObject, CodePageStringsCannotStepBack) {
  const String cp = toCPString("abc", -1);
  Position at = cp->getPosition(2);
  EXPECT_THROW(cp->prevChar(at), CMethodNotImplementedError);
  // The failed step must leave the position as it was. At the start there is nothing to step over,
  // so the answer is 0 and no exception.
  EXPECT_EQ(at, cp->getPosition(2));
  Position start = IString::kStartPosition;
  EXPECT_EQ(cp->prevChar(start), 0);
}

TEST(StringObject, SlicesShareTheBytesAndKeepTheirParentAlive) {
  String hello = toUTF8String("hello", -1);
  // An end of -1 means the end of the text. Other ends are exclusive, as slice(1, 3) of "ello"
  // gives "ll" below.
  const String ello = hello.slice(1, -1);
  EXPECT_NE(dynamic_cast<const CStringSlice*>(ello.get()), nullptr);
  EXPECT_EQ(static_cast<const char*>(ello->getData()), static_cast<const char*>(hello->getData()) + 1);
  EXPECT_EQ(ello->getLength(), 4);
  EXPECT_FALSE(ello->isZeroTerminated());
  EXPECT_EQ(ello->getEncodingTag(), kUTF8Tag);
  EXPECT_NE(hello.slice(0, -1).get(), hello.get());
  // Drops the test's own reference to the parent; the slice points into the parent's bytes and so
  // must keep them alive itself.
  hello = String();
  EXPECT_EQ(text(ello), "ello");
  EXPECT_EQ(text(ello.slice(1, 3)), "ll");
}

TEST(StringObject, CursorsDecodeInBatchesOfSixteen) {
  std::u32string forty(40, U'x');
  forty[39] = U'\u00E9';
  for (const auto& form : test::forms(forty)) {
    CString::DecodeCursor cursor(*form.text);
    std::vector<int32_t> batches;
    for (int32_t i = 0; cursor.next(); ++i) {
      // batchIndex is 0 only on the first character of a batch, so each batch is recorded once: 40
      // characters give 16, 16 and 8.
      if (cursor.batchIndex == 0) batches.push_back(cursor.batchCount);
      ASSERT_EQ(cursor.position(), form.text->getPosition(i)) << form.name;
    }
    EXPECT_EQ(batches, (std::vector<int32_t>{16, 16, 8})) << form.name;
  }
  const String abc = toUTF8String("abcdef", -1);
  const Position start = abc->getPosition(1);
  // The 4 is an end index and not a count: from index 1 the cursor yields indices 1, 2 and 3.
  CString::DecodeCursor three(abc->getData(), abc->getSize(), abc->getEncoding(), &start, 4, true);
  std::u32string seen;
  while (three.next()) seen += static_cast<char32_t>(three.current());
  EXPECT_EQ(seen, U"bcd");
  three.seek(abc->getPosition(2));
  ASSERT_TRUE(three.next());
  EXPECT_EQ(three.current(), 'c');
}

TEST(StringObject, CharSetsAreCountedOnce) {
  const IString::Latin1CharSet set{"abc"};
  // -1 stands for not yet counted; the first search fills in the count, even in a const set. A
  // count given up front limits the set, so the one with 1 below holds just 'a'.
  EXPECT_EQ(set.count, -1);
  const String text = toUTF8String("xxbxx", -1);
  EXPECT_EQ(text->indexOfAnyChar(set).index, 2);
  EXPECT_EQ(set.count, 3);
  const IString::Latin1CharSet shortened{"abc", 1};
  EXPECT_EQ(text->indexOfAnyChar(shortened).index, -1);
}

TEST(StringObject, TranscodingDropsWhatTheTargetCannotHold) {
  // 0x110000 lies above the Unicode range and 0xD800 is a lone surrogate. The wide string drops
  // both, UTF-8 drops only the first, and Latin-1 puts a question mark for each.
  const char32_t units[] = {'a', 0x110000, 0xD800, 'b', 0};
  const String source = makeObject<CUTF32String>(units);
  EXPECT_EQ(source->getLength(), 4);
  const String wide = makeObject<CWCharString>(*source);
  EXPECT_EQ(codePoints(wide), U"ab");
  EXPECT_EQ(wide->getSize(), 4);
  const String utf8 = makeObject<CUTF8String>(*source);
  // The literal is split because a \x escape takes in every hex digit that follows, and 'b' is
  // one.
  EXPECT_EQ(codePoints(utf8),
            U"a\xD800"
            U"b");
  const String latin1 = makeObject<CLatin1String>(*source);
  EXPECT_EQ(text(latin1), "a??b");
}

TEST(StringObject, NullStringsAreOnePerClass) {
  EXPECT_EQ(CNullCPString::getInstance().get(), CNullCPString::getInstance().get());
  const P<IString> nulls[] = {CNullCPString::getInstance(),    CNullLatin1String::getInstance(),
                              CNullUTF16String::getInstance(), CNullUTF32String::getInstance(),
                              CNullUTF8String::getInstance(),  CNullWCharString::getInstance()};
  for (const auto& null : nulls) {
    EXPECT_TRUE(null->isNull());
    EXPECT_TRUE(null->isEmpty());
    EXPECT_TRUE(null->isZeroTerminated());
    EXPECT_EQ(null->getSize(), 0);
    EXPECT_FALSE(null->append("x")->isNull());
  }
}

TEST(StringObject, ComparesWithOtherObjectsByClassName) {
  const String a = toUTF8String("a", -1);
  EXPECT_EQ(a->compareTo(toLatin1String("a", -1).get()), 0);
  EXPECT_LT(a->compareTo(toLatin1String("b", -1).get()), 0);
  const P<ICharEncoding> other = CUTF8CharEncoding::getInstance();
  const int32_t order = a->compareTo(other.get());
  EXPECT_TRUE(order == 1 || order == -1) << order;
}

}  // namespace
}  // namespace zorp
