#pragma once

#include "zorp/IBase.h"

namespace zorp {

/// One piece of work that another thread queues for the work loop's thread.
class IAction : public virtual IBase {
 public:
  virtual void run() = 0;
};

}  // namespace zorp
