#pragma once

#include <windows.h>
#include <winsvc.h>

#include <cstdint>
#include <memory>

#include "zorp/CObject.h"
#include "zorp/String.h"
#include "zorp/win32/IWin32Service.h"

namespace zorp::win32 {

/// The calls that control services, the clock and the sleep, replaceable so that services, dependents and time-outs
/// can be made up. The default ones are Windows'.
class ServiceCalls {
 public:
  virtual ~ServiceCalls() = default;
  virtual SC_HANDLE openManager(DWORD access);
  virtual SC_HANDLE openService(SC_HANDLE manager, const wchar_t* name, DWORD access);
  virtual void closeHandle(SC_HANDLE handle);
  virtual BOOL queryStatus(SC_HANDLE service, SERVICE_STATUS_PROCESS* status);
  virtual BOOL start(SC_HANDLE service);
  virtual BOOL control(SC_HANDLE service, DWORD code, SERVICE_STATUS* status);
  virtual BOOL enumDependents(SC_HANDLE service, DWORD state, ENUM_SERVICE_STATUSW* buffer, DWORD size, DWORD* needed,
                              DWORD* count);
  virtual DWORD lastError();
  virtual uint64_t tickCount();
  virtual void sleep(DWORD millis);
  virtual void debugOutput(const wchar_t* line);

  static const std::shared_ptr<ServiceCalls>& windows();
};

/// A service named at construction. Start() and Stop() open their handles for the call; one object serves one thread
/// at a time. Each outcome writes one line to the debugger output. Waits sleep on the calling thread: up to 30 s for
/// each wait of Start() and Stop(), and up to 30 s more for the dependents.
class CService : public CObject, public virtual IWin32Service {
 public:
  explicit CService(const String& name, std::shared_ptr<ServiceCalls> calls = ServiceCalls::windows());
  ~CService() override;

  bool Start() override;
  bool Stop() override;
  int32_t getState(bool wait, int32_t timeoutMillis) override;
  int32_t isRunning() override;
  int32_t isStopped() override;
  int32_t getLastError() override { return static_cast<int32_t>(lastError_); }

  /// The state of an open service; with `noWait` clear it waits for a stable one until the time-out, at least
  /// 1000 ms. 0 when the handle is invalid or the status cannot be read.
  int32_t GetRealServiceState(SC_HANDLE service, bool noWait, int32_t timeoutMillis);

  /// How long to sleep between two status queries for a wait hint.
  static DWORD pollInterval(DWORD waitHintMillis);

 private:
  bool openHandles();
  void closeHandles();
  bool stopDependentServices();
  /// After a failed call on the service: keeps its error, writes `line` with it and closes the handles.
  bool failCall(const char* line);
  /// Waits for `wanted` after a start or stop, closes the handles and writes the line of the outcome.
  bool awaitState(int32_t wanted, const char* successLine, const char* timeoutLine);
  void debugLine(const char* format, int64_t number = 0);

  String name_;
  DWORD lastError_ = 0;
  SC_HANDLE manager_ = nullptr;
  SC_HANDLE service_ = nullptr;
  std::shared_ptr<ServiceCalls> calls_;
};

}  // namespace zorp::win32
