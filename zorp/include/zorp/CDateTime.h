#pragma once

#include <cstdint>

#include "zorp/CObject.h"

namespace zorp {

struct DateTimeFields;

/// A date and time to the second, with its lead over UTC in minutes; 1440 marks a UTC value. Made from a count of
/// the time manager (microseconds or milliseconds since 1900-01-01 UTC) by the process-wide time manager.
class CDateTime : public CObject {
 public:
  static constexpr int32_t kUTC = 1440;

  /// The local date and time of the count, with the lead over UTC in force then.
  static CDateTime fromLocalMicros(int64_t micros);
  /// The UTC date and time of the count, marked kUTC.
  static CDateTime fromUTCMicros(int64_t micros);
  static CDateTime fromLocalMillis(int64_t millis);
  static CDateTime fromUTCMillis(int64_t millis);

  int32_t getYear() const { return year_; }
  int32_t getMonth() const { return month_; }
  int32_t getDay() const { return day_; }
  int32_t getHour() const { return hour_; }
  int32_t getMinute() const { return minute_; }
  int32_t getSecond() const { return second_; }
  int32_t getOffsetMinutes() const { return offsetMinutes_; }

 private:
  CDateTime() = default;
  static CDateTime of(const DateTimeFields& fields, int32_t offsetMinutes);

  int32_t year_ = 0;
  int32_t month_ = 0;
  int32_t day_ = 0;
  int32_t hour_ = 0;
  int32_t minute_ = 0;
  int32_t second_ = 0;
  int32_t offsetMinutes_ = 0;
};

}  // namespace zorp
