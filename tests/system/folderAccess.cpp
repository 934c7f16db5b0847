/*
 * Checks how the state of Controlled Folder Access is derived for a program: 0 when it is off, 1
 * when it is on and the program is allowed, 2 when it is on and the program is not on the list.
 * The first test feeds settings straight into the deciding function. The others write them to a
 * registry root private to the process and ask CSystem, which covers the reading of the registry
 * and the message text too.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "support/PrivateMachineKey.h"
#include "support/text.h"
#include "zorp/IURI.h"
#include "zorp/stringConv.h"
#include "zorp/win32/CSystem.h"
#include "zorp/win32/folderAccess.h"
#include "zorp/win32/resources.h"

namespace zorp::win32 {
namespace {

using Programs = std::vector<String>;

// When the setting is off, the list does not matter. Paths match regardless of case and of the
// kind of slash, but only as a whole: neither a longer name such as "app.exe.bak" nor the
// program's folder counts. A missing list is treated like an empty one.
TEST(ControlledFolderAccess, DecidesFromTheSettingAndTheListOfAllowedPrograms) {
  const String program = "C:\\Program Files\\App\\app.exe";
  const struct {
    int32_t enabled;
    std::optional<Programs> allowed;
    int32_t expected;
  } cases[] = {
      {-1, std::nullopt, 0},
      {0, Programs{String("C:\\Program Files\\App\\app.exe")}, 0},
      {1, Programs{String("c:/program files/app/app.exe")}, 1},
      {2, Programs{String("D:\\other.exe"), String("C:\\PROGRAM FILES\\APP\\APP.EXE")}, 1},
      {1, std::nullopt, 2},
      {1, Programs{}, 2},
      {1, Programs{String("C:\\Program Files\\App\\app.exe.bak"), String("C:\\Program Files\\App")}, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(folderAccessState({c.enabled, c.allowed}, program), c.expected) << c.enabled;
  }
}

// The settings in a private HKEY_LOCAL_MACHINE of this process.
class ControlledFolderAccessSettings : public ::testing::Test {
 protected:
  // Can be called repeatedly, since creating an existing key just opens it. An empty program
  // leaves an earlier list in place.
  void set(DWORD enabled, const std::wstring& allowedProgram) {
    UniqueRegistryKey key;
    ::RegCreateKeyExW(machine.get(), kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.put(), nullptr);
    ::RegSetValueExW(key.get(), L"EnableControlledFolderAccess", 0, REG_DWORD, reinterpret_cast<BYTE*>(&enabled),
                     sizeof enabled);
    if (allowedProgram.empty()) return;
    UniqueRegistryKey allowed;
    ::RegCreateKeyExW(key.get(), L"AllowedApplications", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, allowed.put(),
                      nullptr);
    // The program's path is the name of the value; the data is merely a zero.
    const DWORD none = 0;
    ::RegSetValueExW(allowed.get(), allowedProgram.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&none),
                     sizeof none);
  }

  static constexpr wchar_t kKey[] =
      L"SOFTWARE\\Microsoft\\Windows Defender\\Windows Defender Exploit Guard\\Controlled Folder Access";
  const P<CSystem> system = makeObject<CSystem>();
  const test::PrivateMachineKey machine;
};

// Nothing has been written, so even the key is absent, and that counts as off.
TEST_F(ControlledFolderAccessSettings, IsOffWithoutTheSettings) {
  EXPECT_EQ(system->getControlledFolderAccessState(), 0);
  EXPECT_EQ(test::text(system->getControlledFolderAccessText()), "Controlled Folder Access is not activated");
}

// One CSystem must answer 2, then 1, then 0, so it has to read the settings anew on each call. The
// last answer is 0 although the program is still listed, because off wins over the list.
TEST_F(ControlledFolderAccessSettings, FindsThisProgramOnTheListOrNot) {
  set(1, L"");
  EXPECT_EQ(system->getControlledFolderAccessState(), 2);
  const String program = system->uriToLocalPath(system->getExecutableURI(), false);
  set(1, toStdWString(program->toUpperCase()));
  EXPECT_EQ(system->getControlledFolderAccessState(), 1);
  EXPECT_EQ(test::text(system->getControlledFolderAccessText()),
            "Controlled Folder Access is activated, but the program is on exceptionlist");
  set(0, L"");
  EXPECT_EQ(system->getControlledFolderAccessState(), 0);
}

}  // namespace
}  // namespace zorp::win32
