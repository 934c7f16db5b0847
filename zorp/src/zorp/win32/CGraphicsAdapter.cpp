/*
 * Copies the properties of a WMI object into plain fields once, in the constructor, so nothing is
 * read from WMI afterwards. Without an object the constructor stops early and the strings stay
 * empty. Each number has its own fallback for a failed read.
 */
#include "zorp/win32/CGraphicsAdapter.h"

#include "zorp/win32/wmiProperties.h"

namespace zorp::win32 {
namespace {

constexpr int64_t kTwoToThe32 = int64_t{1} << 32;

/// A number, or `fallback` when it cannot be read.
int32_t readInt(IWbemClassObject* object, const char* name, int32_t fallback) {
  int32_t value;
  return SUCCEEDED(getWmiIntProperty(object, String(name), &value)) ? value : fallback;
}

}  // namespace

CGraphicsAdapter::CGraphicsAdapter(IWbemClassObject* object)
    : deviceId_(String::getEmpty()),
      name_(String::getEmpty()),
      installedDisplayDrivers_(String::getEmpty()),
      driverVersion_(String::getEmpty()) {
  if (!object) return;
  getWmiStringProperty(object, String("DeviceID"), &deviceId_);
  getWmiStringProperty(object, String("Name"), &name_);
  getWmiStringProperty(object, String("InstalledDisplayDrivers"), &installedDisplayDrivers_);
  getWmiStringProperty(object, String("DriverVersion"), &driverVersion_);

  int64_t memory;
  // For example, 3 GiB arriving as -1073741824 becomes -1073741824 + 4294967296 = 3221225472. A
  // value that was read ends up at zero or more, which leaves -1 free to mean unreadable.
  if (SUCCEEDED(getWmiInt64Property(object, String("AdapterRAM"), &memory))) {
    // The property is 32 bits wide, so 2 GiB and more may come as a negative number.
    while (memory < 0) memory += kTwoToThe32;
    adapterRAM_ = memory;
  } else {
    adapterRAM_ = -1;
  }
  // Zero is the WMI code for a working device, so a failed read must not fall back to it.
  configManagerErrorCode_ = readInt(object, "ConfigManagerErrorCode", -1);
  currentBitsPerPixel_ = readInt(object, "CurrentBitsPerPixel", 0);
  currentRefreshRate_ = readInt(object, "CurrentRefreshRate", 0);
  currentResolution_.width = readInt(object, "CurrentHorizontalResolution", 0);
  currentResolution_.height = readInt(object, "CurrentVerticalResolution", 0);
}

}  // namespace zorp::win32
