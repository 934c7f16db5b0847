#include "zorp/CDateTime.h"

#include "zorp/ITimeManager.h"

namespace zorp {

CDateTime CDateTime::of(const DateTimeFields& fields, int32_t offsetMinutes) {
  CDateTime value;
  value.year_ = fields.year;
  value.month_ = fields.month;
  value.day_ = fields.day;
  value.hour_ = fields.hour;
  value.minute_ = fields.minute;
  value.second_ = fields.second;
  value.offsetMinutes_ = offsetMinutes;
  return value;
}

CDateTime CDateTime::fromUTCMicros(int64_t micros) {
  DateTimeFields fields;
  getTimeManager()->microsToUTCTime(fields, micros);
  return of(fields, kUTC);
}

// The count-to-fields conversion leaves the record's own offset alone; the lead that it applied is the one to keep.
CDateTime CDateTime::fromLocalMicros(int64_t micros) {
  DateTimeFields fields;
  getTimeManager()->microsToLocalTime(fields, micros);
  constexpr int64_t kMicrosPerMinute = 60'000'000;
  return of(fields, static_cast<int32_t>(fields.localOffset / kMicrosPerMinute));
}

CDateTime CDateTime::fromUTCMillis(int64_t millis) { return fromUTCMicros(millis * 1000); }

CDateTime CDateTime::fromLocalMillis(int64_t millis) { return fromLocalMicros(millis * 1000); }

}  // namespace zorp
