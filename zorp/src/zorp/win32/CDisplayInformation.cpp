#include "zorp/win32/CDisplayInformation.h"

#include "zorp/CArray.h"
#include "zorp/win32/CDisplaySetting.h"

namespace zorp::win32 {
namespace {

DEVMODEW emptyMode() {
  DEVMODEW mode{};
  mode.dmSize = sizeof(mode);
  return mode;
}

}  // namespace

CDisplayInformation::CDisplayInformation(const DISPLAY_DEVICEW& adapter, const DisplayQueries& queries)
    : settings_(makeObject<CArray>(10)) {
  DISPLAY_DEVICEW monitor{};
  monitor.cb = sizeof(monitor);
  const bool hasMonitor = queries.enumDevices(adapter.DeviceName, 0, &monitor, 0) == TRUE;
  name_ = String(hasMonitor ? monitor.DeviceString : adapter.DeviceString)->trim(' ');

  DEVMODEW mode = emptyMode();
  for (DWORD index = 0; queries.enumSettings(adapter.DeviceName, index, &mode) == TRUE; ++index) {
    settings_->add(makeObject<CDisplaySetting>(mode));
  }

  mode = emptyMode();
  if (queries.enumSettings(adapter.DeviceName, ENUM_CURRENT_SETTINGS, &mode) != TRUE) mode = emptyMode();
  currentSetting_ = makeObject<CDisplaySetting>(mode);
}

Rect CDisplayInformation::getBounds() const {
  const Point position = currentSetting_->getPosition();
  const Size resolution = currentSetting_->getResolution();
  return {position.x, position.y, resolution.width, resolution.height};
}

}  // namespace zorp::win32
