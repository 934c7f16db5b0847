/*
 * Checks how forbidden characters in file names and paths are replaced or escaped, and how their
 * ends are trimmed. Each case passes a text through one of the two rule functions and compares the
 * result as UTF-8; no file is touched.
 */
#include <gtest/gtest.h>

#include "support/text.h"
#include "zorp/win32/fileNameRules.h"

namespace zorp::win32 {
namespace {

using test::text;

const String kPercent;  // the null string asks for percent escapes

TEST(ValidFileName, ReplacesWhatNoFileNameMayHold) {
  // The replacement may be empty, which drops the character, or longer than one. Escaping leaves
  // letters such as "\xc3\xa9" alone. Some literals are split because a hex escape takes in every
  // hex digit that follows, so "\x7f" would swallow the "b".
  const struct {
    String name, replacement;
    const char* expected;
  } cases[] = {
      {"a:b?.txt", "_", "a_b_.txt"},
      {"a/b", kPercent, "a%2Fb"},
      {"\t", "_", "_"},
      {"a*b", "", "ab"},
      {"<>:\"/\\|?*", "-", "---------"},
      {String(L"a\x7f"
              L"b\x01"
              L"c\r\n"),
       "+", "a+b+c++"},
      {"x:y", "[]", "x[]y"},
      {String(L"\x00e9t\x00e9:"), kPercent, "\xc3\xa9t\xc3\xa9%3A"},
      {String(L"x\x00e9"), "_", "x\xc3\xa9"},
      {"", "_", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(text(makeValidFileName(c.name, c.replacement)), c.expected) << text(c.name);
}

// Dots and blanks are trimmed in any mixture, so a name may end up empty, as " . " does.
TEST(ValidFileName, TrimsBlanksAndDotsAtTheEndAndBlanksAtTheStart) {
  EXPECT_EQ(text(makeValidFileName("name. .", "_")), "name");
  EXPECT_EQ(text(makeValidFileName(" .x", "_")), ".x");
  EXPECT_EQ(text(makeValidFileName("  a b  ", "_")), "a b");
  EXPECT_EQ(text(makeValidFileName(" . ", "_")), "");
  // A forbidden character that becomes a blank is trimmed as well.
  EXPECT_EQ(text(makeValidFileName("a?", " ")), "a");
}

// Such a character takes two UTF-16 units, which must stay together and unchanged.
TEST(ValidFileName, KeepsCharactersBeyondTheBasicPlane) {
  const String emoji(U"a\U0001F600b:");
  EXPECT_EQ(text(makeValidFileName(emoji, "_")),
            "a\xf0\x9f\x98\x80"
            "b_");
  EXPECT_EQ(text(makeValidPath(emoji, "_", false)),
            "a\xf0\x9f\x98\x80"
            "b_");
  EXPECT_EQ(text(makeValidFileName(String(U"\U0001F600|"), kPercent)), "\xf0\x9f\x98\x80%7C");
}

// Only a colon right after the first letter, or after a slash and a letter, counts as the drive's:
// "a:b:c" gives "a:b_c". Trimming applies to the end of the whole path, so "dir. " inside it
// stays.
TEST(ValidPath, KeepsSlashesAndTheDriveColonWhenAsked) {
  const struct {
    const char* path;
    bool keepDriveColon;
    const char* expected;
  } cases[] = {
      {"C:/dir/a:b.txt", true, "C:/dir/a_b.txt"},
      {"C:/dir/a:b.txt", false, "C_/dir/a_b.txt"},
      {"/C:/x", true, "/C:/x"},
      {"/C:/x", false, "/C_/x"},
      {"C:\\dir\\x", true, "C:_dir_x"},
      {"a:b:c", true, "a:b_c"},
      {":abc", true, "_abc"},
      {"dir. /x. ", true, "dir. /x"},
      {"", true, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(text(makeValidPath(c.path, "_", c.keepDriveColon)), c.expected) << c.path;
  EXPECT_EQ(text(makeValidPath("a:b/c?.txt", kPercent, false)), "a%3Ab/c%3F.txt");
}

}  // namespace
}  // namespace zorp::win32
