#pragma once

#include "zorp/IMutex.h"
#include "zorp/P.h"

namespace zorp {

/// The counterpart of CMutexLock: lets go of a mutex that the calling thread holds for the length of a block, and
/// takes it again at the block's end, also when an exception leaves it.
class CMutexUnlock {
 public:
  explicit CMutexUnlock(const P<IMutex>& mutex) : mutex_(mutex) { mutex_->unlock(); }
  ~CMutexUnlock() { mutex_->lock(); }

  CMutexUnlock(const CMutexUnlock&) = delete;
  CMutexUnlock& operator=(const CMutexUnlock&) = delete;

 private:
  const P<IMutex> mutex_;
};

}  // namespace zorp
