#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>

#include "zorp/CObject.h"
#include "zorp/ISignal.h"
#include "zorp/IThreadManager.h"
#include "zorp/win32/resources.h"

namespace zorp {
class CThreadLocalStorageManager;
}

namespace zorp::win32 {

/// The thread services of Windows. The main thread is worked out at the first question, as the oldest thread of the
/// process that is running then, and remembered; while the system cannot tell, every question asks again.
class CThreadManager : public CObject, public virtual IThreadManager {
 public:
  P<IThread> createThread(const ThreadCallback& callback) override;
  void yield(bool longer) override;
  void sleep(int32_t millis) override;
  int64_t getCurrentThreadId() override;
  bool isMainThread() override;

  /// The id of the process's oldest running thread, or 0 when the system cannot tell.
  static DWORD findOldestThread();

 private:
  std::atomic<DWORD> mainThreadId_ = 0;
};

/// Runs one callback on a Windows thread of its own. The running thread holds a reference to the object, so the
/// object outlives it.
class CThreadImpl : public CObject, public virtual IThread {
 public:
  explicit CThreadImpl(const ThreadCallback& callback);
  ~CThreadImpl() override;

  bool join(int32_t timeoutMillis) override;
  void setPriority(int32_t level) override;
  int64_t getId() override;

  /// The Windows priority of a level of IThread::setPriority().
  static int priorityOfLevel(int32_t level);

 private:
  static unsigned __stdcall run(void* self);

  P<CThreadLocalStorageManager> threadStorage_;
  P<ISignal> finished_;
  UniqueHandle handle_;
  unsigned id_ = 0;
  ThreadCallback callback_;
};

}  // namespace zorp::win32
