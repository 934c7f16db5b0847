/*
 * Checks how a display adapter's name, modes and bounds are read. Most tests hand the display
 * object a set of query functions that answer from records built here, in place of the Windows
 * calls, so names, modes and failures can be chosen freely. The last test uses the real calls and
 * compares the object with what Windows reports directly.
 */
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "support/text.h"
#include "zorp/IArray.h"
#include "zorp/win32/CDisplayInformation.h"
#include "zorp/win32/CDisplaySetting.h"

namespace zorp::win32 {
namespace {

using test::text;

// Fields not set here stay zero. The position may be negative, as for a monitor to the left of the
// primary one. The defaults let a test spell out only the values it checks.
DEVMODEW mode(DWORD width, DWORD height, LONG x = 0, LONG y = 0, DWORD frequency = 60, DWORD bits = 32) {
  DEVMODEW record{};
  record.dmSize = sizeof(record);
  record.dmPelsWidth = width;
  record.dmPelsHeight = height;
  record.dmPosition.x = x;
  record.dmPosition.y = y;
  record.dmDisplayFrequency = frequency;
  record.dmBitsPerPel = bits;
  record.dmLogPixels = 96;
  return record;
}

// Both texts are copied without a length check, so they must fit the fixed arrays of the record:
// 32 and 128 characters, with the closing null.
DISPLAY_DEVICEW device(const wchar_t* name, const wchar_t* description) {
  DISPLAY_DEVICEW record{};
  record.cb = sizeof(record);
  wcscpy(record.DeviceName, name);
  wcscpy(record.DeviceString, description);
  return record;
}

/// An adapter with the given monitor (or none), its modes and its current mode (or none).
struct FakeAdapter {
  const wchar_t* monitor = nullptr;
  std::vector<DEVMODEW> modes;
  // Points to a record owned by the test, which must live as long as the queries are used.
  const DEVMODEW* current = nullptr;

