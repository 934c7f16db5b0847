#include "zorp/win32/CService.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "zorp/CStringFormat.h"
#include "zorp/TUniqueResource.h"
#include "zorp/win32/WideText.h"

namespace zorp::win32 {
namespace {

constexpr int32_t kMinimumWaitMillis = 1000;
constexpr int32_t kOperationWaitMillis = 30000;
constexpr DWORD kLongestPollMillis = 10000;

constexpr int32_t kNoState = 0;

bool isStable(DWORD state) { return state == SERVICE_STOPPED || state == SERVICE_RUNNING || state == SERVICE_PAUSED; }

void freeFromProcessHeap(void* memory) { HeapFree(GetProcessHeap(), 0, memory); }
using UniqueHeapMemory = TUniqueResource<void*, freeFromProcessHeap>;

}  // namespace

SC_HANDLE ServiceCalls::openManager(DWORD access) { return OpenSCManagerW(nullptr, nullptr, access); }

SC_HANDLE ServiceCalls::openService(SC_HANDLE manager, const wchar_t* name, DWORD access) {
  return OpenServiceW(manager, name, access);
}

void ServiceCalls::closeHandle(SC_HANDLE handle) { CloseServiceHandle(handle); }

BOOL ServiceCalls::queryStatus(SC_HANDLE service, SERVICE_STATUS_PROCESS* status) {
  DWORD needed = 0;
  return QueryServiceStatusEx(service, SC_STATUS_PROCESS_INFO, reinterpret_cast<BYTE*>(status), sizeof(*status),
                              &needed);
}

BOOL ServiceCalls::start(SC_HANDLE service) { return StartServiceW(service, 0, nullptr); }

BOOL ServiceCalls::control(SC_HANDLE service, DWORD code, SERVICE_STATUS* status) {
  return ControlService(service, code, status);
}

BOOL ServiceCalls::enumDependents(SC_HANDLE service, DWORD state, ENUM_SERVICE_STATUSW* buffer, DWORD size,
                                  DWORD* needed, DWORD* count) {
  return EnumDependentServicesW(service, state, buffer, size, needed, count);
}

DWORD ServiceCalls::lastError() { return GetLastError(); }

uint64_t ServiceCalls::tickCount() { return GetTickCount64(); }

void ServiceCalls::sleep(DWORD millis) { Sleep(millis); }

void ServiceCalls::debugOutput(const wchar_t* line) { OutputDebugStringW(line); }

const std::shared_ptr<ServiceCalls>& ServiceCalls::windows() {
  static const auto calls = std::make_shared<ServiceCalls>();
  return calls;
}

CService::CService(const String& name, std::shared_ptr<ServiceCalls> calls) : name_(name), calls_(std::move(calls)) {}

CService::~CService() = default;

DWORD CService::pollInterval(DWORD waitHintMillis) {
  return std::clamp<DWORD>(waitHintMillis / 10, kMinimumWaitMillis, kLongestPollMillis);
}

void CService::debugLine(const char* format, int64_t number) {
  // "%s" is the service's name, "%d" the number; the name comes first where a line has both.
  CStringFormat line{String(format)};
  if (std::strstr(format, "%s")) line.doString(name_);
  if (std::strstr(format, "%d")) line.doInt(number, true);
  calls_->debugOutput(WideText(line.toString()));
}

int32_t CService::GetRealServiceState(SC_HANDLE service, bool noWait, int32_t timeoutMillis) {
  const uint64_t startedAt = calls_->tickCount();
  const uint64_t limit = static_cast<uint64_t>(std::max(timeoutMillis, kMinimumWaitMillis));
  if (!service || service == INVALID_HANDLE_VALUE) {
    lastError_ = ERROR_INVALID_HANDLE;
    debugLine("CService::GetRealServiceState -> invalid service handle\n");
    return kNoState;
  }
  SERVICE_STATUS_PROCESS status{};
  if (!calls_->queryStatus(service, &status)) {
    lastError_ = calls_->lastError();
    debugLine("CService::GetRealServiceState -> QueryServiceStatusEx failed (%d)\n", lastError_);
    return kNoState;
  }
  if (noWait || isStable(status.dwCurrentState)) return static_cast<int32_t>(status.dwCurrentState);
  for (;;) {
    calls_->sleep(pollInterval(status.dwWaitHint));
    SERVICE_STATUS_PROCESS next{};
    if (!calls_->queryStatus(service, &next)) {
      lastError_ = calls_->lastError();
      debugLine("CService::GetRealServiceState -> QueryServiceStatusEx failed (%d)\n", lastError_);
      return kNoState;
    }
    // A stable state wins even when it came just as the time ran out.
    if (isStable(next.dwCurrentState)) return static_cast<int32_t>(next.dwCurrentState);
    if (calls_->tickCount() - startedAt > limit) {
      lastError_ = ERROR_SERVICE_REQUEST_TIMEOUT;
      debugLine("CService::GetRealServiceState -> QueryServiceStatusEx timed out (%d)\n", lastError_);
      return static_cast<int32_t>(status.dwCurrentState);
    }
    status = next;
  }
}

int32_t CService::getState(bool wait, int32_t timeoutMillis) {
  const SC_HANDLE manager = calls_->openManager(SC_MANAGER_CONNECT);
  if (!manager) {
    lastError_ = calls_->lastError();
    debugLine("CService::getState -> OpenSCManager failed (%d)\n", lastError_);
    return kNoState;
  }
  const SC_HANDLE service = calls_->openService(manager, WideText(name_), SERVICE_QUERY_STATUS);
  if (!service) {
    lastError_ = calls_->lastError();
    debugLine("CService::getState -> OpenService failed (%d)\n", lastError_);
    calls_->closeHandle(manager);
    return kNoState;
  }
  const int32_t state = GetRealServiceState(service, !wait, timeoutMillis);
  calls_->closeHandle(service);
  calls_->closeHandle(manager);
  debugLine("CService::getState (%s) -> Returned: %d\n", state);
  return state;
}

int32_t CService::isRunning() {
  const int32_t state = getState(false, kOperationWaitMillis);
  if (state == kNoState) return 0;
  return state == SERVICE_STOPPED ? 2 : 1;
}

int32_t CService::isStopped() {
  const int32_t state = getState(false, kOperationWaitMillis);
  if (state == kNoState) return 0;
  return state == SERVICE_STOPPED ? 1 : 2;
}

bool CService::openHandles() {
  manager_ = calls_->openManager(SC_MANAGER_ALL_ACCESS);
  if (!manager_) {
    lastError_ = calls_->lastError();
    debugLine("CService::Start -> OpenSCManager failed (%d)\n", lastError_);
    return false;
  }
  service_ = calls_->openService(manager_, WideText(name_), SERVICE_ALL_ACCESS);
  if (!service_) {
    lastError_ = calls_->lastError();
    debugLine("CService::Start -> OpenService failed (%d)\n", lastError_);
    calls_->closeHandle(std::exchange(manager_, nullptr));
    return false;
  }
  return true;
}

void CService::closeHandles() {
  if (service_) calls_->closeHandle(std::exchange(service_, nullptr));
  if (manager_) calls_->closeHandle(std::exchange(manager_, nullptr));
}

bool CService::Start() {
  const int32_t state = getState(true, kOperationWaitMillis);
  if (state == SERVICE_RUNNING) return true;
  if (state == SERVICE_PAUSED && !Stop()) return false;
  if (!openHandles()) return false;

  const int32_t current = GetRealServiceState(service_, true, kOperationWaitMillis);
  if (current == kNoState) {
    closeHandles();
    return false;
  }
  if (current != SERVICE_STOPPED) {
    lastError_ = ERROR_SERVICE_ALREADY_RUNNING;
    debugLine("CService::Start (%s) -> service already running\n");
    closeHandles();
    return false;
  }
  if (!calls_->start(service_)) return failCall("CService::Start (%s) -> can not start (%d)\n");
  return awaitState(SERVICE_RUNNING, "CService::Start (%s) -> success\n",
                    "CService::Start (%s) -> start wait timeout\n");
}

bool CService::Stop() {
  if (getState(true, kOperationWaitMillis) == SERVICE_STOPPED) return true;
  if (!openHandles()) return false;
  stopDependentServices();
  SERVICE_STATUS status{};
  if (!calls_->control(service_, SERVICE_CONTROL_STOP, &status)) {
    return failCall("CService::Stop (%s) -> can not stop (%d)\n");
  }
  return awaitState(SERVICE_STOPPED, "CService::Stop (%s) -> success\n", "CService::Stop (%s) -> stop wait timeout\n");
}

bool CService::failCall(const char* line) {
  lastError_ = calls_->lastError();
  debugLine(line, lastError_);
  closeHandles();
  return false;
}

bool CService::awaitState(int32_t wanted, const char* successLine, const char* timeoutLine) {
  const int32_t reached = GetRealServiceState(service_, false, kOperationWaitMillis);
  closeHandles();
  if (reached == wanted) {
    debugLine(successLine);
    return true;
  }
  lastError_ = ERROR_SERVICE_REQUEST_TIMEOUT;
  debugLine(timeoutLine);
  return false;
}

bool CService::stopDependentServices() {
  const uint64_t startedAt = calls_->tickCount();
  DWORD needed = 0;
  DWORD count = 0;
  if (calls_->enumDependents(service_, SERVICE_ACTIVE, nullptr, 0, &needed, &count)) return true;
  if (calls_->lastError() != ERROR_MORE_DATA) return false;

  const UniqueHeapMemory buffer(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, needed));
  if (!buffer) return false;
  auto* const dependents = static_cast<ENUM_SERVICE_STATUSW*>(buffer.get());
  if (!calls_->enumDependents(service_, SERVICE_ACTIVE, dependents, needed, &needed, &count)) return false;

  for (DWORD i = 0; i < count; ++i) {
    const SC_HANDLE dependent =
        calls_->openService(manager_, dependents[i].lpServiceName, SERVICE_STOP | SERVICE_QUERY_STATUS);
    if (!dependent) return false;
    const auto closeDependent = [&] { calls_->closeHandle(dependent); };
    SERVICE_STATUS stopped{};
    if (!calls_->control(dependent, SERVICE_CONTROL_STOP, &stopped)) {
      closeDependent();
      return false;
    }
    SERVICE_STATUS_PROCESS status{};
    status.dwCurrentState = stopped.dwCurrentState;
    status.dwWaitHint = stopped.dwWaitHint;
    while (status.dwCurrentState != SERVICE_STOPPED) {
      // The hint is the dependent's own guess of its stop; it is not slept whole.
      calls_->sleep(pollInterval(status.dwWaitHint));
      if (!calls_->queryStatus(dependent, &status)) {
        closeDependent();
        return false;
      }
      if (status.dwCurrentState != SERVICE_STOPPED && calls_->tickCount() - startedAt > kOperationWaitMillis) {
        closeDependent();
        return false;
      }
    }
    closeDependent();
  }
  return true;
}

}  // namespace zorp::win32
