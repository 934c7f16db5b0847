#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "zorp/CObject.h"
#include "zorp/IAction.h"
#include "zorp/ISignal.h"
#include "zorp/IWorkLoopListener.h"
#include "zorp/IWorker.h"
#include "zorp/IWorkerManager.h"
#include "zorp/IdleCallback.h"
#include "zorp/win32/CSystem.h"
#include "zorp/win32/systemRules.h"

// Each test makes a system object of its own on the test's thread, which owns its window and timer.
namespace zorp::win32 {
namespace {

// A message that no window of the library knows, posted to the test's thread.
constexpr UINT kProbeMessage = WM_APP + 7;

class CAction : public CObject, public virtual IAction {
 public:
  explicit CAction(std::function<void()> body) : body_(std::move(body)) {}
  void run() override { body_(); }

 private:
  std::function<void()> body_;
};

class CListener : public CObject, public virtual IWorkLoopListener {
 public:
  explicit CListener(std::function<void()> body) : body_(std::move(body)) {}
  void onWorkLoopIdle() override { body_(); }

 private:
  std::function<void()> body_;
};

class CWorker : public CObject, public virtual IWorker {
 public:
  CWorker(int32_t interval, std::function<void()> body) : interval_(interval), body_(std::move(body)) {}
  void work() override { body_(); }
  int32_t getInterval() override { return interval_; }
  void addManager(IWorkerManager*) override { ++managers; }
  bool removeManager(IWorkerManager*) override {
    --managers;
    return true;
  }

  int managers = 0;

 private:
  int32_t interval_;
  std::function<void()> body_;
};

// Shows what the system keeps for classes derived from it.
class CSystemWithHandlers : public CSystem {
 public:
  using CSystem::addSystemMessageHandler;
  using CSystem::getTimerInterval;
};

class CHandler : public CObject, public virtual IWin32SystemMessageHandler {
 public:
  CHandler(std::string name, std::string& log, bool takes) : name_(std::move(name)), log_(log), takes_(takes) {}
  bool handleSystemMessage(MSG* message) override {
    if (message->message != kProbeMessage) return false;
    log_ += name_;
    return takes_;
  }

