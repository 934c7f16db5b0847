#pragma once

#include <cstdint>

#include "zorp/IBase.h"

namespace zorp {

/// A lock that the thread which holds it may take again; every lock() and successful tryLock() needs its own
/// unlock(). Prefer CMutexLock to calling these.
class IMutex : public virtual IBase {
 public:
  /// Waits until the calling thread holds the mutex. A global mutex throws CException when the wait fails.
  virtual void lock() = 0;
  virtual void unlock() = 0;
  /// True when the calling thread now holds the mutex; never throws. A global mutex waits up to the time-out, an
  /// in-process one tries once and ignores it.
  virtual bool tryLock(int32_t timeoutMillis) = 0;
};

}  // namespace zorp
