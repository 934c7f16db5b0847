#include <gtest/gtest.h>

#include <windows.h>

#include <cwchar>
#include <string>

#include "zorp/win32/CService.h"

// This test program is also a service: started with kServiceSwitch, it runs as one until it is stopped.
namespace zorp::win32 {
namespace {

constexpr wchar_t kServiceName[] = L"zorp.tests.service";
constexpr wchar_t kServiceSwitch[] = L"--run-as-test-service";

SERVICE_STATUS_HANDLE statusHandle = nullptr;
SERVICE_STATUS serviceStatus{};
HANDLE stopRequested = nullptr;

void reportState(DWORD state) {
  serviceStatus.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
  serviceStatus.dwControlsAccepted = SERVICE_ACCEPT_STOP | SERVICE_ACCEPT_PAUSE_CONTINUE;
  serviceStatus.dwCurrentState = state;
  serviceStatus.dwWin32ExitCode = NO_ERROR;
  serviceStatus.dwWaitHint = 0;
  SetServiceStatus(statusHandle, &serviceStatus);
}

DWORD WINAPI controlHandler(DWORD control, DWORD, void*, void*) {
  switch (control) {
    case SERVICE_CONTROL_STOP:
      reportState(SERVICE_STOP_PENDING);
      SetEvent(stopRequested);
      break;
    case SERVICE_CONTROL_PAUSE:
      reportState(SERVICE_PAUSED);
      break;
    case SERVICE_CONTROL_CONTINUE:
      reportState(SERVICE_RUNNING);
      break;
    default:
      reportState(serviceStatus.dwCurrentState);
      break;
  }
  return NO_ERROR;
}

void WINAPI serviceMain(DWORD, LPWSTR*) {
  statusHandle = RegisterServiceCtrlHandlerExW(kServiceName, controlHandler, nullptr);
  reportState(SERVICE_RUNNING);
  WaitForSingleObject(stopRequested, INFINITE);
  reportState(SERVICE_STOPPED);
}

[[maybe_unused]] const bool runsAsService = [] {
  if (!std::wcsstr(GetCommandLineW(), kServiceSwitch)) return false;
  stopRequested = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  wchar_t name[64];
  std::wcscpy(name, kServiceName);
  const SERVICE_TABLE_ENTRYW table[] = {{name, serviceMain}, {nullptr, nullptr}};
  StartServiceCtrlDispatcherW(table);
  ExitProcess(0);
}();

/// Installs this program as a demand-start service for the length of a test.
class InstalledService {
 public:
  InstalledService() : manager_(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS)) {
    if (!manager_) return;
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring command = L"\"" + std::wstring(path) + L"\" " + kServiceSwitch;
    remove();
    service_ = CreateServiceW(manager_, kServiceName, kServiceName, SERVICE_ALL_ACCESS, SERVICE_WIN32_OWN_PROCESS,
                              SERVICE_DEMAND_START, SERVICE_ERROR_IGNORE, command.c_str(), nullptr, nullptr, nullptr,
                              nullptr, nullptr);
  }
  ~InstalledService() {
    if (service_) {
      SERVICE_STATUS status;
      ControlService(service_, SERVICE_CONTROL_STOP, &status);
      DeleteService(service_);
      CloseServiceHandle(service_);
    }
    if (manager_) CloseServiceHandle(manager_);
  }

  bool installed() const { return service_ != nullptr; }
  void pause() {
    SERVICE_STATUS status;
    ControlService(service_, SERVICE_CONTROL_PAUSE, &status);
  }

 private:
  void remove() {
    const SC_HANDLE old = OpenServiceW(manager_, kServiceName, SERVICE_ALL_ACCESS);
    if (!old) return;
    DeleteService(old);
    CloseServiceHandle(old);
  }

  SC_HANDLE manager_ = nullptr;
  SC_HANDLE service_ = nullptr;
};

TEST(ServiceControl, StartsPausesRestartsAndStopsARealService) {
  InstalledService installed;
  if (!installed.installed()) GTEST_SKIP() << "no right to install a service here";
  const P<CService> service = makeObject<CService>(String(kServiceName));
  EXPECT_EQ(service->isStopped(), 1);

  ASSERT_TRUE(service->Start()) << service->getLastError();
  EXPECT_EQ(service->isRunning(), 1);

  installed.pause();
  EXPECT_EQ(service->getState(true, 5000), SERVICE_PAUSED);
  EXPECT_EQ(service->isRunning(), 1);
  EXPECT_TRUE(service->Start()) << service->getLastError();
  EXPECT_EQ(service->getState(false, 0), SERVICE_RUNNING);

  EXPECT_TRUE(service->Stop()) << service->getLastError();
  EXPECT_EQ(service->isStopped(), 1);
  EXPECT_TRUE(service->Stop());
}

}  // namespace
}  // namespace zorp::win32
