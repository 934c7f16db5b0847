#pragma once

#include <cstdint>

// Tests of the running Windows version. Each asks the system afresh. A major or minor of -1 (all bits set) means
// "never".
namespace zorp::win32 {

inline constexpr uint32_t kNever = ~uint32_t{0};

/// What the system reports to the process.
struct WindowsVersion {
  uint32_t major = 0;
  uint32_t minor = 0;
  /// VER_PLATFORM_WIN32_NT (2) for the NT family.
  uint32_t platform = 0;

  static WindowsVersion current();
  bool isNT() const;
  /// (ntMajor, ntMinor) on NT, (win9xMajor, win9xMinor) elsewhere: the system is that version or later.
  bool isAtLeast(uint32_t ntMajor, uint32_t ntMinor, uint32_t win9xMajor, uint32_t win9xMinor) const;
  /// An NT system of exactly that major version, with at least that minor one.
  bool isMajor(uint32_t major, uint32_t minimumMinor) const;
};

/// Windows 2000 or later is (5, 0, kNever, kNever); Windows 98, or 2000 or later, is (5, 0, 4, 10).
bool isWindowsVersionAtLeast(uint32_t ntMajor, uint32_t ntMinor, uint32_t win9xMajor, uint32_t win9xMinor);
/// The XP family (5.1 and 5.2) is (5, 1).
bool isWindowsMajorVersion(uint32_t major, uint32_t minimumMinor);
bool isWindowsNT();

}  // namespace zorp::win32
