#pragma once

#include <windows.h>

#include "zorp/IIcon.h"

namespace zorp::win32 {

/// What only a Windows icon tells: its handle.
class IWin32Icon : public virtual IIcon {
 public:
  /// Whether the icon destroys the handle when it goes.
  virtual void setOwnsHandle(bool owns) = 0;
  virtual bool ownsHandle() = 0;
  virtual HICON getHandle() = 0;
};

}  // namespace zorp::win32