 private:
  std::string name_;
  std::string& log_;
  bool takes_;
};

// Whether another thread could take the system mutex just now. A free mutex answers as soon as the thread runs,
// however busy the machine; the limit only ends the wait when the mutex is held.
bool otherThreadCanLock(const P<CSystem>& system) {
  const P<ISignal> done = getSignalFactory()->createSignal();
  std::thread other([system, done] {
    system->isStopRequested();
    done->set();
  });
  const bool locked = done->wait(60000);
  // Without the lock it waits for this thread to let go, which happens when the test goes on.
  locked ? other.join() : other.detach();
  return locked;
}

void drainMessages() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
}

TEST(WorkLoop, EndsWhenAnotherThreadRequestsAStop) {
  const P<CSystem> system = makeObject<CSystem>();
  // The stop comes while the loop runs: the loop's first pass lets the other thread go.
  const P<ISignal> running = getSignalFactory()->createSignal();
  system->postAction(makeObject<CAction>([&] { running->set(); }));
  std::thread stopper([&] {
    running->wait(-1);
    system->requestStop();
  });
  system->runWorkLoop();
  stopper.join();
  EXPECT_TRUE(system->isStopRequested());
  // The request cannot be taken back: a later loop returns at once.
  system->runWorkLoop();
  EXPECT_TRUE(system->isStopRequested());
}

TEST(WorkLoop, EndsOnAQuitMessageOfItsThread) {
  const P<CSystem> system = makeObject<CSystem>();
  ::PostQuitMessage(3);
  system->runWorkLoop();
  EXPECT_TRUE(system->isStopRequested());
}

TEST(WorkLoop, HandlesOneMessageAtATimeAndStopsOnQuit) {
  const P<CSystemWithHandlers> system = makeObject<CSystemWithHandlers>();
  system->setUseMessageWindow(false);
  drainMessages();
  std::string log;
  const P<CHandler> handler = makeObject<CHandler>("seen ", log, false);
  system->addSystemMessageHandler(handler);
  ::PostThreadMessageW(::GetCurrentThreadId(), kProbeMessage, 0, 0);
  system->processNextMessage();
  EXPECT_EQ(log, "seen ");
  EXPECT_FALSE(system->isStopRequested());
  ::PostQuitMessage(0);
  system->processNextMessage();
  EXPECT_TRUE(system->isStopRequested());
}

TEST(WorkLoop, TellsItsListenersEachTimeTheQueueHasDrained) {
  const P<CSystem> system = makeObject<CSystem>();
  system->setUseMessageWindow(false);  // no ticks in between
  drainMessages();
  int idle = 0;
  const P<CListener> listener = makeObject<CListener>([&] {
    ++idle;
    if (idle < 3) {
      ::PostThreadMessageW(::GetCurrentThreadId(), kProbeMessage, 0, 0);
    } else {
      system->requestStop();
      ::PostThreadMessageW(::GetCurrentThreadId(), kProbeMessage, 0, 0);  // wakes the loop without a window
    }
  });
  system->addWorkLoopListener(listener);
  system->runWorkLoop();
  EXPECT_EQ(idle, 3);
  EXPECT_TRUE(system->removeWorkLoopListener(listener));
  EXPECT_FALSE(system->removeWorkLoopListener(listener));
}

TEST(WorkLoop, ListenersMayRemoveEachOtherWhileTheyAreTold) {
  const P<CSystem> system = makeObject<CSystem>();
  system->setUseMessageWindow(false);
  std::string calls;
  P<CListener> second;
  const P<CListener> first = makeObject<CListener>([&] {
    calls += "1";
    system->removeWorkLoopListener(second);
    system->requestStop();
    ::PostThreadMessageW(::GetCurrentThreadId(), kProbeMessage, 0, 0);
  });
  second = makeObject<CListener>([&] { calls += "2"; });
  const P<CListener> third = makeObject<CListener>([&] { calls += "3"; });
  system->addWorkLoopListener(first);
  system->addFrailWorkLoopListener(second);
  system->addWorkLoopListener(third);
  system->runWorkLoop();
  EXPECT_EQ(calls, "13");
  system->removeWorkLoopListener(first);
  system->removeWorkLoopListener(third);
}

TEST(TimerPass, RunsTheActionsInPostingOrderWithTheMutexReleasedAndThenTheIdleCallbacksOnce) {
  const P<CSystem> system = makeObject<CSystem>();
  std::string log;
  bool unlockedInAction = false;
  struct Idle {
    std::string* log;
    void run() { *log += "idle "; }
  } idle{&log};
  IdleCallback** head = system->getIdleCallbacks();
  *head = IdleCallback::create<&Idle::run>(&idle, nullptr, false);

  system->postAction(makeObject<CAction>([&] {
    log += "first ";
    unlockedInAction = otherThreadCanLock(system);
  }));
  system->postAction(makeObject<CAction>([&] { log += "second "; }));
  system->work();
  EXPECT_EQ(log, "first second idle ");
  EXPECT_TRUE(unlockedInAction);

  // A pass with nothing to handle runs the workers alone.
  drainMessages();
  system->work();
  EXPECT_EQ(log, "first second idle ");
}

TEST(TimerPass, RunsItsWorkersNewestFirstAndTakesTheirIntervals) {
  const P<CSystemWithHandlers> system = makeObject<CSystemWithHandlers>();
  EXPECT_EQ(system->getInterval(), 0);
  EXPECT_EQ(system->getTimerInterval(), 100);
  std::string log;
  const P<CWorker> a = makeObject<CWorker>(30, [&] { log += "a"; });
  const P<CWorker> b = makeObject<CWorker>(45, [&] { log += "b"; });
  system->addWorker(a);
  system->addFrailWorker(b);
  EXPECT_EQ(a->managers, 1);
  EXPECT_EQ(system->getTimerInterval(), 100);  // adding a worker leaves the running timer alone
  system->updateInterval(a);
  EXPECT_EQ(system->getInterval(), 15);
  EXPECT_EQ(system->getTimerInterval(), 20);
  system->work();
  EXPECT_EQ(log, "ba");
  system->removeWorker(b);
  EXPECT_EQ(b->managers, 0);
  EXPECT_EQ(system->getInterval(), 30);
  const P<CWorker> quarter = makeObject<CWorker>(250, [] {});
  system->removeWorker(a);
  system->addWorker(quarter);
  system->updateInterval(quarter);
  EXPECT_EQ(system->getTimerInterval(), 250);
  system->removeWorker(quarter);
}

TEST(TimerPass, RunsOncePerTickEvenWhenAWorkerIsSlowerThanTheTimer) {
  const P<CSystem> system = makeObject<CSystem>();
  int depth = 0, deepest = 0, passes = 0;
  bool actionRan = false;
  const P<CWorker> slow = makeObject<CWorker>(1, [&] {
    ++depth;
    deepest = std::max(deepest, depth);
    ::Sleep(60);  // three ticks of the shortest timer pile up meanwhile
    if (++passes == 2) system->postAction(makeObject<CAction>([&] { actionRan = true; }));
    if (passes == 4) system->requestStop();
    --depth;
  });
  system->addWorker(slow);
  system->updateInterval(slow);
  system->runWorkLoop();
  system->removeWorker(slow);
  EXPECT_EQ(deepest, 1);
  EXPECT_TRUE(actionRan);
}

TEST(TimerPass, AWorkerMayRemoveAnotherThatIsStillToRun) {
  const P<CSystem> system = makeObject<CSystem>();
  std::string log;
  P<CWorker> first;
  first = makeObject<CWorker>(0, [&] { log += "first"; });
  const P<CWorker> last = makeObject<CWorker>(0, [&] {
    log += "last ";
    system->removeWorker(first);
  });
  system->addWorker(first);
  system->addWorker(last);
  system->work();
  EXPECT_EQ(log, "last ");
  system->removeWorker(last);
}

TEST(SystemObject, LetsGoOfItsWorkersWhenItIsDestroyed) {
  const P<CWorker> a = makeObject<CWorker>(100, [] {});
  const P<CWorker> b = makeObject<CWorker>(250, [] {});
  {
    const P<CSystem> system = makeObject<CSystem>();
    system->addWorker(a);
    system->addFrailWorker(b);
    EXPECT_EQ(a->managers + b->managers, 2);
  }
  EXPECT_EQ(a->managers, 0);
  EXPECT_EQ(b->managers, 0);
}

TEST(WorkLoop, SystemMessageHandlersAreAskedNewestFirstAndMayKeepAMessageFromItsWindow) {
  const P<CSystemWithHandlers> system = makeObject<CSystemWithHandlers>();
  system->setUseMessageWindow(false);  // no ticks in between
  std::string log;
  const P<CHandler> older = makeObject<CHandler>("older ", log, true);
  const P<CHandler> newer = makeObject<CHandler>("newer ", log, false);
  system->addSystemMessageHandler(older);
  system->addSystemMessageHandler(newer);
  drainMessages();
  ::PostThreadMessageW(::GetCurrentThreadId(), kProbeMessage, 0, 0);
  EXPECT_TRUE(system->tryProcessMessage());
  EXPECT_EQ(log, "newer older ");
  EXPECT_FALSE(system->tryProcessMessage());
}

TEST(WorkLoop, WithoutAMessageWindowAStopPostsNothing) {
  const P<CSystem> system = makeObject<CSystem>();
  system->setUseMessageWindow(false);
  drainMessages();
  system->requestStop();
  MSG message;
  EXPECT_FALSE(::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  system->setUseMessageWindow(true);
  system->requestStop();
  EXPECT_TRUE(::PeekMessageW(&message, nullptr, WM_USER + 333, WM_USER + 333, PM_REMOVE));
  system->setExitCode(42);
  EXPECT_EQ(system->getExitCode(), 42);
}

TEST(TimerInterval, IsTheWorkersIntervalButNeverBelow20AndIdles100) {
  const struct { int workers, timer; } cases[] = {{0, 100}, {1, 20}, {15, 20}, {19, 20}, {20, 20}, {250, 250}};
  for (const auto& c : cases) EXPECT_EQ(timerIntervalFor(c.workers), c.timer) << c.workers;
}

}  // namespace
}  // namespace zorp::win32
