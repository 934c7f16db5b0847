#include "zorp/win32/systemRules.h"

#include <algorithm>

namespace zorp::win32 {
namespace {

constexpr int kIdleTimerMillis = 100;
constexpr int kShortestTimerMillis = 20;
constexpr int kShortestPollMillis = 100;

constexpr int kDigitizerIntegratedTouch = 0x01;  // NID_INTEGRATED_TOUCH
constexpr int kDigitizerMultiInput = 0x40;       // NID_MULTI_INPUT
constexpr int kDigitizerReady = 0x80;            // NID_READY

}  // namespace

int timerIntervalFor(int workerInterval) {
  if (workerInterval == 0) return kIdleTimerMillis;
  return std::max(workerInterval, kShortestTimerMillis);
}

EXECUTION_STATE toExecutionState(int flags) {
  EXECUTION_STATE state = 0;
  if (flags & 2) state |= ES_CONTINUOUS;
  if (flags & 4) state |= ES_DISPLAY_REQUIRED;
  if (flags & 8) state |= ES_SYSTEM_REQUIRED;
  return state;
}

bool touchEnabledFrom(int digitizer) {
  if (!(digitizer & kDigitizerReady)) return false;
  if (digitizer & kDigitizerMultiInput) return true;
  return (digitizer & kDigitizerIntegratedTouch) != 0;
}

bool pollUntil(int timeoutMillis, int pollMillis, const std::function<bool()>& attempt,
               const std::function<void(int millis)>& sleep) {
  const bool limited = timeoutMillis >= 0;
  int poll = std::max(pollMillis, kShortestPollMillis);
  int remaining = timeoutMillis;
  if (limited) poll = std::min(poll, remaining);
  while (!attempt()) {
    if (limited && (remaining <= 0 || poll <= 0)) return false;
    sleep(poll);
    if (limited) remaining -= std::max(poll, kShortestPollMillis);
  }
  return true;
}

}  // namespace zorp::win32
