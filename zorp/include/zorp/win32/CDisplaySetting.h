#pragma once

#include <windows.h>

#include <cstdint>

#include "zorp/CObject.h"
#include "zorp/IDisplaySetting.h"

namespace zorp::win32 {

/// One display mode, copied from the record as it stands, whatever its dmFields say.
class CDisplaySetting : public CObject, public virtual IDisplaySetting {
 public:
  explicit CDisplaySetting(const DEVMODEW& mode);

  Size getResolution() const override { return {width_, height_}; }
  Point getPosition() const override { return {x_, y_}; }
  int32_t getFrequency() const override { return frequency_; }
  int32_t getBitsPerPixel() const override { return bitsPerPixel_; }
  int32_t getLogPixels() const override { return logPixels_; }

 private:
  int32_t width_;
  int32_t height_;
  int32_t x_;
  int32_t y_;
  int32_t frequency_;
  int32_t bitsPerPixel_;
  int32_t logPixels_;
};

}  // namespace zorp::win32
