#include "zorp/win32/windowsVersion.h"

#include <windows.h>

namespace zorp::win32 {

WindowsVersion WindowsVersion::current() {
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  ::GetVersionExW(&info);  // what Windows reports to this process, which is what its choices must follow
#pragma GCC diagnostic pop
  return {info.dwMajorVersion, info.dwMinorVersion, info.dwPlatformId};
}

bool WindowsVersion::isNT() const { return platform == VER_PLATFORM_WIN32_NT; }

bool WindowsVersion::isAtLeast(uint32_t ntMajor, uint32_t ntMinor, uint32_t win9xMajor, uint32_t win9xMinor) const {
  const uint32_t wantedMajor = isNT() ? ntMajor : win9xMajor;
  const uint32_t wantedMinor = isNT() ? ntMinor : win9xMinor;
  if (wantedMajor == kNever || wantedMinor == kNever) return false;
  return major > wantedMajor || (major == wantedMajor && minor >= wantedMinor);
}

bool WindowsVersion::isMajor(uint32_t wantedMajor, uint32_t minimumMinor) const {
  if (!isNT() || wantedMajor == kNever || minimumMinor == kNever) return false;
  return major == wantedMajor && minor >= minimumMinor;
}

bool isWindowsVersionAtLeast(uint32_t ntMajor, uint32_t ntMinor, uint32_t win9xMajor, uint32_t win9xMinor) {
  return WindowsVersion::current().isAtLeast(ntMajor, ntMinor, win9xMajor, win9xMinor);
}

bool isWindowsMajorVersion(uint32_t major, uint32_t minimumMinor) {
  return WindowsVersion::current().isMajor(major, minimumMinor);
}

bool isWindowsNT() { return WindowsVersion::current().isNT(); }

}  // namespace zorp::win32
