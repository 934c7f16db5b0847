#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/text.h"
#include "zorp/CObjectError.h"
#include "zorp/win32/CMessageWindow.h"
#include "zorp/win32/CWindowTimer.h"
#include "zorp/win32/messageWindowClassName.h"

namespace zorp::win32 {
namespace {

constexpr UINT kTestMessage = WM_APP + 7;

/// Hands every message waiting for this thread to the library's pump function.
void pumpAll() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message != WM_QUIT) dispatchWindowMessage(message);
  }
}

class LoggingListener : public CObject,
                        public virtual CMessageWindow::IMessageListener,
                        public virtual CWindowTimer::ITimerListener {
 public:
  LoggingListener(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

  void onMessage(UINT message, WPARAM wParam, LPARAM) override {
    log_.push_back(name_ + ":" + std::to_string(message - kTestMessage) + ":" + std::to_string(wParam));
    if (then) then();
  }
  void onTimer(CWindowTimer*) override {
    log_.push_back(name_ + ":tick");
    if (then) then();
  }

  std::function<void()> then;

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

TEST(MessageWindow, PostedMessagesReachHandlersThenListenersNewestFirst) {
  std::vector<std::string> log;
  const P<CMessageWindow> window = CMessageWindow::create();
  const P<LoggingListener> a = makeObject<LoggingListener>("A", log);
  const P<LoggingListener> b = makeObject<LoggingListener>("B", log);
  window->addMessageListener(a);
  window->addMessageListener(b);
  window->addMessageHandler([&](UINT, WPARAM wParam, LPARAM) { log.push_back("h1:" + std::to_string(wParam)); });
  window->addMessageHandler([&](UINT, WPARAM, LPARAM) { log.push_back("h2"); });

  ASSERT_TRUE(window->postMessage(kTestMessage, 5, 0));
  pumpAll();
  EXPECT_EQ(log, (std::vector<std::string>{"h1:5", "h2", "B:0:5", "A:0:5"}));

  EXPECT_TRUE(window->removeMessageListener(a));
  EXPECT_FALSE(window->removeMessageListener(a));
  window->removeMessageListener(b);
}

TEST(MessageWindow, MessagesPostedByOtherThreadsArriveOnItsOwn) {
  std::vector<std::string> log;
  const P<CMessageWindow> window = CMessageWindow::create();
  const P<LoggingListener> a = makeObject<LoggingListener>("A", log);
  const DWORD ownThread = GetCurrentThreadId();
  DWORD calledOn = 0;
  a->then = [&] { calledOn = GetCurrentThreadId(); };
  window->addMessageListener(a);
  std::thread([&] { window->postMessage(kTestMessage, 9, 0); }).join();
  MSG message;
  while (log.empty() && GetMessageW(&message, nullptr, 0, 0) > 0) dispatchWindowMessage(message);
  EXPECT_EQ(log, (std::vector<std::string>{"A:0:9"}));
  EXPECT_EQ(calledOn, ownThread);
  window->removeMessageListener(a);
}

TEST(MessageWindow, AListenerThatRemovesAnotherLeavesEachRemainingOneCalledOnce) {
  std::vector<std::string> log;
  const P<CMessageWindow> window = CMessageWindow::create();
  const P<LoggingListener> a = makeObject<LoggingListener>("A", log);
  const P<LoggingListener> b = makeObject<LoggingListener>("B", log);
  const P<LoggingListener> c = makeObject<LoggingListener>("C", log);
  for (auto* listener : {a.get(), b.get(), c.get()}) window->addMessageListener(listener);
  c->then = [&] { window->removeMessageListener(b); };

  window->dispatchMessage(kTestMessage, 1, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"C:0:1", "A:0:1"}));
  window->removeMessageListener(a);
  window->removeMessageListener(c);
}

TEST(MessageWindow, StaysAliveWhileAListenerDropsTheLastReference) {
  std::vector<std::string> log;
  P<CMessageWindow> window = CMessageWindow::create();
  const P<LoggingListener> a = makeObject<LoggingListener>("A", log);
  const P<LoggingListener> b = makeObject<LoggingListener>("B", log);
  window->addMessageListener(a);
  window->addMessageListener(b);
  b->then = [&] { window = nullptr; };
  CMessageWindow* const raw = window.get();
  raw->postMessage(kTestMessage, 2, 0);
  pumpAll();
  EXPECT_EQ(log, (std::vector<std::string>{"B:0:2", "A:0:2"}));
  EXPECT_EQ(window.get(), nullptr);
}

TEST(MessageWindow, AnExceptionOfAListenerReachesThePump) {
  std::vector<std::string> log;
  const P<CMessageWindow> window = CMessageWindow::create();
  const P<LoggingListener> a = makeObject<LoggingListener>("A", log);
  a->then = [] { throw std::runtime_error("from the listener"); };
  window->addMessageListener(a);
  window->postMessage(kTestMessage, 0, 0);
  EXPECT_THROW(pumpAll(), std::runtime_error);
  // Thrown once, then forgotten.
  window->removeMessageListener(a);
  window->postMessage(kTestMessage, 0, 0);
  EXPECT_NO_THROW(pumpAll());
}

