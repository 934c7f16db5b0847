#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "zorp/win32/CService.h"

namespace zorp::win32 {
namespace {

/// Made-up services on a made-up clock: sleeping moves the clock, and each status query takes the next state of the
/// service's script once its time has come.
class FakeServices : public ServiceCalls {
 public:
  struct Service {
    std::deque<DWORD> script;  // states still to come, one per query after the first
    DWORD state = SERVICE_STOPPED;
    DWORD waitHint = 0;
    std::vector<std::wstring> dependents;
    bool refuseStart = false;
  };

  std::map<std::wstring, Service> services;
  std::vector<std::string> lines;
  std::vector<DWORD> sleeps;
  std::vector<DWORD> openedWith;
  uint64_t now = 1'000'000;
  DWORD error = 0;
  int openHandles = 0;

  SC_HANDLE openManager(DWORD) override {
    ++openHandles;
    return handleOf(L"");
  }
  SC_HANDLE openService(SC_HANDLE, const wchar_t* name, DWORD access) override {
    if (!services.contains(name)) {
      error = ERROR_SERVICE_DOES_NOT_EXIST;
      return nullptr;
    }
    openedWith.push_back(access);
    ++openHandles;
    return handleOf(name);
  }
  void closeHandle(SC_HANDLE) override { --openHandles; }
  BOOL queryStatus(SC_HANDLE handle, SERVICE_STATUS_PROCESS* status) override {
    Service& service = services.at(nameOf(handle));
    if (!service.script.empty()) {
      service.state = service.script.front();
      service.script.pop_front();
    }
    *status = {};
    status->dwCurrentState = service.state;
    status->dwWaitHint = service.waitHint;
    return TRUE;
  }
  BOOL start(SC_HANDLE handle) override {
    Service& service = services.at(nameOf(handle));
    if (service.refuseStart) {
      error = ERROR_ACCESS_DENIED;
      return FALSE;
    }
    service.script = {SERVICE_START_PENDING, SERVICE_RUNNING};
    return TRUE;
  }
  BOOL control(SC_HANDLE handle, DWORD, SERVICE_STATUS* status) override {
    Service& service = services.at(nameOf(handle));
    service.state = SERVICE_STOP_PENDING;
    if (service.script.empty()) service.script = {SERVICE_STOP_PENDING, SERVICE_STOPPED};
    *status = {};
    status->dwCurrentState = service.state;
    status->dwWaitHint = service.waitHint;
    return TRUE;
  }
  BOOL enumDependents(SC_HANDLE handle, DWORD, ENUM_SERVICE_STATUSW* buffer, DWORD size, DWORD* needed,
                      DWORD* count) override {
    const Service& service = services.at(nameOf(handle));
    std::vector<std::wstring> active;
    for (const std::wstring& name : service.dependents) {
      if (services.at(name).state != SERVICE_STOPPED) active.push_back(name);
    }
    if (active.empty()) {
      *needed = 0;
      *count = 0;
      return TRUE;
    }
    DWORD bytes = static_cast<DWORD>(active.size() * sizeof(ENUM_SERVICE_STATUSW));
    for (const std::wstring& name : active) bytes += static_cast<DWORD>((name.size() + 1) * sizeof(wchar_t));
    *needed = bytes;
    if (size < bytes) {
      error = ERROR_MORE_DATA;
      return FALSE;
    }
    auto* text = reinterpret_cast<wchar_t*>(buffer + active.size());
    for (size_t i = 0; i < active.size(); ++i) {
      buffer[i].lpServiceName = text;
      text = std::copy(active[i].begin(), active[i].end(), text);
      *text++ = 0;
    }
    *count = static_cast<DWORD>(active.size());
    return TRUE;
  }
  DWORD lastError() override { return error; }
  uint64_t tickCount() override { return now; }
  void sleep(DWORD millis) override {
    sleeps.push_back(millis);
    now += millis;
  }
  void debugOutput(const wchar_t* line) override { lines.emplace_back(line, line + wcslen(line)); }

 private:
  SC_HANDLE handleOf(const std::wstring& name) {
    names_.push_back(name);
    return reinterpret_cast<SC_HANDLE>(names_.size());
  }
  const std::wstring& nameOf(SC_HANDLE handle) { return names_.at(reinterpret_cast<size_t>(handle) - 1); }

