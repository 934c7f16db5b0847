#pragma once

#include "zorp/IBase.h"

namespace zorp {

/// Told that an object is being destroyed. The object may no longer be used once the call returns.
class IObjectDestructListener : public virtual IBase {
 public:
  virtual void onObjectDestruct(IBase* object) = 0;
};

}  // namespace zorp
