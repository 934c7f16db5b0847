#pragma once

#include <windows.h>

#include "zorp/CObject.h"
#include "zorp/ITimeManager.h"

namespace zorp::win32 {

/// The time manager of Windows. The zone conversions that only some versions of Windows offer are looked up once, at
/// construction; where one is missing, the zone's rules from GetTimeZoneInformation serve in its place. Holds no
/// other state and takes no lock.
class CTimeManager : public CObject, public virtual ITimeManager {
 public:
  CTimeManager();

  int64_t getCurrentTimeMillis() override;
  int64_t getCurrentTimeMicros() override;
  DateTimeFields& getLocalTime(DateTimeFields& out) override;
  DateTimeFields& getUTCTime(DateTimeFields& out) override;
  DateTimeFields& localToUTC(DateTimeFields& out, const DateTimeFields& in) override;
  DateTimeFields& utcToLocal(DateTimeFields& out, const DateTimeFields& in) override;
  void millisToLocalTime(DateTimeFields& out, int64_t millis) override;
  void microsToLocalTime(DateTimeFields& out, int64_t micros) override;
  void millisToUTCTime(DateTimeFields& out, int64_t millis) override;
  void microsToUTCTime(DateTimeFields& out, int64_t micros) override;
  int64_t localTimeToMicros(DateTimeFields fields) override;
  int64_t localTimeToMillis(DateTimeFields fields) override;
  int64_t utcTimeToMillis(DateTimeFields& fields) override;
  int64_t utcTimeToMicros(DateTimeFields& fields) override;
  int64_t getTimeZoneBias() override;
  int64_t getLocalTimeOffset(int64_t micros) override;
  int64_t utcMicrosToLocalMicros(int64_t micros) override;
  int64_t localMicrosToUTCMicros(int64_t micros) override;
  String formatDate(int64_t micros) override;
  String formatTime(int64_t micros) override;
  String formatDateTime(int64_t micros) override;

  // The zone's rules, for systems without the conversions of their own.

  /// -1, 0 or 1 as `time` lies before, at or after the transition that `rule` (the day-in-month form of
  /// TIME_ZONE_INFORMATION) names in `time`'s year.
  static int compareWithTransition(const SYSTEMTIME& time, const SYSTEMTIME& rule);
  static int64_t utcToLocalByRules(int64_t micros, const TIME_ZONE_INFORMATION& zone);
  static int64_t localToUTCByRules(int64_t micros, const TIME_ZONE_INFORMATION& zone);
  /// "date time", the date alone, or empty when there is no date.
  static String joinDateAndTime(const String& date, const String& time);

 private:
  void toFields(DateTimeFields& out, int64_t micros, bool local);
  static int64_t toCount(DateTimeFields& fields);

  decltype(&::TzSpecificLocalTimeToSystemTime) localToSystemTime_ = nullptr;
  decltype(&::SystemTimeToTzSpecificLocalTime) systemToLocalTime_ = nullptr;
  decltype(&::GetTimeZoneInformationForYear) zoneForYear_ = nullptr;
};

}  // namespace zorp::win32
