#pragma once

#include "zorp/IBase.h"

namespace zorp {

/// Told on the work loop's thread each time its message queue has drained, with the system mutex held.
class IWorkLoopListener : public virtual IBase {
 public:
  virtual void onWorkLoopIdle() = 0;
};

}  // namespace zorp
