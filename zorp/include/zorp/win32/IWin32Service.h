#pragma once

#include <cstdint>

#include "zorp/IBase.h"

namespace zorp::win32 {

/// One Windows service, controlled through the service control manager. Nothing throws: failures give false or 0,
/// and getLastError() tells the Windows error code.
class IWin32Service : public virtual IBase {
 public:
  /// True when the service runs at the end. A paused service is stopped and started again.
  virtual bool Start() = 0;
  /// True when the service, and first its active dependents, are stopped at the end.
  virtual bool Stop() = 0;
  /// The SERVICE_ state (1 stopped ... 7 paused), or 0 when none could be had. With `wait` it waits until the state
  /// is stable (stopped, running or paused) or the time-out, at least 1000 ms, has passed.
  virtual int32_t getState(bool wait, int32_t timeoutMillis) = 0;
  /// 0 unknown, 1 yes, 2 no. A paused service counts as running.
  virtual int32_t isRunning() = 0;
  /// 0 unknown, 1 yes, 2 no.
  virtual int32_t isStopped() = 0;
  /// The Windows error code of the last failure: 6 for an invalid handle, 1053 when a wait ran out, 1056 when Start()
  /// found the service neither stopped nor running.
  virtual int32_t getLastError() = 0;
};

}  // namespace zorp::win32
