#pragma once

#include <windows.h>

#include "zorp/CObject.h"
#include "zorp/win32/IWin32Icon.h"

namespace zorp::win32 {

/// An icon handle behind IIcon.
class CIcon : public CObject, public virtual IWin32Icon {
 public:
  CIcon(HICON handle, bool ownsHandle);
  ~CIcon() override;
  /// One that owns the handle.
  static P<CIcon> create(HICON handle);

  /// The colour bitmap's size, or the mask's width and half its height for a monochrome icon.
  Size getSize() override;
  void setOwnsHandle(bool owns) override;
  bool ownsHandle() override;
  HICON getHandle() override;

 private:
  const HICON handle_;
  bool ownsHandle_;
};

}  // namespace zorp::win32
