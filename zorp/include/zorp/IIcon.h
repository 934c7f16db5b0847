#pragma once

#include "zorp/IBase.h"
#include "zorp/geometry.h"

namespace zorp {

/// An icon image.
class IIcon : public virtual IBase {
 public:
  /// In pixels; {0, 0} when the system cannot tell.
  virtual Size getSize() = 0;
};

}  // namespace zorp
