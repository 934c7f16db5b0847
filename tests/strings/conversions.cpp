/*
 * Checks the functions that turn strings and raw text into a wanted encoding, above all when they
 * return the same object, make a copy or take over memory. Identity is tested by comparing object
 * or data pointers. Other tests cover null input, characters the target cannot hold, and whether a
 * count means bytes or units.
 */
#include <gtest/gtest.h>

#include "stringForms.h"
#include "support/text.h"
#include "zorp/TNullString.h"
#include "zorp/stringConv.h"

namespace zorp {
namespace {

using test::codePoints;
using test::text;

TEST(Conversions, AStringInTheWantedFormIsReturnedItself) {
  const String wide = toWCharString(L"abc", -1);
  EXPECT_EQ(toWCharString(wide).get(), wide.get());
  // The 6 is a count of bytes here, which makes three UTF-16 units.
  const String utf16 = toUTF16String(L"abc", 6);
  EXPECT_EQ(toWCharString(utf16).get(), utf16.get());  // same tag, same form
  const String utf8 = toUTF8String("abc", -1);
  EXPECT_EQ(toUTF8String(utf8).get(), utf8.get());
  const P<IString> counted = utf8.get();
  EXPECT_EQ(toUTF8String(counted).get(), utf8.get());  // a counted pointer is a string, not raw data
  // The slice already has the right encoding but is copied all the same, because the result has to
  // be zero-terminated.
  const String slice = wide.slice(1, -1);
  const String terminated = toWCharString(slice);
  EXPECT_NE(terminated.get(), slice.get());
  EXPECT_TRUE(terminated->isZeroTerminated());
  EXPECT_EQ(text(terminated), "bc");
}

TEST(Conversions, NullStringsBecomeTheNullStringOfTheTarget) {
  // Each encoding has a single null string of its own, so the result can be checked by pointer.
  EXPECT_EQ(toUTF8String(String(CNullCPString::getInstance())).get(), CNullUTF8String::getInstance().get());
  EXPECT_EQ(toUTF8String(String()).get(), CNullUTF8String::getInstance().get());
  EXPECT_EQ(toWCharString(static_cast<const wchar_t*>(nullptr), -1).get(), CNullWCharString::getInstance().get());
  EXPECT_EQ(toCPString(static_cast<const char*>(nullptr), 3).get(), CNullCPString::getInstance().get());
  // These two differ from the conversions above: a null pointer with size 0 gives an empty string,
  // not a null one.
  for (const String& fromNothing : {utf8ToWCharString(nullptr, 0), utf16ToWCharString(nullptr, 0)}) {
    EXPECT_FALSE(fromNothing->isNull());
    EXPECT_TRUE(fromNothing->isEmpty());
  }
}

TEST(Conversions, DropOrReplaceWhatTheTargetCannotHold) {
  const String euro = toUTF8String("\xE2\x82\xAC", -1);
  EXPECT_EQ(text(toLatin1String(euro)), "?");
  // The literal is split because the 'b' would otherwise be read as part of the hex escape.
  const String surrogate = test::utf32(
      U"a\xD800"
      U"b");
  const String wide = toWCharString(surrogate);
  // The lone surrogate is dropped without a replacement, unlike the euro sign in Latin-1, which
  // became a question mark.
  EXPECT_EQ(wide->getLength(), 2);
  EXPECT_EQ(codePoints(wide), U"ab");
  EXPECT_EQ(codePoints(toCPString(test::utf32(U"a\U0001F600b"))), U"ab");
  EXPECT_EQ(toCPString(test::utf32(U"a\U0001F600b"))->getEncodingTag(), kCodePageTag);
}

TEST(Conversions, RawTextIsCopiedInItsOwnClass) {
  const char bytes[] = {'a', 0, 'b'};
  const String cp = toCPString(bytes, 3);
  EXPECT_EQ(cp->getSize(), 3);  // zeros inside are kept
  EXPECT_EQ(cp->getEncodingTag(), kCodePageTag);
  EXPECT_NE(cp->getData(), bytes);
  EXPECT_EQ(toLatin1String("\xE9", -1)->charAt(0), 0xE9);
  EXPECT_EQ(toUTF32String(U"ab\U0001F600", 3)->getLength(), 3);  // units, not bytes
  EXPECT_EQ(toUTF32String(U"ab", -1)->getSize(), 8);
  // toUTF16String() counts bytes, so 4 means two units, while toWCharString() counts units, so 2
  // gives four bytes.
  EXPECT_EQ(codePoints(toUTF16String("a\0b\0", 4)), U"ab");
  EXPECT_EQ(toWCharString(L"abc", 2)->getSize(), 4);
}

TEST(Conversions, ForeignBytesBecomeWideTextUpToTheFirstZero) {
  const char utf16[] = {'a', 0, 0, 0, 'b', 0};
  EXPECT_EQ(text(utf16ToWCharString(utf16, 6)), "a");
  // An odd size leaves out the half unit, and the wide text still ends with its terminator.
  const char odd[] = {'a', 0, 'b', 0, 'c'};
  const String fromOdd = utf16ToWCharString(odd, 5);
  EXPECT_EQ(text(fromOdd), "ab");
  // Five bytes make two whole units, and the unit after them must be the terminator and not the
  // leftover 'c'.
  EXPECT_EQ(static_cast<const wchar_t*>(fromOdd->getData())[2], 0);
  EXPECT_EQ(text(utf8ToWCharString("caf\xC3\xA9", 5)), "caf\xC3\xA9");
  EXPECT_EQ(utf8ToWCharString("caf\xC3\xA9", 5)->getEncodingTag(), kUTF16Tag);
}

TEST(Conversions, AdoptedAndWrappedTextIsNotCopied) {
  // The string takes over this array, so the test must not delete it.
  wchar_t* const adopted = new wchar_t[3]{L'h', L'i', 0};
  const String owner = adoptWCharString(adopted);
  EXPECT_EQ(owner->getData(), adopted);
  EXPECT_TRUE(owner->isZeroTerminated());
  static const wchar_t kText[] = L"wrapped";
  // Four of the seven units are wrapped. The unit after them is 'p' and not zero, so the string
  // cannot count as terminated, and converting it has to copy.
  const String wrapped = wrapWCharString(kText, 4);
  EXPECT_EQ(wrapped->getData(), kText);
  EXPECT_FALSE(wrapped->isZeroTerminated());
  const String copy = toWCharString(wrapped);
  EXPECT_NE(copy->getData(), kText);
  EXPECT_EQ(text(copy), "wrap");
  EXPECT_EQ(text(adoptCPString(new char[3]{'o', 'k', 0})), "ok");
}

}  // namespace
}  // namespace zorp
