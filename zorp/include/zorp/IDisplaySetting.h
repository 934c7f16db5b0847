#pragma once

#include <cstdint>

#include "zorp/IBase.h"
#include "zorp/geometry.h"

namespace zorp {

/// One mode of a display adapter.
class IDisplaySetting : public virtual IBase {
 public:
  virtual Size getResolution() const = 0;
  /// The place of the display on the desktop.
  virtual Point getPosition() const = 0;
  /// In hertz.
  virtual int32_t getFrequency() const = 0;
  virtual int32_t getBitsPerPixel() const = 0;
  virtual int32_t getLogPixels() const = 0;
};

}  // namespace zorp
