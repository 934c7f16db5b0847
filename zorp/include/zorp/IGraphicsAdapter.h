#pragma once

#include <cstdint>

#include "zorp/IBase.h"
#include "zorp/String.h"
#include "zorp/geometry.h"

namespace zorp {

/// A video controller as the system's management service describes it. A property that could not be read gives the
/// empty text, -1 (memory, error code) or 0 (the current mode).
class IGraphicsAdapter : public virtual IBase {
 public:
  virtual String getDeviceId() const = 0;
  virtual String getName() const = 0;
  virtual String getInstalledDisplayDrivers() const = 0;
  virtual String getDriverVersion() const = 0;
  /// In bytes.
  virtual int64_t getAdapterRAM() const = 0;
  virtual int32_t getConfigManagerErrorCode() const = 0;
  virtual Size getCurrentResolution() const = 0;
  virtual int32_t getCurrentBitsPerPixel() const = 0;
  virtual int32_t getCurrentRefreshRate() const = 0;
};

}  // namespace zorp
