#include <gtest/gtest.h>

#include <string>

#include "zorp/win32/systemRules.h"

namespace zorp::win32 {
namespace {

TEST(WindowsVersionTests, PassFromTheirVersionOnInTheirPlatformFamily) {
  const VersionFloor* const floors[] = {&kWin98OrWin2000, &kWinMEOrWin2000, &kWin2000, &kWinXP,
                                        &kVista,          &kWin7,           &kWin8};
  constexpr uint32_t kNT = VER_PLATFORM_WIN32_NT, k9x = VER_PLATFORM_WIN32_WINDOWS;
  // One column per floor above, then the XP family test.
  const struct {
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
