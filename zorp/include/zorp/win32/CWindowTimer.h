#pragma once

#include <windows.h>

#include <cstdint>

#include "zorp/TFrailArray.h"
#include "zorp/win32/CMessageWindow.h"

namespace zorp::win32 {

/// A message window that owns one Windows timer and tells its timer listeners of every tick. Ticks that pile up while
/// the thread is busy come as one. Made stopped; it belongs to the thread that made it.
class CWindowTimer : public CMessageWindow {
 public:
  class ITimerListener : public virtual IBase {
   public:
    virtual void onTimer(CWindowTimer* timer) = 0;
  };

  static constexpr UINT_PTR kTimerId = 17;

  /// A stopped timer with interval 0.
  static P<CWindowTimer> create(HWND parent);

  /// Throws CInvalidArgError "window timer intervals have to be >=0" for a negative interval.
  CWindowTimer(HWND parent, int32_t interval);
  ~CWindowTimer() override;

  /// Kept without a reference, so each must remove itself before it is destroyed.
  void addTimerListener(ITimerListener* listener);
  void removeTimerListener(ITimerListener* listener);

  int32_t getInterval() const { return interval_; }
  /// Restarts a running timer with the new interval. Throws CInvalidArgError for a negative one.
  void setInterval(int32_t interval);
  /// (Re)starts the timer. When Windows refuses, the timer stays stopped and no tick comes.
  void start();
  /// Stops the timer and throws away the ticks still queued for the window, running or not.
  void stop();
  bool isRunning() const { return timerId_ != 0; }

  /// Ticks of the running timer go to the timer listeners, the last added first; other ticks are dropped. No tick
  /// reaches the message listeners or the default window procedure.
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  static int32_t checkedInterval(int32_t interval);
  void discardQueuedTicks();

  int32_t interval_ = 0;
  UINT_PTR timerId_ = 0;
  TFrailArray<ITimerListener> timerListeners_;
};

}  // namespace zorp::win32
