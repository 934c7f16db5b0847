#pragma once

#include <windows.h>
#include <wbemidl.h>

#include <cstdint>

#include "zorp/CObject.h"
#include "zorp/IGraphicsAdapter.h"

namespace zorp::win32 {

/// A video controller, read from its management object when the object is made.
class CGraphicsAdapter : public CObject, public virtual IGraphicsAdapter {
 public:
  /// Reads the properties of a Win32_VideoController object; null gives an adapter of defaults only.
  explicit CGraphicsAdapter(IWbemClassObject* object);

  String getDeviceId() const override { return deviceId_; }
  String getName() const override { return name_; }
  String getInstalledDisplayDrivers() const override { return installedDisplayDrivers_; }
  String getDriverVersion() const override { return driverVersion_; }
  int64_t getAdapterRAM() const override { return adapterRAM_; }
  int32_t getConfigManagerErrorCode() const override { return configManagerErrorCode_; }
  Size getCurrentResolution() const override { return currentResolution_; }
  int32_t getCurrentBitsPerPixel() const override { return currentBitsPerPixel_; }
  int32_t getCurrentRefreshRate() const override { return currentRefreshRate_; }

 private:
  String deviceId_;
  String name_;
  String installedDisplayDrivers_;
  String driverVersion_;
  int64_t adapterRAM_ = -1;
  int32_t configManagerErrorCode_ = -1;
  Size currentResolution_;
  int32_t currentBitsPerPixel_ = -1;
  int32_t currentRefreshRate_ = -1;
};

}  // namespace zorp::win32
