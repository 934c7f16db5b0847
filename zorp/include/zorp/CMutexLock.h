#pragma once

#include <utility>

#include "zorp/IMutexFactory.h"

namespace zorp {

/// Holds a mutex, and a reference to it, for the length of a block.
class CMutexLock {
 public:
  explicit CMutexLock(P<IMutex> mutex) : mutex_(std::move(mutex)) { mutex_->lock(); }
  ~CMutexLock() { mutex_->unlock(); }

  CMutexLock(const CMutexLock&) = delete;
  CMutexLock& operator=(const CMutexLock&) = delete;

 private:
  const P<IMutex> mutex_;
};

}  // namespace zorp
