#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

#include "zorp/win32/windowsVersion.h"

// The decisions of the system object that depend on nothing but their inputs, apart from the Windows calls that
// supply those inputs.
namespace zorp::win32 {

/// The window timer's interval for the workers' common interval: 100 ms without one, never below 20 ms.
int timerIntervalFor(int workerInterval);

/// Windows' execution-state bits for the library's flags: 2 continuous, 4 display required, 8 system required.
EXECUTION_STATE toExecutionState(int flags);

/// Whether SM_DIGITIZER reports touch input that is ready: multi-touch, or an integrated touch screen.
bool touchEnabledFrom(int digitizer);

/// A library version packed as major << 16 | minor.
constexpr uint32_t packVersion(int major, int minor) {
  return (static_cast<uint32_t>(major) << 16) + static_cast<uint32_t>(minor);
}

/// The oldest version of each platform family that passes one of the system object's version tests.
struct VersionFloor {
  uint32_t ntMajor, ntMinor, win9xMajor, win9xMinor;

  bool isMetBy(const WindowsVersion& version) const {
    return version.isAtLeast(ntMajor, ntMinor, win9xMajor, win9xMinor);
  }
};
inline constexpr VersionFloor kWin98OrWin2000{5, 0, 4, 10};
inline constexpr VersionFloor kWinMEOrWin2000{5, 0, 4, 90};
inline constexpr VersionFloor kWin2000{5, 0, kNever, kNever};
inline constexpr VersionFloor kWinXP{5, 1, kNever, kNever};
inline constexpr VersionFloor kVista{6, 0, kNever, kNever};
inline constexpr VersionFloor kWin7{6, 1, kNever, kNever};
inline constexpr VersionFloor kWin8{6, 2, kNever, kNever};

/// The XP family: NT 5.1 and 5.2.
inline bool isXPFamily(const WindowsVersion& version) { return version.isMajor(5, 1); }

/// Calls `attempt` until it succeeds or the time is up, sleeping through `sleep` between the attempts. The poll
/// interval is at least 100 ms and, with a limit, no longer than the time-out; a negative time-out sets no limit.
/// A limited wait counts at least 100 ms per pause, so it ends even when the time-out is shorter than a pause.
bool pollUntil(int timeoutMillis, int pollMillis, const std::function<bool()>& attempt,
               const std::function<void(int millis)>& sleep);

}  // namespace zorp::win32
