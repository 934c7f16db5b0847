#pragma once

#include <windows.h>

#include <cstdint>

// FILETIME counts 100-ns units from 1601-01-01; the library counts from 1900-01-01. Divisions truncate toward zero.
namespace zorp::win32 {

/// The 100-ns units from 1601-01-01 to 1900-01-01 (109,207 days).
inline constexpr int64_t kFileTimeOf1900 = 94'354'848'000'000'000;

int64_t fileTimeToMicroseconds(const FILETIME& time);
int64_t fileTimeToMilliseconds(const FILETIME& time);
FILETIME microsecondsToFileTime(int64_t micros);

}  // namespace zorp::win32
