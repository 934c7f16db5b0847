#pragma once

#include <cstdint>

#include "zorp/IBase.h"

namespace zorp {

/// A slot that holds, for each thread, an integer and an object. A thread reads only what it stored itself.
class IThreadLocalStorage : public virtual IBase {
 public:
  virtual void setValue(int32_t value) = 0;
  /// 0 on a thread that never set one.
  virtual int32_t getValue() = 0;
  /// The slot keeps its own reference to `object`, null allowed, and drops the one to the object it held.
  virtual void setObject(IBase* object) = 0;
  /// Null on a thread that never set one. Borrowed: valid until this thread sets another.
  virtual IBase* getObject() = 0;
};

}  // namespace zorp
