/*
 * Tests the rules behind questions about the Windows version, the execution state, touch input and
 * the versions of system libraries. The first three tests feed fixed numbers to constants and free
 * functions and so do not depend on the machine. The last two ask a CSystem about the running
 * Windows, where results vary, and therefore mostly compare answers with each other or with
 * WindowsVersion::current().
 */
#include <gtest/gtest.h>

#include <string>

#include "zorp/castTo.h"
#include "zorp/win32/CSystem.h"
#include "zorp/win32/systemRules.h"

namespace zorp::win32 {
namespace {

TEST(WindowsVersionTests, PassFromTheirVersionOnInTheirPlatformFamily) {
  // The order here gives the order of the columns in the expected texts. A new floor needs a new
  // column in every case, placed before the XP family's.
  const VersionFloor* const floors[] = {&kWin98OrWin2000, &kWinMEOrWin2000, &kWin2000, &kWinXP,
                                        &kVista,          &kWin7,           &kWin8};
  constexpr uint32_t kNT = VER_PLATFORM_WIN32_NT, k9x = VER_PLATFORM_WIN32_WINDOWS;
  // One column per floor above, then the XP family test.
  const struct {
    // Version 5.1 on NT gives "YYYY---Y": it meets the first four floors and belongs to the XP
    // family, as does 5.2. On the 9x platform the same 5.1 meets only the first two floors, so the
    // platform must be considered along with the numbers.
    WindowsVersion version;
    const char* expected;
  } cases[] = {
      {{4, 0, kNT}, "--------"}, {{5, 0, kNT}, "YYY-----"},  {{5, 1, kNT}, "YYYY---Y"},  {{5, 2, kNT}, "YYYY---Y"},
      {{6, 0, kNT}, "YYYYY---"}, {{6, 1, kNT}, "YYYYYY--"},  {{6, 2, kNT}, "YYYYYYY-"},  {{10, 0, kNT}, "YYYYYYY-"},
      {{4, 0, k9x}, "--------"}, {{4, 10, k9x}, "Y-------"}, {{4, 90, k9x}, "YY------"}, {{5, 1, k9x}, "YY------"},
  };
  for (const auto& c : cases) {
    std::string answers;
    for (const VersionFloor* floor : floors) answers += floor->isMetBy(c.version) ? 'Y' : '-';
    answers += isXPFamily(c.version) ? 'Y' : '-';
    EXPECT_EQ(answers, c.expected) << c.version.major << "." << c.version.minor << " on " << c.version.platform;
  }
}

TEST(ExecutionState, MapsTheLibraryFlagsAndIgnoresTheRest) {
  // The library's flags are not the Windows values: 8 becomes ES_SYSTEM_REQUIRED, which is 1 in
  // Windows, while the library's own 1 maps to nothing. Passing flags through unchanged would
  // therefore request the wrong state.
  const struct {
    int flags;
    EXECUTION_STATE expected;
  } cases[] = {
      {2 | 4, ES_CONTINUOUS | ES_DISPLAY_REQUIRED},
      {8, ES_SYSTEM_REQUIRED},
      {2 | 4 | 8, ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED},
      {1, 0},
      {0x10 | 0x100 | 1, 0},
      {0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(toExecutionState(c.flags), c.expected) << c.flags;
}

TEST(TouchInput, NeedsTheReadyBitAndThenMultiInputOrAnIntegratedScreen) {
  // 0x80 is the ready bit, 0x40 multi-input and 0x01 the integrated screen. Neither ready alone
  // nor the other bits without ready suffice, and 0x02 does not count as a screen.
  const struct {
    int digitizer;
    bool expected;
  } cases[] = {
      {0x80 | 0x01, true}, {0x80 | 0x40, true}, {0x80 | 0x40 | 0x01, true}, {0x80, false},
      {0x01, false},       {0x40, false},       {0x80 | 0x02, false},       {0, false},
  };
  for (const auto& c : cases) EXPECT_EQ(touchEnabledFrom(c.digitizer), c.expected) << c.digitizer;
}

}  // namespace
}  // namespace zorp::win32

namespace zorp::win32 {
namespace {

TEST(LibraryVersions, PackMajorAndMinorAndCountALibraryWithoutAVersionAsFour) {
  const P<CSystem> system = makeObject<CSystem>();
  // kernel32 has no DllGetVersion; a library that cannot be loaded has no version either.
  EXPECT_EQ(system->getDllVersion("kernel32.dll"), 0);
  EXPECT_EQ(system->getDllVersion("no-such-library.dll"), 0);
  const int32_t shell = system->getDllVersion("shell32.dll");
  const int32_t cached = system->getShell32Version();
  // getDllVersion reports 0 for a missing version, but the cached value replaces it with 4.0. The
  // major number sits in the upper 16 bits, so 4.0 is 4 << 16 = 0x40000.
  EXPECT_EQ(cached, shell == 0 ? 0x40000 : shell);
  EXPECT_EQ(system->getShell32Version(), cached);
  EXPECT_TRUE(system->isShell32VersionAtLeast(cached >> 16, cached & 0xFFFF));
  // The next major version with minor 0 must fail, whatever the minor number of the installed
  // library is.
  EXPECT_FALSE(system->isShell32VersionAtLeast((cached >> 16) + 1, 0));
  // 4.0 is what a library without a version counts as, so these two hold even where none is
  // reported.
  EXPECT_TRUE(system->isComctl32VersionAtLeast(4, 0));
  EXPECT_TRUE(system->isShlwapiVersionAtLeast(4, 0));
}

TEST(VersionTests, AgreeWithTheVersionThatWindowsReportsToThisProcess) {
  const P<CSystem> system = makeObject<CSystem>();
  const WindowsVersion version = WindowsVersion::current();
  EXPECT_EQ(system->isWindowsNT(), version.isNT());
  // Starts from the ISystem base to check that the Win32 interface can be reached from an object
  // known only by its general one.
  EXPECT_EQ(castTo<IWin32System>(static_cast<ISystem*>(system.get()))->isWindowsNT(), isWindowsNT());
  EXPECT_EQ(system->isWin7OrLater(), kWin7.isMetBy(version));
  EXPECT_EQ(system->isWinXP(), isXPFamily(version));
  EXPECT_FALSE(system->isTouchEnabled() && system->isWinXP());
  // Asked twice, the answer comes from the first.
  EXPECT_EQ(system->isProcessDpiAware(), system->isProcessDpiAware());
  const int32_t awareness = system->getProcessDpiAwareness();
  // Windows defines three awareness levels, numbered 0 to 2. Which one applies depends on how the
  // test program runs, so only the range is checked.
  EXPECT_TRUE(awareness >= 0 && awareness <= 2) << awareness;
  EXPECT_TRUE(system->setThreadExecutionState(2));
}

}  // namespace
}  // namespace zorp::win32
