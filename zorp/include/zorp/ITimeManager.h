#pragma once

#include <cstdint>

#include "zorp/IBase.h"
#include "zorp/P.h"
#include "zorp/String.h"

// Points in time are counted in microseconds (or, where a name says so, milliseconds) since 1900-01-01 00:00:00 UTC.
namespace zorp {

/// A point in time broken down into calendar fields.
struct DateTimeFields {
  int32_t year = 0;
  int32_t month = 0;  // 1 to 12
  int32_t day = 0;    // 1 to 31
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
  int32_t millisecond = 0;
  int32_t microsecond = 0;  // below the millisecond
  int32_t dayOfWeek = 0;    // 0 is Sunday
  /// Minutes of the local time ahead of UTC, where an operation says that it sets them.
  int32_t offsetMinutes = 0;
  /// The zone's base offset ahead of UTC in microseconds, daylight saving not included; 0 for UTC fields.
  int64_t timeZoneBias = 0;
  /// The offset in microseconds that was applied to reach local fields; 0 for UTC fields.
  int64_t localOffset = 0;
};

/// The clock, the calendar and the time zone. Nothing throws: a conversion that the system refuses gives its input
/// back (fields) or falls back to the zone's rules (counts), and formatting gives the empty string. Fields given to
/// a conversion are read from `year` to `millisecond`; counts made from fields are whole milliseconds. Any thread
/// may call.
class ITimeManager : public virtual IBase {
 public:
  virtual int64_t getCurrentTimeMillis() = 0;
  virtual int64_t getCurrentTimeMicros() = 0;
  /// Now as local fields, `offsetMinutes` the local time's lead over UTC; the other fields below the second are 0.
  virtual DateTimeFields& getLocalTime(DateTimeFields& out) = 0;
  /// Now as UTC fields; the fields below the second and all offsets are 0.
  virtual DateTimeFields& getUTCTime(DateTimeFields& out) = 0;
  /// Local fields as UTC fields, to the second, with the day of the week; the fields below the second and all
  /// offsets are 0.
  virtual DateTimeFields& localToUTC(DateTimeFields& out, const DateTimeFields& in) = 0;
  /// UTC fields as local fields, with the zone's rules for their year; the rest as localToUTC().
  virtual DateTimeFields& utcToLocal(DateTimeFields& out, const DateTimeFields& in) = 0;
  /// The local fields of a count, with `timeZoneBias` and `localOffset`; `offsetMinutes` is left as it was.
  virtual void millisToLocalTime(DateTimeFields& out, int64_t millis) = 0;
  virtual void microsToLocalTime(DateTimeFields& out, int64_t micros) = 0;
  /// The UTC fields of a count; `offsetMinutes` is left as it was.
  virtual void millisToUTCTime(DateTimeFields& out, int64_t millis) = 0;
  virtual void microsToUTCTime(DateTimeFields& out, int64_t micros) = 0;
  /// The instant that local fields name, at the offset in force then.
  virtual int64_t localTimeToMicros(DateTimeFields fields) = 0;
  virtual int64_t localTimeToMillis(DateTimeFields fields) = 0;
  /// The instant that UTC fields name; writes the date's day of the week into `fields`.
  virtual int64_t utcTimeToMillis(DateTimeFields& fields) = 0;
  virtual int64_t utcTimeToMicros(DateTimeFields& fields) = 0;
  /// The zone's base offset ahead of UTC in microseconds, daylight saving not included.
  virtual int64_t getTimeZoneBias() = 0;
  /// How far local time is ahead of UTC at the instant `micros`: a whole number of minutes.
  virtual int64_t getLocalTimeOffset(int64_t micros) = 0;
  virtual int64_t utcMicrosToLocalMicros(int64_t micros) = 0;
  virtual int64_t localMicrosToUTCMicros(int64_t micros) = 0;
  /// The UTC date of the count in the user's short-date form.
  virtual String formatDate(int64_t micros) = 0;
  /// The UTC time of the count in the user's form, without seconds.
  virtual String formatTime(int64_t micros) = 0;
  /// Date and time, joined by a blank; the date alone when there is no time text, empty when there is no date text.
  virtual String formatDateTime(int64_t micros) = 0;
};

/// The process-wide time manager.
const P<ITimeManager>& getTimeManager();

}  // namespace zorp