  // The functions keep a pointer to this adapter and read its fields when called. It must
  // therefore stay in place while the display object may still ask, which is why the tests declare
  // it before the display.
  DisplayQueries queries() const {
    DisplayQueries result;
    result.enumDevices = [this](const wchar_t* name, DWORD index, DISPLAY_DEVICEW* record, DWORD) -> BOOL {
      // Knows one monitor, at index 0 of the first display. FALSE for index 1 ends an enumeration,
      // as with the Windows call.
      if (!monitor || index != 0 || std::wcscmp(name, L"\\\\.\\DISPLAY1") != 0) return FALSE;
      *record = device(L"\\\\.\\DISPLAY1\\Monitor0", monitor);
      return TRUE;
    };
    result.enumSettings = [this](const wchar_t*, DWORD index, DEVMODEW* record) -> BOOL {
      // Has to come before the range check: the constant is the largest DWORD, so it would
      // otherwise count as an index past the last mode and the current mode could not be read.
      if (index == ENUM_CURRENT_SETTINGS) {
        if (current) *record = *current;
        return current != nullptr;
      }
      if (index >= modes.size()) return FALSE;
      *record = modes[index];
      return TRUE;
    };
    return result;
  }
};

// Blanks around either text are dropped, and the adapter's own description serves only where no
// monitor answers.
TEST(DisplayInformation, IsNamedByItsMonitorOrElseByItself) {
  const struct {
    const wchar_t* monitor;
    const char* expected;
  } cases[] = {
      {L"  Wide Monitor ", "Wide Monitor"},
      {nullptr, "Graphics Adapter"},
  };
  for (const auto& c : cases) {
    FakeAdapter fake;
    fake.monitor = c.monitor;
    const P<CDisplayInformation> display =
        makeObject<CDisplayInformation>(device(L"\\\\.\\DISPLAY1", L" Graphics Adapter  "), fake.queries());
    EXPECT_EQ(text(display->getName()), c.expected);
  }
}

// The mode 1920 x 1080 is listed twice on purpose: duplicates must be neither merged nor sorted
// away.
TEST(DisplayInformation, KeepsEveryModeInTheSystemsOrderAndTheCurrentBounds) {
  FakeAdapter fake;
  const DEVMODEW current = mode(1920, 1080, -1920, 0, 144, 32);
  fake.modes = {mode(640, 480), mode(1920, 1080), mode(1920, 1080), mode(800, 600, 0, 0, 75, 16)};
  fake.current = &current;
  const P<CDisplayInformation> display =
      makeObject<CDisplayInformation>(device(L"\\\\.\\DISPLAY1", L"Adapter"), fake.queries());

  // A rectangle is position and size, not two corners: the third number is the width 1920, while
  // the right edge lies at 0.
  EXPECT_EQ(display->getBounds(), (Rect{-1920, 0, 1920, 1080}));
  EXPECT_EQ(display->getCurrentSetting()->getFrequency(), 144);
  const P<IArray> settings = display->getSettings();
  ASSERT_EQ(settings->getCount(), 4);
  std::vector<Size> sizes;
  for (int32_t i = 0; i < settings->getCount(); ++i) {
    sizes.push_back(dynamic_cast<IDisplaySetting*>(settings->get(i))->getResolution());
  }
  EXPECT_EQ(sizes, (std::vector<Size>{{640, 480}, {1920, 1080}, {1920, 1080}, {800, 600}}));
  // This mode differs from the helper's defaults in frequency and depth, so the values must come
  // from its own record.
  auto* const last = dynamic_cast<IDisplaySetting*>(settings->get(3));
  EXPECT_EQ(last->getFrequency(), 75);
  EXPECT_EQ(last->getBitsPerPixel(), 16);
  EXPECT_EQ(last->getLogPixels(), 96);
}

// The list holds a mode, yet it must not stand in for the missing current one. The current setting
// is still an object, with zeros in it, so callers need not expect null.
TEST(DisplayInformation, AnUnreadableCurrentModeGivesZeroBounds) {
  FakeAdapter fake;
  fake.modes = {mode(640, 480)};
  const P<CDisplayInformation> display =
      makeObject<CDisplayInformation>(device(L"\\\\.\\DISPLAY1", L"Adapter"), fake.queries());
  EXPECT_EQ(display->getBounds(), (Rect{0, 0, 0, 0}));
  ASSERT_NE(display->getCurrentSetting(), nullptr);
  EXPECT_EQ(display->getCurrentSetting()->getBitsPerPixel(), 0);
}

// The outcome depends on the machine: where no adapter is attached to the desktop, the loop checks
// nothing and the test passes.
TEST(DisplayInformation, DescribesTheAdaptersOfThisMachine) {
  DISPLAY_DEVICEW adapter{};
  adapter.cb = sizeof(adapter);
  for (DWORD i = 0; EnumDisplayDevicesW(nullptr, i, &adapter, 0); ++i) {
    if (!(adapter.StateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP)) continue;
    const P<CDisplayInformation> display = makeObject<CDisplayInformation>(adapter);
    EXPECT_FALSE(display->getName()->isEmpty());
    DEVMODEW mode{};
    mode.dmSize = sizeof(mode);
    // Serves as index and count at once: the first index that fails equals the number of modes.
    int32_t modes = 0;
    while (EnumDisplaySettingsW(adapter.DeviceName, static_cast<DWORD>(modes), &mode)) ++modes;
    EXPECT_EQ(display->getSettings()->getCount(), modes);
    if (EnumDisplaySettingsW(adapter.DeviceName, ENUM_CURRENT_SETTINGS, &mode)) {
      EXPECT_EQ(display->getBounds(),
                (Rect{mode.dmPosition.x, mode.dmPosition.y, static_cast<int32_t>(mode.dmPelsWidth),
                      static_cast<int32_t>(mode.dmPelsHeight)}));
    }
  }
}

}  // namespace
}  // namespace zorp::win32