TEST(MessageWindow, TellsItsDestructListenersNewestFirst) {
  struct Listener : CObject, virtual IObjectDestructListener {
    Listener(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    void onObjectDestruct(IBase* object) override { log.push_back(name + (object ? ":window" : ":null")); }
    std::string name;
    std::vector<std::string>& log;
  };
  std::vector<std::string> log;
  const P<Listener> first = makeObject<Listener>("first", log);
  const P<Listener> second = makeObject<Listener>("second", log);
  {
    const P<CMessageWindow> window = CMessageWindow::create();
    window->addDestructListener(first);
    window->addDestructListener(second);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"second:window", "first:window"}));
}

TEST(MessageWindow, AWindowOfTheClassWithoutAnObjectGetsTheDefaultProcedure) {
  const P<CMessageWindow> window = CMessageWindow::create();  // keeps the class registered
  HINSTANCE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&CMessageWindow::windowProc), &module);
  const HWND bare =
      CreateWindowExW(0, kMessageWindowClassName, L"bare", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, module, nullptr);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(SendMessageW(bare, WM_GETTEXTLENGTH, 0, 0), 4);
  DestroyWindow(bare);
}

TEST(MessageWindow, TheClassGoesWithTheLastWindow) {
  WNDCLASSW found;
  HINSTANCE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&CMessageWindow::windowProc), &module);
  {
    const P<CMessageWindow> first = CMessageWindow::create();
    { const P<CMessageWindow> second = CMessageWindow::create(); }
    EXPECT_TRUE(GetClassInfoW(module, kMessageWindowClassName, &found));
  }
  EXPECT_FALSE(GetClassInfoW(module, kMessageWindowClassName, &found));
}

TEST(WindowTimer, RefusesNegativeIntervals) {
  EXPECT_EQ(CWindowTimer::create(nullptr)->getInterval(), 0);
  const P<CWindowTimer> timer = makeObject<CWindowTimer>(nullptr, 250);
  EXPECT_EQ(timer->getInterval(), 250);
  timer->setInterval(0);
  EXPECT_EQ(timer->getInterval(), 0);
  EXPECT_NE(
      test::thrownText<CInvalidArgError>([&] { timer->setInterval(-1); }).find("window timer intervals have to be >=0"),
      std::string::npos);
  EXPECT_EQ(timer->getInterval(), 0);
  EXPECT_NE(test::thrownText<CInvalidArgError>([] {
              makeObject<CWindowTimer>(nullptr, -5);
            }).find("window timer intervals have to be >=0"),
            std::string::npos);
}

TEST(WindowTimer, TicksThatPiledUpComeAsOnePassNewestListenerFirst) {
  std::vector<std::string> log;
  const P<CWindowTimer> timer = makeObject<CWindowTimer>(nullptr, 0);
  const P<LoggingListener> a = makeObject<LoggingListener>("A", log);
  const P<LoggingListener> b = makeObject<LoggingListener>("B", log);
  timer->addTimerListener(a);
  timer->addTimerListener(b);
  timer->addMessageListener(a);  // ticks never reach message listeners
  timer->setInterval(1'000'000);
  timer->start();
  ASSERT_TRUE(timer->isRunning());
  for (int i = 0; i < 10; ++i) timer->postMessage(WM_TIMER, CWindowTimer::kTimerId, 0);
  pumpAll();
  EXPECT_EQ(log, (std::vector<std::string>{"B:tick", "A:tick"}));

  log.clear();
  timer->postMessage(WM_TIMER, CWindowTimer::kTimerId + 1, 0);  // another timer's tick
  pumpAll();
  EXPECT_TRUE(log.empty());

  timer->removeTimerListener(b);
  timer->removeTimerListener(b);  // not registered: nothing happens
  timer->postMessage(WM_TIMER, CWindowTimer::kTimerId, 0);
  pumpAll();
  EXPECT_EQ(log, (std::vector<std::string>{"A:tick"}));
  timer->removeTimerListener(a);
  timer->removeMessageListener(a);
}

TEST(WindowTimer, RealTicksArrive) {
  std::vector<std::string> log;
  const P<CWindowTimer> timer = makeObject<CWindowTimer>(nullptr, 10);
  const P<LoggingListener> a = makeObject<LoggingListener>("A", log);
  timer->addTimerListener(a);
  timer->start();
  MSG message;
  while (log.empty() && GetMessageW(&message, nullptr, 0, 0) > 0) dispatchWindowMessage(message);
  EXPECT_EQ(log, (std::vector<std::string>{"A:tick"}));
  timer->stop();
  EXPECT_FALSE(timer->isRunning());
  timer->removeTimerListener(a);
}

TEST(WindowTimer, StopEmptiesTheQueueOfTicksButKeepsTheQuitRequest) {
  std::vector<std::string> log;
  const P<CWindowTimer> timer = makeObject<CWindowTimer>(nullptr, 0);
  const P<LoggingListener> a = makeObject<LoggingListener>("A", log);
  timer->addTimerListener(a);
  for (int i = 0; i < 3; ++i) timer->postMessage(WM_TIMER, CWindowTimer::kTimerId, 0);
  timer->postMessage(kTestMessage, 0, 0);
  PostQuitMessage(42);
  timer->stop();  // never started
  MSG message;
  std::vector<UINT> left;
  WPARAM exitCode = 0;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    left.push_back(message.message);
    if (message.message == WM_QUIT) exitCode = message.wParam;
  }
  EXPECT_EQ(left, (std::vector<UINT>{kTestMessage, WM_QUIT}));
  EXPECT_EQ(exitCode, 42u);
  timer->removeTimerListener(a);
}

}  // namespace
}  // namespace zorp::win32
