// Tests of the running Windows version and of the shell's libraries, and small questions about the platform: touch
// input, DPI awareness, keeping the machine awake.

#include <windows.h>
#include <shellscalingapi.h>

#include <atomic>

#include "zorp/win32/CSystem.h"
#include "zorp/win32/findFunction.h"
#include "zorp/win32/systemError.h"
#include "zorp/win32/systemRules.h"

namespace zorp::win32 {
namespace {

// Whether the process is DPI aware: unknown (-1) until first asked, then 0 or 1 for the rest of its life.
std::atomic<int32_t> processDpiAware = -1;

// Windows without the call counts as system aware.
constexpr int32_t kSystemDpiAware = PROCESS_SYSTEM_DPI_AWARE;

bool isAtLeast(int32_t packed, int32_t major, int32_t minor) {
  return static_cast<uint32_t>(packed) >= packVersion(major, minor);
}

int32_t askProcessDpiAware() {
  if (const UniqueModule shcore = loadSystemLibrary(L"Shcore.dll")) {
    const auto getAwareness = findFunction<decltype(&::GetProcessDpiAwareness)>(shcore.get(), "GetProcessDpiAwareness");
    PROCESS_DPI_AWARENESS awareness = PROCESS_DPI_UNAWARE;
    if (getAwareness && getAwareness(nullptr, &awareness) == S_OK) return awareness != PROCESS_DPI_UNAWARE ? 1 : 0;
  }
  if (const UniqueModule user32 = loadSystemLibrary(L"User32.dll")) {
    if (const auto isAware = findFunction<decltype(&::IsProcessDPIAware)>(user32.get(), "IsProcessDPIAware")) {
      return isAware() == TRUE ? 1 : 0;
    }
  }
  return 0;
}

}  // namespace

bool CSystem::isShell32VersionAtLeast(int32_t major, int32_t minor) {
  return isAtLeast(getShell32Version(), major, minor);
}

bool CSystem::isShlwapiVersionAtLeast(int32_t major, int32_t minor) {
  return isAtLeast(getShlwapiVersion(), major, minor);
}

bool CSystem::isComctl32VersionAtLeast(int32_t major, int32_t minor) {
  return isAtLeast(getComctl32Version(), major, minor);
}

bool CSystem::isWindowsNT() { return win32::isWindowsNT(); }
bool CSystem::isWin98OrWin2000OrLater() { return kWin98OrWin2000.isMetBy(WindowsVersion::current()); }
bool CSystem::isWinMEOrWin2000OrLater() { return kWinMEOrWin2000.isMetBy(WindowsVersion::current()); }
bool CSystem::isWin2000OrLater() { return kWin2000.isMetBy(WindowsVersion::current()); }
bool CSystem::isWinXP() { return isXPFamily(WindowsVersion::current()); }
bool CSystem::isWinXPOrLater() { return kWinXP.isMetBy(WindowsVersion::current()); }
bool CSystem::isVistaOrLater() { return kVista.isMetBy(WindowsVersion::current()); }
bool CSystem::isWin7OrLater() { return kWin7.isMetBy(WindowsVersion::current()); }
bool CSystem::isWin8OrLater() { return kWin8.isMetBy(WindowsVersion::current()); }

bool CSystem::isTouchEnabled() {
  if (isWinXP()) return false;
  return touchEnabledFrom(::GetSystemMetrics(SM_DIGITIZER));
}

bool CSystem::setThreadExecutionState(int32_t flags) { return ::SetThreadExecutionState(toExecutionState(flags)) != 0; }

bool CSystem::isProcessDpiAware() {
  int32_t aware = processDpiAware;
  if (aware < 0) {
    aware = askProcessDpiAware();
    processDpiAware = aware;  // two threads may both ask; they store the same answer
  }
  return aware == 1;
}

int32_t CSystem::getProcessDpiAwareness() {
  const UniqueModule shcore = loadSystemLibrary(L"Shcore.dll");
  const auto getAwareness = findFunction<decltype(&::GetProcessDpiAwareness)>(shcore.get(), "GetProcessDpiAwareness");
  if (!getAwareness) return kSystemDpiAware;
  PROCESS_DPI_AWARENESS awareness = PROCESS_DPI_UNAWARE;
  // The call reports its failure in its result, not in the thread's last error.
  if (getAwareness(nullptr, &awareness) == E_INVALIDARG) raiseSystemError(ERROR_INVALID_PARAMETER);
  return awareness;
}

}  // namespace zorp::win32
