#include "zorp/win32/CMutexFactory.h"

#include <windows.h>

#include "zorp/CException.h"
#include "zorp/win32/WideText.h"
#include "zorp/win32/kernelMutexWait.h"
#include "zorp/win32/resources.h"

namespace zorp::win32 {

class CMutexImpl : public CObject, public virtual IMutex {
 public:
  CMutexImpl() { ::InitializeCriticalSection(&section_); }
  ~CMutexImpl() override { ::DeleteCriticalSection(&section_); }

  void lock() override { ::EnterCriticalSection(&section_); }
  void unlock() override { ::LeaveCriticalSection(&section_); }
  bool tryLock(int32_t) override { return ::TryEnterCriticalSection(&section_) != FALSE; }

 private:
  CRITICAL_SECTION section_;
};

class CGlobalMutexImpl : public CObject, public virtual IMutex {
 public:
  explicit CGlobalMutexImpl(const String& name) : name_(name), handle_(::CreateMutexW(nullptr, FALSE, WideText(name))) {
    if (!handle_) throw CException("Error createing global mutex " + name_, String::getEmpty());
  }

  void lock() override {
    if (!acquire(INFINITE)) throw CException("Error locking global mutex " + name_, String::getEmpty());
  }
  void unlock() override { ::ReleaseMutex(handle_.get()); }
  bool tryLock(int32_t timeoutMillis) override { return acquire(static_cast<DWORD>(timeoutMillis)); }

 private:
  bool acquire(DWORD timeoutMillis) {
    return waitForKernelMutex([&] { return ::WaitForSingleObject(handle_.get(), timeoutMillis); },
                              [&] { ::ReleaseMutex(handle_.get()); });
  }

  const String name_;
  const UniqueHandle handle_;
};

bool waitForKernelMutex(const std::function<DWORD()>& wait, const std::function<void()>& release) {
  DWORD result = wait();
  // Each abandonment needs an owner that ended holding the mutex, so the waits come to an end.
  while (result == WAIT_ABANDONED) {
    release();
    result = wait();
  }
  return result == WAIT_OBJECT_0;
}

P<IMutex> CMutexFactory::createMutex() { return makeObject<CMutexImpl>(); }

P<IMutex> CMutexFactory::createGlobalMutex(const String& name) { return makeObject<CGlobalMutexImpl>(name); }

}  // namespace zorp::win32

namespace zorp {

P<IMutexFactory> createMutexFactory() { return makeObject<win32::CMutexFactory>(); }

const P<IMutexFactory>& getMutexFactory() {
  static const P<IMutexFactory> factory = createMutexFactory();
  return factory;
}

P<IMutex> createMutex() { return getMutexFactory()->createMutex(); }

const P<IMutex>& getLibraryMutex() {
  static const P<IMutex> mutex = createMutex();
  return mutex;
}

}  // namespace zorp
