#pragma once

#include <windows.h>

#include <functional>

#include "zorp/CObject.h"
#include "zorp/IArray.h"
#include "zorp/IDisplayInformation.h"

namespace zorp::win32 {

/// The two Windows calls that describe a display adapter, replaceable so that adapters can be made up.
struct DisplayQueries {
  std::function<BOOL(const wchar_t* device, DWORD index, DISPLAY_DEVICEW* record, DWORD flags)> enumDevices =
      ::EnumDisplayDevicesW;
  std::function<BOOL(const wchar_t* device, DWORD mode, DEVMODEW* record)> enumSettings = ::EnumDisplaySettingsW;
};

/// One display adapter attached to the desktop, with its current mode and every mode it offers, read when the object
/// is made.
class CDisplayInformation : public CObject, public virtual IDisplayInformation {
 public:
  /// `adapter` is the record that EnumDisplayDevicesW gave for the adapter.
  explicit CDisplayInformation(const DISPLAY_DEVICEW& adapter, const DisplayQueries& queries = {});

  String getName() const override { return name_; }
  Rect getBounds() const override;
  P<IDisplaySetting> getCurrentSetting() const override { return currentSetting_; }
  P<IArray> getSettings() const override { return settings_; }

 private:
  String name_;
  P<IDisplaySetting> currentSetting_;
  P<IArray> settings_;
};

}  // namespace zorp::win32
