#pragma once

#include <cstdint>

#include "zorp/IBase.h"
#include "zorp/P.h"
#include "zorp/PFrail.h"

namespace zorp {

/// The work of a thread: `function(context)`. When `owner` is strong, the thread object keeps a reference to it for
/// its whole life.
struct ThreadCallback {
  PFrail<IBase> owner;
  void (*function)(void* context) = nullptr;
  void* context = nullptr;
};

/// A running or finished thread. Any thread may call.
class IThread : public virtual IBase {
 public:
  /// Waits until the thread has finished its work and its clean-up: with 0 without limit, giving whether it did;
  /// with any other value (-1 is also without limit) at most that many milliseconds, after which it throws CError
  /// "timeout for thread join reached".
  virtual bool join(int32_t timeoutMillis) = 0;
  /// 0 idle, 1 lowest, 2 below normal, 3 normal, 4 above normal, 5 highest, 6 time critical; any other level is
  /// normal. Throws CError when the system refuses.
  virtual void setPriority(int32_t level) = 0;
  virtual int64_t getId() = 0;
};

/// The thread services. No operation takes a lock; any thread may call.
class IThreadManager : public virtual IBase {
 public:
  /// Starts a thread that runs `callback` with no lock held; it is running when this returns. A function that
  /// throws ends the thread's work as a return would.
  virtual P<IThread> createThread(const ThreadCallback& callback) = 0;
  /// Sleeps for 1 millisecond when `longer`, else gives up the rest of the time slice; both wake for queued calls.
  virtual void yield(bool longer) = 0;
  virtual void sleep(int32_t millis) = 0;
  /// The calling thread's system id.
  virtual int64_t getCurrentThreadId() = 0;
  /// Whether the calling thread is the oldest thread of the process that was running when this was first asked.
  virtual bool isMainThread() = 0;
};

/// The process-wide thread manager.
const P<IThreadManager>& getThreadManager();

}  // namespace zorp