  std::vector<std::wstring> names_;
};

struct ServiceTest : testing::Test {
  std::shared_ptr<FakeServices> fake = std::make_shared<FakeServices>();
  P<CService> service(const wchar_t* name = L"Spooler") { return makeObject<CService>(String(name), fake); }
};

TEST_F(ServiceTest, AnUnknownServiceIsNeitherRunningNorStopped) {
  const P<CService> unknown = service(L"NoSuchService");
  EXPECT_EQ(unknown->isRunning(), 0);
  EXPECT_EQ(unknown->isStopped(), 0);
  EXPECT_EQ(unknown->getLastError(), ERROR_SERVICE_DOES_NOT_EXIST);
  EXPECT_EQ(fake->lines.back(), "CService::getState -> OpenService failed (1060)\n");
  EXPECT_EQ(fake->openHandles, 0);
}

TEST_F(ServiceTest, TriStateAnswersCountAPausedServiceAsRunning) {
  const struct {
    DWORD state;
    int32_t running, stopped;
  } cases[] = {{SERVICE_STOPPED, 2, 1}, {SERVICE_RUNNING, 1, 2}, {SERVICE_PAUSED, 1, 2}, {SERVICE_START_PENDING, 1, 2}};
  for (const auto& c : cases) {
    fake->services[L"Spooler"].state = c.state;
    EXPECT_EQ(service()->isRunning(), c.running) << c.state;
    EXPECT_EQ(service()->isStopped(), c.stopped) << c.state;
  }
  EXPECT_EQ(fake->lines.back(), "CService::getState (Spooler) -> Returned: " + std::to_string(cases[3].state) + "\n");
}

TEST_F(ServiceTest, StartingARunningServiceOnlyAsks) {
  fake->services[L"Spooler"].state = SERVICE_RUNNING;
  EXPECT_TRUE(service()->Start());
  EXPECT_EQ(fake->lines, (std::vector<std::string>{"CService::getState (Spooler) -> Returned: 4\n"}));
  EXPECT_EQ(fake->openedWith, (std::vector<DWORD>{SERVICE_QUERY_STATUS}));
}

TEST_F(ServiceTest, StartsAStoppedServiceAndWaitsForIt) {
  fake->services[L"Spooler"].state = SERVICE_STOPPED;
  const P<CService> spooler = service();
  EXPECT_TRUE(spooler->Start());
  EXPECT_EQ(fake->services[L"Spooler"].state, static_cast<DWORD>(SERVICE_RUNNING));
  EXPECT_EQ(fake->lines.back(), "CService::Start (Spooler) -> success\n");
  EXPECT_EQ(fake->openHandles, 0);
}

TEST_F(ServiceTest, StartingAPausedServiceStopsItFirst) {
  fake->services[L"Spooler"].state = SERVICE_PAUSED;
  EXPECT_TRUE(service()->Start());
  const std::vector<std::string> expected = {
      "CService::getState (Spooler) -> Returned: 7\n", "CService::getState (Spooler) -> Returned: 7\n",
      "CService::Stop (Spooler) -> success\n", "CService::Start (Spooler) -> success\n"};
  EXPECT_EQ(fake->lines, expected);
}

TEST_F(ServiceTest, StartFailuresAreReportedWithTheirCodes) {
  FakeServices::Service& spooler = fake->services[L"Spooler"];
  spooler.state = SERVICE_STOPPED;
  spooler.refuseStart = true;
  const P<CService> service1 = service();
  EXPECT_FALSE(service1->Start());
  EXPECT_EQ(service1->getLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(fake->lines.back(), "CService::Start (Spooler) -> can not start (5)\n");

  // Stopped when first asked, then pending by the time the handles are open.
  spooler.refuseStart = false;
  spooler.script = {SERVICE_STOPPED, SERVICE_START_PENDING};
  const P<CService> service2 = service();
  EXPECT_FALSE(service2->Start());
  EXPECT_EQ(service2->getLastError(), ERROR_SERVICE_ALREADY_RUNNING);
  EXPECT_EQ(fake->lines.back(), "CService::Start (Spooler) -> service already running\n");
  EXPECT_EQ(fake->openHandles, 0);
}

TEST_F(ServiceTest, StopsAServiceAndItsActiveDependentsFirst) {
  fake->services[L"Spooler"].state = SERVICE_RUNNING;
  fake->services[L"Spooler"].dependents = {L"Fax", L"Idle"};
  fake->services[L"Fax"].state = SERVICE_RUNNING;
  fake->services[L"Fax"].waitHint = 200'000;
  fake->services[L"Idle"].state = SERVICE_STOPPED;
  const P<CService> spooler = service();
  EXPECT_TRUE(spooler->Stop());
  EXPECT_EQ(fake->services[L"Fax"].state, static_cast<DWORD>(SERVICE_STOPPED));
  EXPECT_EQ(fake->lines.back(), "CService::Stop (Spooler) -> success\n");
  // The dependent's hint of 200 s is slept in steps of 10 s, not whole.
  EXPECT_EQ(fake->sleeps.front(), 10'000u);
  EXPECT_EQ(fake->openHandles, 0);
}

TEST_F(ServiceTest, StoppingAStoppedServiceReturnsAtOnce) {
  fake->services[L"Spooler"].state = SERVICE_STOPPED;
  EXPECT_TRUE(service()->Stop());
  EXPECT_EQ(fake->lines, (std::vector<std::string>{"CService::getState (Spooler) -> Returned: 1\n"}));
}

TEST_F(ServiceTest, PollsAtATenthOfTheWaitHintBetweenOneAndTenSeconds) {
  const struct { DWORD hint, expected; } cases[] = {{0, 1000}, {5000, 1000}, {50'000, 5000}, {200'000, 10'000}};
  for (const auto& c : cases) EXPECT_EQ(CService::pollInterval(c.hint), c.expected) << c.hint;
}

TEST_F(ServiceTest, AServiceThatStaysPendingTimesOutWithItsState) {
  FakeServices::Service& spooler = fake->services[L"Spooler"];
  spooler.state = SERVICE_START_PENDING;
  spooler.waitHint = 50'000;
  const P<CService> pending = service();
  EXPECT_EQ(pending->getState(true, 12'000), SERVICE_START_PENDING);
  EXPECT_EQ(pending->getLastError(), ERROR_SERVICE_REQUEST_TIMEOUT);
  EXPECT_EQ(fake->sleeps, (std::vector<DWORD>{5000, 5000, 5000}));
  const std::vector<std::string> tail(fake->lines.end() - 2, fake->lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"CService::GetRealServiceState -> QueryServiceStatusEx timed out (1053)\n",
                                            "CService::getState (Spooler) -> Returned: 2\n"}));
}

TEST_F(ServiceTest, ATimeOutOfZeroStillWaitsOneSecond) {
  fake->services[L"Spooler"].state = SERVICE_STOP_PENDING;
  EXPECT_EQ(service()->getState(true, 0), SERVICE_STOP_PENDING);
  EXPECT_EQ(fake->sleeps, (std::vector<DWORD>{1000, 1000}));
}

TEST_F(ServiceTest, AStableStateReadAtTheTimeOutWins) {
  FakeServices::Service& spooler = fake->services[L"Spooler"];
  spooler.state = SERVICE_START_PENDING;
  spooler.script = {SERVICE_START_PENDING, SERVICE_START_PENDING, SERVICE_RUNNING};
  const P<CService> starting = service();
  EXPECT_EQ(starting->getState(true, 1000), SERVICE_RUNNING);
  EXPECT_EQ(starting->getLastError(), 0);
}

TEST_F(ServiceTest, AnInvalidHandleGivesNoState) {
  const P<CService> spooler = service();
  EXPECT_EQ(spooler->GetRealServiceState(nullptr, true, 0), 0);
  EXPECT_EQ(spooler->GetRealServiceState(static_cast<SC_HANDLE>(INVALID_HANDLE_VALUE), false, 0), 0);
  EXPECT_EQ(spooler->getLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(fake->lines.back(), "CService::GetRealServiceState -> invalid service handle\n");
}

TEST(Service, AskingWindowsForAnUnknownServiceGivesItsError) {
  const P<CService> unknown = makeObject<CService>(String(L"zorp.no.such.service"));
  EXPECT_EQ(unknown->isRunning(), 0);
  EXPECT_EQ(unknown->getLastError(), ERROR_SERVICE_DOES_NOT_EXIST);
}

}  // namespace
}  // namespace zorp::win32
