#include "zorp/win32/CTimeManager.h"

#include <objbase.h>

#include <vector>

#include "zorp/win32/fileTime.h"
#include "zorp/win32/findFunction.h"
#include "zorp/win32/windowsVersion.h"

namespace zorp::win32 {
namespace {

constexpr int64_t kMicrosPerMinute = 60'000'000;

int64_t fileTimeValue(const FILETIME& time) {
  return static_cast<int64_t>((static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

SYSTEMTIME toSystemTime(int64_t micros) {
  const FILETIME fileTime = microsecondsToFileTime(micros);
  SYSTEMTIME time{};
  ::FileTimeToSystemTime(&fileTime, &time);
  return time;
}

int64_t toMicros(const SYSTEMTIME& time) {
  FILETIME fileTime{};
  ::SystemTimeToFileTime(&time, &fileTime);
  return fileTimeToMicroseconds(fileTime);
}

SYSTEMTIME systemTimeOf(const DateTimeFields& fields) {
  SYSTEMTIME time{};
  time.wYear = static_cast<WORD>(fields.year);
  time.wMonth = static_cast<WORD>(fields.month);
  time.wDay = static_cast<WORD>(fields.day);
  time.wHour = static_cast<WORD>(fields.hour);
  time.wMinute = static_cast<WORD>(fields.minute);
  time.wSecond = static_cast<WORD>(fields.second);
  time.wMilliseconds = static_cast<WORD>(fields.millisecond);
  return time;
}

/// The fields to the second and the day of the week; everything else 0.
DateTimeFields secondsOf(const SYSTEMTIME& time) {
  DateTimeFields fields;
  fields.year = time.wYear;
  fields.month = time.wMonth;
  fields.day = time.wDay;
  fields.hour = time.wHour;
  fields.minute = time.wMinute;
  fields.second = time.wSecond;
  fields.dayOfWeek = time.wDayOfWeek;
  return fields;
}

/// The count cut down to its millisecond, towards the past.
int64_t floorToMillis(int64_t micros) {
  int64_t remainder = micros % 1000;
  if (remainder < 0) remainder += 1000;
  return micros - remainder;
}

/// Whether daylight saving is in force, given where a time lies against the transition into it (`toDaylight`) and
/// out of it (`toStandard`).
bool isDaylight(const TIME_ZONE_INFORMATION& zone, int toDaylight, int toStandard) {
  if (zone.DaylightDate.wMonth >= zone.StandardDate.wMonth) return toDaylight >= 0 || toStandard < 0;  // south
  return toDaylight >= 0 && toStandard < 0;
}

/// The user's text of `time` from GetDateFormatW or GetTimeFormatW (which take the same arguments), asked first for
/// its length; the empty string when the system gives none.
String userText(decltype(&::GetDateFormatW) format, DWORD flags, const SYSTEMTIME& time) {
  const int length = format(LOCALE_USER_DEFAULT, flags, &time, nullptr, nullptr, 0);
  if (length <= 0) return String::getEmpty();
  std::vector<wchar_t> text(static_cast<size_t>(length));
  if (format(LOCALE_USER_DEFAULT, flags, &time, nullptr, text.data(), length) <= 0) return String::getEmpty();
  return String(text.data());
}

}  // namespace

int64_t fileTimeToMicroseconds(const FILETIME& time) { return (fileTimeValue(time) - kFileTimeOf1900) / 10; }

int64_t fileTimeToMilliseconds(const FILETIME& time) { return (fileTimeValue(time) - kFileTimeOf1900) / 10'000; }

FILETIME microsecondsToFileTime(int64_t micros) {
  const auto value = static_cast<uint64_t>(micros * 10 + kFileTimeOf1900);
  return {static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)};
}

CTimeManager::CTimeManager() {
  // kernel32 is in every process for as long as it lives.
  const HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
  if (isWindowsVersionAtLeast(5, 1, kNever, kNever)) {
    localToSystemTime_ = findFunction<decltype(localToSystemTime_)>(kernel, "TzSpecificLocalTimeToSystemTime");
  }
  if (isWindowsNT()) {
    systemToLocalTime_ = findFunction<decltype(systemToLocalTime_)>(kernel, "SystemTimeToTzSpecificLocalTime");
  }
  if (isWindowsVersionAtLeast(6, 0, kNever, kNever)) {
    zoneForYear_ = findFunction<decltype(zoneForYear_)>(kernel, "GetTimeZoneInformationForYear");
  }
}

int64_t CTimeManager::getCurrentTimeMillis() { return getCurrentTimeMicros() / 1000; }

int64_t CTimeManager::getCurrentTimeMicros() {
  FILETIME now{};
  ::CoFileTimeNow(&now);
  return fileTimeToMicroseconds(now);
}

DateTimeFields& CTimeManager::getUTCTime(DateTimeFields& out) {
  SYSTEMTIME now{};
  ::GetSystemTime(&now);
  out = secondsOf(now);
  return out;
}

DateTimeFields& CTimeManager::getLocalTime(DateTimeFields& out) {
  SYSTEMTIME utc{}, local{};
  ::GetSystemTime(&utc);
  ::GetLocalTime(&local);
  out = secondsOf(local);
  // The two readings may lie a moment apart: the lead is rounded to the minute.
  const int64_t lead = toMicros(local) - toMicros(utc);
  out.offsetMinutes =
      static_cast<int32_t>((lead + (lead < 0 ? -kMicrosPerMinute : kMicrosPerMinute) / 2) / kMicrosPerMinute);
  return out;
}

DateTimeFields& CTimeManager::utcToLocal(DateTimeFields& out, const DateTimeFields& in) {
  const SYSTEMTIME utc = systemTimeOf(in);
  SYSTEMTIME local{};
  if (systemToLocalTime_) {
    TIME_ZONE_INFORMATION zone{};
    const bool forYear = zoneForYear_ && zoneForYear_(static_cast<USHORT>(in.year), nullptr, &zone);
    if (systemToLocalTime_(forYear ? &zone : nullptr, &utc, &local)) {
      out = secondsOf(local);
      return out;
    }
  }
  out = in;
  return out;
}

DateTimeFields& CTimeManager::localToUTC(DateTimeFields& out, const DateTimeFields& in) {
  const SYSTEMTIME local = systemTimeOf(in);
  SYSTEMTIME utc{};
  if (localToSystemTime_ && localToSystemTime_(nullptr, &local, &utc)) {
    out = secondsOf(utc);
    return out;
  }
  out = in;
  return out;
}

void CTimeManager::toFields(DateTimeFields& out, int64_t micros, bool local) {
  const int64_t offset = local ? getLocalTimeOffset(micros) : 0;
  const int64_t localMicros = micros + offset;
  const SYSTEMTIME time = toSystemTime(localMicros);
  const int32_t offsetMinutes = out.offsetMinutes;  // stays as the caller had it
  out = secondsOf(time);
  out.millisecond = time.wMilliseconds;
  out.offsetMinutes = offsetMinutes;
  out.timeZoneBias = local ? getTimeZoneBias() : 0;
  out.localOffset = offset;
  const int64_t back = toMicros(time);
  out.microsecond = back < localMicros ? static_cast<int32_t>(localMicros - back) : 0;
}

void CTimeManager::millisToLocalTime(DateTimeFields& out, int64_t millis) { toFields(out, millis * 1000, true); }

void CTimeManager::microsToLocalTime(DateTimeFields& out, int64_t micros) { toFields(out, micros, true); }

void CTimeManager::millisToUTCTime(DateTimeFields& out, int64_t millis) { toFields(out, millis * 1000, false); }

void CTimeManager::microsToUTCTime(DateTimeFields& out, int64_t micros) { toFields(out, micros, false); }

int64_t CTimeManager::toCount(DateTimeFields& fields) {
  const SYSTEMTIME time = systemTimeOf(fields);
  const int64_t micros = toMicros(time);
  fields.dayOfWeek = toSystemTime(micros).wDayOfWeek;
  return micros;
}

// The offset is the one in force at the instant the fields name, not at the instant they would name in UTC: an hour
// apart near a change of daylight saving.
int64_t CTimeManager::localTimeToMicros(DateTimeFields fields) { return localMicrosToUTCMicros(toCount(fields)); }

int64_t CTimeManager::localTimeToMillis(DateTimeFields fields) { return localTimeToMicros(fields) / 1000; }

int64_t CTimeManager::utcTimeToMillis(DateTimeFields& fields) { return toCount(fields) / 1000; }

int64_t CTimeManager::utcTimeToMicros(DateTimeFields& fields) { return toCount(fields); }

int64_t CTimeManager::getTimeZoneBias() {
  TIME_ZONE_INFORMATION zone{};
  ::GetTimeZoneInformation(&zone);
  return static_cast<int64_t>(zone.Bias) * -kMicrosPerMinute;
}

// The system's conversion works in whole milliseconds; so does this, so that the offset is whole minutes.
int64_t CTimeManager::getLocalTimeOffset(int64_t micros) {
  const int64_t millis = floorToMillis(micros);
  return utcMicrosToLocalMicros(millis) - millis;
}

int64_t CTimeManager::utcMicrosToLocalMicros(int64_t micros) {
  if (systemToLocalTime_) {
    const SYSTEMTIME utc = toSystemTime(micros);
    SYSTEMTIME local{};
    if (systemToLocalTime_(nullptr, &utc, &local)) return toMicros(local);
  }
  TIME_ZONE_INFORMATION zone{};
  ::GetTimeZoneInformation(&zone);
  return utcToLocalByRules(micros, zone);
}

int64_t CTimeManager::localMicrosToUTCMicros(int64_t micros) {
  TIME_ZONE_INFORMATION zone{};
  ::GetTimeZoneInformation(&zone);
  if (localToSystemTime_) {
    const SYSTEMTIME local = toSystemTime(micros);
    SYSTEMTIME utc{};
    if (localToSystemTime_(&zone, &local, &utc)) return toMicros(utc);
  }
  return localToUTCByRules(micros, zone);
}

int64_t CTimeManager::utcToLocalByRules(int64_t micros, const TIME_ZONE_INFORMATION& zone) {
  int64_t bias = zone.Bias;
  if (zone.DaylightDate.wMonth != 0) {
    const SYSTEMTIME standard = toSystemTime(micros - (zone.Bias + zone.StandardBias) * kMicrosPerMinute);
    const SYSTEMTIME daylight = toSystemTime(micros - (zone.Bias + zone.DaylightBias) * kMicrosPerMinute);
    int toDaylight = compareWithTransition(standard, zone.DaylightDate);
    int toStandard = compareWithTransition(daylight, zone.StandardDate);
    if (daylight.wYear > standard.wYear) toStandard = 1;
    if (standard.wYear > daylight.wYear) toDaylight = 1;
    bias += isDaylight(zone, toDaylight, toStandard) ? zone.DaylightBias : zone.StandardBias;
  }
  return micros - bias * kMicrosPerMinute;
}

int64_t CTimeManager::localToUTCByRules(int64_t micros, const TIME_ZONE_INFORMATION& zone) {
  int64_t bias = zone.Bias;
  if (zone.DaylightDate.wMonth != 0) {
    const SYSTEMTIME local = toSystemTime(micros);
    const bool daylight = isDaylight(zone, compareWithTransition(local, zone.DaylightDate),
                                     compareWithTransition(local, zone.StandardDate));
    bias += daylight ? zone.DaylightBias : zone.StandardBias;
  }
  return micros + bias * kMicrosPerMinute;
}

int CTimeManager::compareWithTransition(const SYSTEMTIME& time, const SYSTEMTIME& rule) {
  const auto order = [](int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); };
  if (time.wMonth != rule.wMonth) return order(time.wMonth, rule.wMonth);
  constexpr int64_t kMicrosPerDay = 24 * 60 * kMicrosPerMinute;
  const int64_t firstOfMonth = toMicros(time) - (time.wDay - 1) * kMicrosPerDay;
  const int firstWeekday = toSystemTime(firstOfMonth).wDayOfWeek;
  int64_t candidate = firstOfMonth + (rule.wDayOfWeek - firstWeekday) * kMicrosPerDay;
  if (firstWeekday > rule.wDayOfWeek) candidate += 7 * kMicrosPerDay;
  int transitionDay = 0;
  for (int occurrence = 1; occurrence <= rule.wDay; ++occurrence, candidate += 7 * kMicrosPerDay) {
    const SYSTEMTIME day = toSystemTime(candidate);
    if (day.wMonth != time.wMonth) break;
    transitionDay = day.wDay;
  }
  if (const int byDay = order(time.wDay, transitionDay)) return byDay;
  if (const int byHour = order(time.wHour, rule.wHour)) return byHour;
  if (const int byMinute = order(time.wMinute, rule.wMinute)) return byMinute;
  return time.wSecond != 0 || time.wMilliseconds != 0 ? 1 : 0;
}

String CTimeManager::formatDate(int64_t micros) {
  DateTimeFields fields;
  microsToUTCTime(fields, micros);
  SYSTEMTIME date{};
  date.wYear = static_cast<WORD>(fields.year);
  date.wMonth = static_cast<WORD>(fields.month);
  date.wDay = static_cast<WORD>(fields.day);
  return userText(&::GetDateFormatW, DATE_SHORTDATE, date);
}

String CTimeManager::formatTime(int64_t micros) {
  DateTimeFields fields;
  microsToUTCTime(fields, micros);
  SYSTEMTIME time{};
  time.wHour = static_cast<WORD>(fields.hour);
  time.wMinute = static_cast<WORD>(fields.minute);
  time.wSecond = static_cast<WORD>(fields.second);
  time.wMilliseconds = static_cast<WORD>(fields.millisecond);
  return userText(&::GetTimeFormatW, TIME_NOSECONDS, time);
}

String CTimeManager::formatDateTime(int64_t micros) { return joinDateAndTime(formatDate(micros), formatTime(micros)); }

String CTimeManager::joinDateAndTime(const String& date, const String& time) {
  if (date->isEmpty()) return String::getEmpty();
  if (time->isEmpty()) return date;
  return date + " " + time;
}

}  // namespace zorp::win32
