#include "zorp/win32/CDisplaySetting.h"

namespace zorp::win32 {

CDisplaySetting::CDisplaySetting(const DEVMODEW& mode)
    : width_(static_cast<int32_t>(mode.dmPelsWidth)),
      height_(static_cast<int32_t>(mode.dmPelsHeight)),
      x_(mode.dmPosition.x),
      y_(mode.dmPosition.y),
      frequency_(static_cast<int32_t>(mode.dmDisplayFrequency)),
      bitsPerPixel_(static_cast<int32_t>(mode.dmBitsPerPel)),
      logPixels_(mode.dmLogPixels) {}

}  // namespace zorp::win32
