#include "zorp/win32/CThreadManager.h"

#include <process.h>
#include <tlhelp32.h>

#include <iterator>

#include "zorp/CError.h"
#include "zorp/CThreadLocalStorageManager.h"
#include "zorp/IMutexFactory.h"
#include "zorp/win32/systemError.h"

namespace zorp::win32 {

P<IThread> CThreadManager::createThread(const ThreadCallback& callback) { return makeObject<CThreadImpl>(callback); }

void CThreadManager::yield(bool longer) { ::SleepEx(longer ? 1 : 0, TRUE); }

void CThreadManager::sleep(int32_t millis) { ::SleepEx(static_cast<DWORD>(millis), FALSE); }

int64_t CThreadManager::getCurrentThreadId() { return static_cast<int64_t>(::GetCurrentThreadId()); }

bool CThreadManager::isMainThread() {
  // Two threads may work it out at once; both find the same thread.
  if (mainThreadId_.load() == 0) mainThreadId_.store(findOldestThread());
  const DWORD mainId = mainThreadId_.load();
  return mainId != 0 && getThreadManager()->getCurrentThreadId() == static_cast<int64_t>(mainId);
}

DWORD CThreadManager::findOldestThread() {
  const UniqueHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
  if (!snapshot) return 0;
  const DWORD process = ::GetCurrentProcessId();
  DWORD oldest = 0;
  uint64_t oldestStart = 0;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = ::Thread32First(snapshot.get(), &entry); more; more = ::Thread32Next(snapshot.get(), &entry)) {
    if (entry.th32OwnerProcessID != process) continue;
    const UniqueHandle thread(::OpenThread(THREAD_QUERY_INFORMATION, FALSE, entry.th32ThreadID));
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!thread || !::GetThreadTimes(thread.get(), &created, &exited, &kernel, &user)) continue;
    const uint64_t start = (static_cast<uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
    if (start == 0) continue;
    if (oldest == 0 || start < oldestStart) {
      oldest = entry.th32ThreadID;
      oldestStart = start;
    }
  }
  return oldest;
}

CThreadImpl::CThreadImpl(const ThreadCallback& callback) : finished_(getSignalFactory()->createSignal()) {
  getLibraryMutex();  // a thread must not be the first to make it
  callback_ = callback;
  threadStorage_ = CThreadLocalStorageManager::getInstance();
  addRef();  // the running thread's reference, dropped as its last step
  ::SetLastError(0);
  handle_.reset(reinterpret_cast<HANDLE>(::_beginthreadex(nullptr, 0, &CThreadImpl::run, this, 0, &id_)));
  if (!handle_) {
    const DWORD code = ::GetLastError();
    release();  // the thread never ran
    if (code != 0) raiseSystemError(code, "Error creating thread (%ERRORDESC%).");
    throw CError("Error creating thread.");
  }
}

CThreadImpl::~CThreadImpl() = default;

unsigned __stdcall CThreadImpl::run(void* self) {
  auto* const thread = static_cast<CThreadImpl*>(self);
  try {
    thread->callback_.function(thread->callback_.context);
  } catch (...) {
    // Nothing may leave a thread procedure; the thread has finished its work either way.
  }
  try {
    thread->threadStorage_->removeThread(CThreadLocalStorageManager::kCallingThread);
  } catch (...) {
  }
  thread->finished_->set();
  thread->release();
  return 0;
}

bool CThreadImpl::join(int32_t timeoutMillis) {
  if (timeoutMillis == 0) return finished_->wait(-1);
  if (!finished_->wait(timeoutMillis)) throw CError("timeout for thread join reached");
  return true;
}

int CThreadImpl::priorityOfLevel(int32_t level) {
  static constexpr int kPriorities[] = {
      THREAD_PRIORITY_IDLE,         THREAD_PRIORITY_LOWEST,  THREAD_PRIORITY_BELOW_NORMAL,  THREAD_PRIORITY_NORMAL,
      THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST, THREAD_PRIORITY_TIME_CRITICAL,
  };
  if (level < 0 || level >= static_cast<int32_t>(std::size(kPriorities))) return THREAD_PRIORITY_NORMAL;
  return kPriorities[level];
}

void CThreadImpl::setPriority(int32_t level) {
  if (!::SetThreadPriority(handle_.get(), priorityOfLevel(level))) throw CError("Error setting thread priority");
}

int64_t CThreadImpl::getId() { return static_cast<int64_t>(id_); }

}  // namespace zorp::win32
