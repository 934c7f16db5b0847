/*
 * Runs CRegistryValueStore against the real registry of the current user. The fixture gives each
 * test a path of its own below Software, opens stores on it through the value store manager and
 * deletes the key afterwards. Where a store's own answer would prove too little, tests use the
 * Windows API directly, either to look at the key that was written or to plant raw values. Writes
 * take effect at once, so these tests read back without a flush.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "support/TempFolder.h"
#include "valuesTest.h"
#include "zorp/CError.h"
#include "zorp/CJsonValueStore.h"
#include "zorp/CMemoryBlock.h"
#include "zorp/CObjectError.h"
#include "zorp/CURIError.h"
#include "zorp/IMemoryBlock.h"
#include "zorp/IValueStoreManager.h"
#include "zorp/win32/CRegistryValueStore.h"

namespace zorp::test {
namespace {

using win32::CRegistryValueStore;

/// A key of its own under HKEY_CURRENT_USER\Software, removed with everything in it when the test ends.
class RegistryValueStore : public ::testing::Test {
 protected:
  RegistryValueStore() : path_(uniquePath()) {}
  // The result is not checked: after a test that wrote nothing there is no key, and the call
  // merely fails.
  ~RegistryValueStore() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, keyPath().c_str()); }

  // The text in below is appended as it stands, so a sub key needs its leading slash, as in
  // "/A/B".
  P<IValueStore> open(int32_t flags, const std::string& below = {}) const {
    return getValueStoreManager()->createValueStore(uri("registry:HKEY_CURRENT_USER/" + path_ + below), flags);
  }

  // Gives the same path as open(), in the form the Windows API expects: slashes become
  // backslashes. Each char is widened by itself, which is correct for ASCII names only.
  std::wstring keyPath(const std::string& below = {}) const {
    std::wstring path;
    for (const char c : path_ + below) path += c == '/' ? L'\\' : static_cast<wchar_t>(c);
    return path;
  }

  /// Sets a raw value in the test's key.
  void setRaw(const wchar_t* name, DWORD type, const void* data, DWORD size) const {
    // Writes past the store, so tests can plant types and lengths its own methods do not produce.
    // The size counts bytes, including a terminator if there is one. A failed ASSERT here leaves
    // only this helper; the calling test goes on.
    ASSERT_EQ(::RegSetKeyValueW(HKEY_CURRENT_USER, keyPath().c_str(), name, type, data, size), ERROR_SUCCESS);
  }

  static std::string uniquePath() {
    // The counter separates the tests of one process and the process id separates processes
    // running at once. In process 1200 the second path ends in "1200-2".
    static int counter = 0;
    return "Software/v2udoza-test-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++counter);
  }

  const std::string path_;
};

TEST_F(RegistryValueStore, URIsNameABaseKeyAndAPathBelowIt) {
  EXPECT_EQ(win32::getRegistryBaseKey("HKEY_LOCAL_MACHINE"), HKEY_LOCAL_MACHINE);
  EXPECT_EQ(win32::getRegistryBaseKey("HKEY_CLASSES_ROOT"), HKEY_CLASSES_ROOT);
  const auto failure = [](const char* text) {
    return thrownText<CError>([text] { getValueStoreManager()->createValueStore(uri(text), 1); });
  };
  // Base key names must match exactly, including case. The error repeats the name, so it ends with
  // nothing when the URI has no base key.
  EXPECT_EQ(failure("registry:hkey_users/x"), "Unknown registry base key: hkey_users");
  EXPECT_EQ(failure("registry:/Software"), "Unknown registry base key: ");

  // Without a path the URI opens the base key itself, and "Software" is then one of its children.
  EXPECT_TRUE(getValueStoreManager()->createValueStore(uri("registry:HKEY_CURRENT_USER"), 1)->hasStore("Software"));
  open(kReadWrite, "/A/B")->storeInt("n", 1);
  // Opened through the API to prove that the URI's path became nested keys and not one key with
  // slashes in its name.
  HKEY key = nullptr;
  EXPECT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, keyPath("/A/B").c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
  ::RegCloseKey(key);
}

TEST_F(RegistryValueStore, RefusesNamesWithAZeroCharacter) {
  // Windows would read each of them only up to the zero: another key, another value.
  EXPECT_THROW(open(kReadWrite, "%00/x"), CInvalidArgError);
  const P<IValueStore> store = open(kReadWrite);
  // The length is passed explicitly because a zero-terminated literal would end after "a" and
  // never test the case.
  EXPECT_THROW(store->storeInt(toWCharString(L"a\0b", 3), 1), CInvalidArgError);
  EXPECT_THROW(store->openStore(toWCharString(L"c\0d", 3), kReadWrite), CInvalidArgError);
  // Nothing was created under the shortened names "a" and "c" either.
  EXPECT_TRUE(texts(store->getValueNames()).empty());
  EXPECT_TRUE(texts(store->getStoreNames()).empty());
}

TEST_F(RegistryValueStore, AMissingKeyReadsAsEmptyAndRefusesWrites) {
  const P<IValueStore> store = open(kValueStoreRead);
  // Opening a missing key for reading gives a usable store, not null, and does not create the key.
  ASSERT_NE(store, nullptr);
  bool found = true;
  EXPECT_EQ(store->loadInt("x", 7, &found), 7);
  EXPECT_FALSE(found);
  EXPECT_FALSE(store->hasValue("x"));
  EXPECT_FALSE(store->hasStore("x"));
  // Asking for write access does not help here: the store was opened for reading, so the missing
  // child is not created and null comes back.
  EXPECT_EQ(store->openStore("x", kReadWrite), nullptr);
  EXPECT_TRUE(texts(store->getValueNames()).empty());
  EXPECT_THROW(store->storeInt("x", 1), CError);
  EXPECT_THROW(store->deleteValue("x"), CFileNotFoundError);
  EXPECT_THROW(store->deleteStore("x"), CFileNotFoundError);
}

TEST_F(RegistryValueStore, WritingCreatesEveryMissingKey) {
  const P<IValueStore> store = open(kReadWrite, "/a/b/c");
  store->storeString("s", "abc");
  HKEY key = nullptr;
  ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, keyPath("/a/b/c").c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD type = 0;
  DWORD size = 0;
  // Passing no data buffer asks Windows only for the type and the size in bytes.
  EXPECT_EQ(::RegQueryValueExW(key, L"s", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  ::RegCloseKey(key);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(size, 8u);  // three UTF-16 units and the terminator
  bool found = false;
  EXPECT_EQ(text(store->loadString("s", "", &found)), "abc");
  EXPECT_TRUE(found);
  // Only the direct child is listed; "b" and "c" lie deeper.
  EXPECT_EQ(texts(open(kValueStoreRead)->getStoreNames()), (std::vector<std::string>{"a"}));
}

TEST_F(RegistryValueStore, WhatIsStoredReadsBackTheSame) {
  const P<IValueStore> store = open(kReadWrite);
  // The zero bytes show that binary data is stored by length and does not end at the first zero.
  const unsigned char bytes[] = {0, 1, 2, 3, 255};
  store->storeString(utf8("t\xC3\xA9xt"), utf8("caf\xC3\xA9 \xF0\x9F\x98\x80"));
  store->storeString("empty", String::getEmpty());
  store->storeInt("int", -5);
  store->storeInt64("int64", INT64_MIN);
  store->storeBool("bool", true);
  store->storeDouble("double", 0.1);
  store->storeBinaryData("bytes", bytes, sizeof bytes);

  bool found = false;
  EXPECT_EQ(text(store->loadString(utf8("t\xC3\xA9xt"), "")), "caf\xC3\xA9 \xF0\x9F\x98\x80");
  EXPECT_EQ(text(store->loadString("empty", "default", &found)), "");
  // The flag tells a stored empty text from a missing value, which would have given the default.
  EXPECT_TRUE(found);
  EXPECT_EQ(store->loadInt("int", 0), -5);
  EXPECT_EQ(store->loadInt64("int64", 0), INT64_MIN);
  EXPECT_TRUE(store->loadBool("bool", false));
  // A boolean is kept as a number, so it can also be loaded as an integer.
  EXPECT_EQ(store->loadInt("bool", 0), 1);
  EXPECT_EQ(store->loadDouble("double", 0), 0.1);
  const P<IMemoryBlock> loaded = store->loadBinary("bytes", nullptr);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(loaded->getConstData()), static_cast<size_t>(loaded->getSize())),
            std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
  EXPECT_EQ(texts(store->getValueNames()).size(), 7u);
}

TEST_F(RegistryValueStore, LoadsOfAnotherTypeOrLength) {
  const P<IValueStore> store = open(kReadWrite);
  store->storeInt("i", 5);
  bool found = true;
  // A double load of an integer value falls back to the default, whereas the integer loads of
  // longer data below raise an error.
  EXPECT_EQ(store->loadDouble("i", 0.5, &found), 0.5);
  EXPECT_FALSE(found);
  store->storeString("ten", "0123456789");
  EXPECT_THROW(store->loadInt("ten", 0), CError);
  store->storeDouble("eight", 1.0);
  EXPECT_THROW(store->loadInt("eight", 0), CError);

  // Two bytes are just the terminator, so this is a stored empty text. The next value has no bytes
  // at all and counts as not found.
  setRaw(L"nul", REG_SZ, L"", 2);
  setRaw(L"none", REG_SZ, nullptr, 0);
  // Six bytes hold "abc" without a terminator, which the registry allows. The load must take the
  // end from the size.
  setRaw(L"unterminated", REG_SZ, L"abc", 6);
  EXPECT_EQ(text(store->loadString("nul", "default", &found)), "");
  EXPECT_TRUE(found);
  EXPECT_EQ(text(store->loadString("none", "default", &found)), "default");
  EXPECT_FALSE(found);
  EXPECT_EQ(text(store->loadString("unterminated", "")), "abc");
}

TEST_F(RegistryValueStore, DeletesValuesAndSubKeysButNeverItsOwnKey) {
  const P<IValueStore> store = open(kReadWrite);
  store->storeInt("v", 1);
  store->openStore("child", kReadWrite)->openStore("grandchild", kReadWrite)->storeInt("w", 2);
  EXPECT_TRUE(store->hasStore("child"));
  // An empty name would mean the store's own key, so it is refused before anything is deleted; "v"
  // is still there afterwards.
  EXPECT_THROW(store->deleteStore(""), CInvalidArgError);
  EXPECT_TRUE(store->hasValue("v"));
  store->deleteStore("child");
  EXPECT_FALSE(store->hasStore("child"));
  store->deleteValue("v");
  EXPECT_FALSE(store->hasValue("v"));
  EXPECT_THROW(store->deleteValue("v"), CFileNotFoundError);
}

TEST_F(RegistryValueStore, ListsTheDefaultValueAsTheEmptyName) {
  const P<IValueStore> store = open(kReadWrite);
  store->storeString("", "default");
  store->storeString("named", "x");
  auto names = texts(store->getValueNames());
  // The registry promises no order for its values, so the names are sorted before comparing.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"", "named"}));
}

TEST_F(RegistryValueStore, AssignsOntoAJsonStoreThatHasTheChildAlready) {
  const P<IValueStore> store = open(kReadWrite);
  store->storeString("text", "x");
  store->storeInt("int", 5);
  store->storeInt64("int64", 1LL << 40);
  // Fourteen bytes are six characters and the terminator. The text is copied as "%PATH%", without
  // putting in the variable's value.
  setRaw(L"expand", REG_EXPAND_SZ, L"%PATH%", 14);
  // One byte is only half a UTF-16 unit; the copy holds an empty text.
  setRaw(L"short", REG_SZ, "", 1);
  // On a little-endian machine this lies in memory as 00 00 00 01, which read with the highest
  // byte first is 1.
  const DWORD bigEndian = 0x01000000;  // 1, as REG_DWORD_BIG_ENDIAN holds it
  setRaw(L"big", REG_DWORD_BIG_ENDIAN, &bigEndian, 4);
  // Ten bytes are five UTF-16 units, the last being the literal's own terminator. The copy below
  // has no entry for this type.
  setRaw(L"multi", REG_MULTI_SZ, L"a\0b\0", 10);
  store->openStore("child", kReadWrite)->storeInt("inner", 3);

  const TempFolder folder;
  const P<IValueStore> target = makeObject<CJsonValueStore>(uri(folder.uri("copy.json")), kReadWrite);
  // This value must survive: assigning adds "inner" to the existing child and does not replace the
  // child.
  target->openStore("child", kReadWrite)->storeInt("kept", 1);
  store->assignTo(target);
  target->flush();
  EXPECT_EQ(folder.read("copy.json"),
            "{\n\t\"big\": 1,\n\t\"child\": {\n\t\t\"inner\": 3,\n\t\t\"kept\": 1\n\t},\n\t\"expand\": \"%PATH%\",\n"
            "\t\"int\": 5,\n\t\"int64\": 1099511627776,\n\t\"short\": \"\",\n\t\"text\": \"x\"\n}");
}

TEST_F(RegistryValueStore, OffersNoDocuments) {
  const P<IValueStore> store = open(kReadWrite);
  // Null is enough as an argument, because the call is refused whatever stream it gets.
  EXPECT_THROW(store->load(nullptr), CMethodNotImplementedError);
  EXPECT_THROW(store->store(nullptr), CMethodNotImplementedError);
  store->flush();
  store->reload();
  EXPECT_EQ(store->getAccessFlags(), kReadWrite);
}

}  // namespace
}  // namespace zorp::test
