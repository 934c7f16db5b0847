// The work loop of the system object, its timer pass and its workers. The system mutex is held between the steps
// and let go while the loop waits for a message, while messages are handled and around every worker and action.

#include <windows.h>

#include <vector>

#include "zorp/CMutexLock.h"
#include "zorp/CMutexUnlock.h"
#include "zorp/IAction.h"
#include "zorp/IWorkLoopListener.h"
#include "zorp/IdleCallback.h"
#include "zorp/win32/CSystem.h"
#include "zorp/win32/systemRules.h"

namespace zorp::win32 {
namespace {

// Posted to wake a loop that waits for a message.
constexpr UINT kWakeUpMessage = WM_USER + 333;

bool isLinked(IdleCallback* head, const IdleCallback* node) {
  for (; head; head = head->next) {
    if (head == node) return true;
  }
  return false;
}

}  // namespace

void CSystem::setUpMessageWindow() {
  messageWindow_ = CMessageWindow::create();
  timer_ = CWindowTimer::create(messageWindow_->getWindow());
  timer_->addTimerListener(this);
  timer_->setInterval(timerIntervalFor(CWorkerManager::getInterval()));
  timer_->start();
}

void CSystem::dropMessageWindow() {
  if (timer_) {
    timer_->stop();
    timer_->removeTimerListener(this);
    timer_ = nullptr;
  }
  messageWindow_ = nullptr;
}

bool CSystem::isOwnTimerTick(const MSG& message) const {
  return message.message == WM_TIMER && timer_ && message.hwnd == timer_->getWindow() &&
         message.wParam == CWindowTimer::kTimerId;
}

bool CSystem::dispatchSystemMessage(MSG* message) {
  bool handled = false;
  systemMessageHandlers_.forEach([&](IWin32SystemMessageHandler* handler) {
    if (!handled) handled = handler->handleSystemMessage(message);
  });
  return handled;
}

bool CSystem::handleMessage(MSG& message) {
  if (dispatchSystemMessage(&message)) return true;
  ::TranslateMessage(&message);
  dispatchWindowMessage(message);
  return false;
}

void CSystem::runIdleCallbacks() {
  // A callback may unlink nodes, its own included; each node still linked when its turn comes runs once.
  std::vector<IdleCallback*> nodes;
  for (IdleCallback* node = idleCallbacks_; node; node = node->next) nodes.push_back(node);
  for (IdleCallback* node : nodes) {
    if (isLinked(idleCallbacks_, node)) node->run();
  }
}

void CSystem::notifyWorkLoopListeners() {
  // A listener may remove itself or others: each one still registered when its turn comes is told once.
  workLoopListeners_.forEachOldestFirst([](IWorkLoopListener* listener) { listener->onWorkLoopIdle(); });
}

IdleCallback** CSystem::getIdleCallbacks() { return &idleCallbacks_; }

void CSystem::runWorkLoop() {
  const CMutexLock lock(mutex_);
  while (!stopRequested_) {
    const bool idleWork = idleCallbacks_ || workLoopListeners_.getCount() > 0;
    MSG message;
    if (idleWork) {
      bool took = false;
      {
        const CMutexUnlock unlock(mutex_);
        took = ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);
        if (took) {
          if (message.message == WM_QUIT) requestStop();
          handleMessage(message);
        }
      }
      if (took) continue;
      runIdleCallbacks();
      notifyWorkLoopListeners();
    }
    const CMutexUnlock unlock(mutex_);
    const BOOL result = ::GetMessageW(&message, nullptr, 0, 0);
    if (result == -1) continue;
    if (!handleMessage(message) && message.message == WM_QUIT) requestStop();
  }
}

void CSystem::processNextMessage() {
  MSG message;
  const BOOL result = ::GetMessageW(&message, nullptr, 0, 0);
  const CMutexLock lock(mutex_);
  if (result == -1) return;
  if (!handleMessage(message) && message.message == WM_QUIT) requestStop();
}

bool CSystem::tryProcessMessage() {
  const CMutexLock lock(mutex_);
  MSG message;
  if (!::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) return false;
  if (message.message == WM_QUIT) requestStop();
  handleMessage(message);
  return true;
}

void CSystem::postAction(IAction* action) {
  const CMutexLock lock(mutex_);
  actions_.emplace_back(action);
}

void CSystem::requestStop() {
  const CMutexLock lock(mutex_);
  stopRequested_.exchange(true);
  if (messageWindow_) messageWindow_->postMessage(kWakeUpMessage, 0, 0);
}

bool CSystem::isStopRequested() {
  const CMutexLock lock(mutex_);
  return stopRequested_;
}

void CSystem::setExitCode(int32_t code) {
  const CMutexLock lock(mutex_);
  exitCode_ = code;
}

int32_t CSystem::getExitCode() {
  const CMutexLock lock(mutex_);
  return exitCode_;
}

void CSystem::setUseMessageWindow(bool use) {
  const CMutexLock lock(mutex_);
  dropMessageWindow();
  if (use) setUpMessageWindow();
}

void CSystem::addFrailWorkLoopListener(IWorkLoopListener* listener) { workLoopListeners_.add(listener, false); }

void CSystem::addWorkLoopListener(IWorkLoopListener* listener) { workLoopListeners_.add(listener, true); }

bool CSystem::removeWorkLoopListener(IWorkLoopListener* listener) { return workLoopListeners_.remove(listener); }

void CSystem::onTimer(CWindowTimer* /*timer*/) { work(); }

void CSystem::work() {
  const CMutexLock lock(mutex_);
  forEachWorker([this](IWorker* worker) {
    const CMutexUnlock unlock(mutex_);
    worker->work();
  });

  int handled = 0;
  {
    const CMutexUnlock unlock(mutex_);
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      // Our own tick would start this pass again from inside itself, for as long as the workers are slower than the
      // timer: one pass per tick is what the timer is for.
      if (isOwnTimerTick(message)) continue;
      if (message.message == WM_QUIT) requestStop();
      handleMessage(message);
      ++handled;
    }
  }
  while (!actions_.empty()) {
    const P<IAction> action = actions_.front();
    actions_.erase(actions_.begin());
    {
      const CMutexUnlock unlock(mutex_);
      action->run();
    }
    ++handled;
  }
  if (handled > 0) runIdleCallbacks();
}

int32_t CSystem::getInterval() {
  const CMutexLock lock(mutex_);
  return CWorkerManager::getInterval();
}

void CSystem::addManager(IWorkerManager* manager) {
  const CMutexLock lock(mutex_);
  CWorkerManager::addManager(manager);
}

bool CSystem::removeManager(IWorkerManager* manager) {
  const CMutexLock lock(mutex_);
  return CWorkerManager::removeManager(manager);
}

void CSystem::addFrailWorker(IWorker* worker) {
  const CMutexLock lock(mutex_);
  CWorkerManager::addFrailWorker(worker);
}

void CSystem::addWorker(IWorker* worker) {
  const CMutexLock lock(mutex_);
  CWorkerManager::addWorker(worker);
}

void CSystem::removeWorker(IWorker* worker) {
  const CMutexLock lock(mutex_);
  CWorkerManager::removeWorker(worker);
}

void CSystem::updateInterval(IWorker* /*worker*/) {
  const CMutexLock lock(mutex_);
  recalculateInterval();
  if (timer_) timer_->setInterval(timerIntervalFor(CWorkerManager::getInterval()));
}

}  // namespace zorp::win32
