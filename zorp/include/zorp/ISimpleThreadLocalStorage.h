#pragma once

#include "zorp/IBase.h"

namespace zorp {

/// One slot of the operating system's thread-local storage: a pointer for each thread.
class ISimpleThreadLocalStorage : public virtual IBase {
 public:
  virtual void setValue(void* value) = 0;
  /// Null on a thread that never set one.
  virtual void* getValue() = 0;
};

}  // namespace zorp
