#include "zorp/win32/CWindowTimer.h"

#include "zorp/CObjectError.h"

namespace zorp::win32 {

P<CWindowTimer> CWindowTimer::create(HWND parent) { return makeObject<CWindowTimer>(parent, 0); }

CWindowTimer::CWindowTimer(HWND parent, int32_t interval)
    : CMessageWindow(parent), interval_(checkedInterval(interval)) {}

CWindowTimer::~CWindowTimer() { stop(); }

int32_t CWindowTimer::checkedInterval(int32_t interval) {
  if (interval < 0) throw CInvalidArgError("window timer intervals have to be >=0");
  return interval;
}

void CWindowTimer::addTimerListener(ITimerListener* listener) { timerListeners_.add(listener, false); }

void CWindowTimer::removeTimerListener(ITimerListener* listener) { timerListeners_.remove(listener); }

void CWindowTimer::setInterval(int32_t interval) {
  interval_ = checkedInterval(interval);
  if (isRunning()) start();
}

void CWindowTimer::start() {
  stop();
  timerId_ = SetTimer(getWindow(), kTimerId, static_cast<UINT>(interval_), nullptr);
}

void CWindowTimer::stop() {
  if (isRunning()) {
    KillTimer(getWindow(), timerId_);
    timerId_ = 0;
  }
  discardQueuedTicks();
}

void CWindowTimer::discardQueuedTicks() {
  // Windows may hand out the thread's quit request whatever the filter; it must not be lost with the ticks.
  bool quitRequested = false;
  WPARAM exitCode = 0;
  MSG message;
  while (PeekMessageW(&message, getWindow(), WM_TIMER, WM_TIMER, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      quitRequested = true;
      exitCode = message.wParam;
    }
  }
  if (quitRequested) PostQuitMessage(static_cast<int>(exitCode));
}

LRESULT CWindowTimer::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_TIMER) return CMessageWindow::handleMessage(message, wParam, lParam);
  if (isRunning() && wParam == timerId_) {
    const P<CWindowTimer> self = this;  // a listener may drop the last other reference
    discardQueuedTicks();
    timerListeners_.forEach([this](ITimerListener* listener) { listener->onTimer(this); });
  }
  return 0;
}

}  // namespace zorp::win32
