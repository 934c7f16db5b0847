/*
 * Tests the String handle, which always points to a string object, be it a null string, the shared
 * empty one or real text. The cases cover what each way of construction yields, how copies share
 * one object while appending makes a new one, and which encoding narrow text is taken to have.
 * Comparing get() checks for the same object, comparing text() for equal content.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "support/text.h"
#include "zorp/CGlobalObjFactory.h"
#include "zorp/String.h"
#include "zorp/TNullString.h"
#include "zorp/stringConv.h"

namespace zorp {
namespace {

using test::text;

TEST(StringHandle, DefaultIsTheNullUtf8String) {
  const String none;
  EXPECT_TRUE(none->isNull());
  EXPECT_EQ(none->getLength(), 0);
  EXPECT_EQ(none->getEncodingTag(), kUTF8Tag);
  EXPECT_EQ(none.get(), CNullUTF8String::getInstance().get());
}

TEST(StringHandle, NullArgumentsGiveTheNullStringOfTheirClass) {
  // The null string keeps the encoding of the way it was made: the constructor for narrow text
  // gives the code page, borrow() gives UTF-8.
  EXPECT_EQ(String(static_cast<const char*>(nullptr))->getEncodingTag(), kCodePageTag);
  EXPECT_EQ(String::borrow(static_cast<const char*>(nullptr))->getEncodingTag(), kUTF8Tag);
  EXPECT_EQ(String(static_cast<const wchar_t*>(nullptr)).get(), CNullWCharString::getInstance().get());
  EXPECT_EQ(String(P<IString>()).get(), CNullUTF8String::getInstance().get());
  EXPECT_EQ(String(PC<IString>()).get(), CNullUTF8String::getInstance().get());
  EXPECT_TRUE(String(static_cast<const char32_t*>(nullptr))->isNull());
}

TEST(StringHandle, EmptyIsSharedAndNotNull) {
  const String a = String::getEmpty();
  EXPECT_FALSE(a->isNull());
  EXPECT_TRUE(a->isEmpty());
  EXPECT_EQ(a->getEncodingTag(), kUTF8Tag);
  EXPECT_EQ(a.get(), String::getEmpty().get());
}

TEST(StringHandle, CopiesShareAndAppendsMakeNewStrings) {
  const String first = L"ab";
  String second = first;
  EXPECT_EQ(first.get(), second.get());
  // Only this handle moves on to the new string; the object shared with first stays unchanged.
  second += "c";
  EXPECT_EQ(text(first), "ab");
  EXPECT_EQ(text(second), "abc");
  EXPECT_EQ(text("x" + first + L"y" + String(U"z")), "xabyz");
  String moved = first;
  // Moving shares the object as a copy does, so the source still holds its text.
  const String target = std::move(moved);
  EXPECT_EQ(text(moved), "ab");  // a handle is never left without a string
  EXPECT_EQ(target.get(), first.get());
}

TEST(StringHandle, NarrowTextIsLatin1ForOperatorsAndCodePageForConstructors) {
  const String appended = String::getEmpty() + "\xE9";
  EXPECT_EQ(appended->charAt(0), 0xE9);
  const String constructed = "\xE9";
  EXPECT_EQ(constructed->getEncodingTag(), kCodePageTag);
  wchar_t expected = 0;
  // What the byte 0xE9 means depends on the machine's ANSI code page, so Windows itself supplies
  // the expected character.
  ASSERT_EQ(::MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, "\xE9", 1, &expected, 1), 1);
  EXPECT_EQ(constructed->charAt(0), expected);
}

TEST(StringHandle, BorrowedTextIsNotCopied) {
  static const wchar_t kText[] = L"borrowed";
  const String borrowed = String::borrow(kText);
  EXPECT_EQ(borrowed->getData(), kText);
  EXPECT_TRUE(borrowed->isZeroTerminated());
  // Text that is already wide is not converted: the same object comes back.
  EXPECT_EQ(toWCharString(borrowed).get(), borrowed.get());
}

TEST(StringHandle, ComparesByCodePoints) {
  EXPECT_TRUE(String(L"abc") == toUTF8String("abc", -1));
  EXPECT_TRUE(String(L"abc") == "abc");
  EXPECT_FALSE(String(L"abc") == "abd");
  EXPECT_TRUE(String(L"ab") < String(L"abc"));
  // A null string and an empty one compare equal, so only isNull() tells them apart.
  EXPECT_TRUE(String() == String::getEmpty());
}

TEST(StringHandle, ConvertsToStandardStrings) {
  const String text = toUTF8String("caf\xC3\xA9 \xF0\x9F\x98\x80", -1);
  EXPECT_EQ(toStdString(toWCharString(text)), "caf\xC3\xA9 \xF0\x9F\x98\x80");
  // On Windows, where wchar_t has 16 bits, the last character becomes a surrogate pair.
  EXPECT_EQ(toStdWString(text), L"caf\u00E9 \U0001F600");
}

}  // namespace
}  // namespace zorp
