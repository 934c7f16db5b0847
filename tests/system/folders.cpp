/*
 * Checks the languages and the well-known user folders that CSystem reports, and how it reads
 * folder paths from the registry. Expectations come from Windows itself, from comparing one answer
 * with another, or from values the test writes under a key of its own. Where something is missing
 * or unknown, a fallback is expected and not an exception.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "support/text.h"
#include "zorp/IURI.h"
#include "zorp/win32/CSystem.h"

namespace zorp::win32 {
namespace {

using test::text;

TEST(Languages, AreLocaleNamesWithoutTheirTerminator) {
  const P<CSystem> system = makeObject<CSystem>();
  wchar_t expected[LOCALE_NAME_MAX_LENGTH] = {};
  ::GetUserDefaultLocaleName(expected, LOCALE_NAME_MAX_LENGTH);
  EXPECT_EQ(text(system->getUserLanguage()), text(String(expected)));
  // Windows counts the terminator in the length it returns: 6 for "en-US". The text comparison
  // might not notice a trailing null character, so the length, here 5, is compared as well.
  EXPECT_EQ(system->getUserLanguage()->getLength(), static_cast<int32_t>(wcslen(expected)));
  EXPECT_FALSE(system->getSystemLanguage()->isEmpty());
}

TEST(UserFolders, AreFolderURIsOfTheShellsFolders) {
  const P<CSystem> system = makeObject<CSystem>();
  const P<IURI> temp = system->getTempFolder();
  EXPECT_TRUE(temp->isScheme("file") && temp->hasTrailingSlash()) << text(temp->toString());
  EXPECT_TRUE(system->isFolder(temp));
  for (const P<IURI>& folder : {system->getLocalAppDataFolder(), system->getDesktopFolder(),
                                system->getDocumentsFolder(0), system->getLocalAppDataKnownFolder()}) {
    // Stops before the null pointer would be used in the next check.
    ASSERT_NE(folder, nullptr);
    EXPECT_TRUE(folder->isScheme("file") && folder->hasTrailingSlash()) << text(folder->toString());
  }
  // A kind without a folder of its own, or one the table does not know, falls back to the documents.
  EXPECT_EQ(text(system->getDocumentsFolder(99)->toString()), text(system->getDocumentsFolder(0)->toString()));
  EXPECT_EQ(text(system->getSpecialFolder(12)->toString()), text(system->getSpecialFolder(0)->toString()));
  EXPECT_EQ(text(system->getSpecialFolder(4)->toString()), text(system->getSpecialFolder(0)->toString()));
  EXPECT_TRUE(system->getSpecialFolder(0)->isScheme("shellid"));
  const P<IURI> drive = system->getFirstFixedDrive();
  ASSERT_NE(drive, nullptr);
  EXPECT_TRUE(system->isFolder(drive));
}

TEST(UserFolders, ReadsExplorersShellFoldersWithADefault) {
  const P<CSystem> system = makeObject<CSystem>();
  const String shellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
  EXPECT_EQ(text(system->readShellFolder(HKEY_CURRENT_USER, shellFolders, "no such value", "fallback")), "fallback");
  // Without the key the default comes back as well. A null String is passed through as null, which
  // text() shows as "<null>".
  EXPECT_EQ(text(system->readShellFolder(HKEY_CURRENT_USER, "Software\\no such key", "x", String())), "<null>");

  // A key of the test's own, emptied before use in case an earlier run was cut short, and removed
  // at the end.
  const wchar_t key[] = L"Software\\zorp-tests\\shell folders";
  ::RegDeleteTreeW(HKEY_CURRENT_USER, key);
  ::RegSetKeyValueW(HKEY_CURRENT_USER, key, L"Personal", REG_SZ, L"C:\\Docs", sizeof L"C:\\Docs");
  const DWORD number = 7;
  ::RegSetKeyValueW(HKEY_CURRENT_USER, key, L"Number", REG_DWORD, &number, sizeof number);
  EXPECT_EQ(text(system->readShellFolder(HKEY_CURRENT_USER, String(key), "Personal", String())), "C:\\Docs");
  // The value exists but is a number, so it is treated as if it were absent and the default is
  // used.
  EXPECT_EQ(text(system->readShellFolder(HKEY_CURRENT_USER, String(key), "Number", "no text")), "no text");
  ::RegDeleteTreeW(HKEY_CURRENT_USER, key);
}

}  // namespace
}  // namespace zorp::win32
