#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "support/text.h"
#include "zorp/CDateTime.h"
#include "zorp/ITimeManager.h"
#include "zorp/win32/CTimeManager.h"
#include "zorp/win32/fileTime.h"

namespace zorp::win32 {
namespace {

constexpr int64_t kMicrosPerMinute = 60'000'000;
constexpr int64_t kMicrosPerHour = 60 * kMicrosPerMinute;

DateTimeFields fieldsOf(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  DateTimeFields fields;
  fields.year = year;
  fields.month = month;
  fields.day = day;
  fields.hour = hour;
  fields.minute = minute;
  fields.second = second;
  return fields;
}

int64_t utc(int year, int month, int day, int hour = 0, int minute = 0) {
  DateTimeFields fields = fieldsOf(year, month, day, hour, minute);
  return getTimeManager()->utcTimeToMicros(fields);
}

SYSTEMTIME systemTime(int year, int month, int day, int hour, int minute, int second = 0) {
  SYSTEMTIME time{};
  time.wYear = static_cast<WORD>(year);
  time.wMonth = static_cast<WORD>(month);
  time.wDay = static_cast<WORD>(day);
  time.wHour = static_cast<WORD>(hour);
  time.wMinute = static_cast<WORD>(minute);
  time.wSecond = static_cast<WORD>(second);
  return time;
}

/// A rule of the day-in-month form: the `occurrence`th (5 the last) `weekday` of `month`, at `hour`.
SYSTEMTIME rule(int month, int weekday, int occurrence, int hour) {
  SYSTEMTIME time{};
  time.wMonth = static_cast<WORD>(month);
  time.wDayOfWeek = static_cast<WORD>(weekday);
  time.wDay = static_cast<WORD>(occurrence);
  time.wHour = static_cast<WORD>(hour);
  return time;
}

TIME_ZONE_INFORMATION zone(LONG bias, LONG daylightBias, SYSTEMTIME toDaylight, SYSTEMTIME toStandard) {
  TIME_ZONE_INFORMATION zone{};
  zone.Bias = bias;
  zone.DaylightBias = daylightBias;
  zone.DaylightDate = toDaylight;
  zone.StandardDate = toStandard;
  return zone;
}

TEST(FileTimes, CountFrom1900) {
  const auto fileTime = [](int64_t value) {
    return FILETIME{static_cast<DWORD>(value), static_cast<DWORD>(static_cast<uint64_t>(value) >> 32)};
  };
  EXPECT_EQ(fileTimeToMicroseconds(fileTime(kFileTimeOf1900)), 0);
  EXPECT_EQ(fileTimeToMilliseconds(fileTime(kFileTimeOf1900)), 0);
  EXPECT_EQ(fileTimeToMicroseconds(fileTime(0)), -9'435'484'800'000'000);
  EXPECT_EQ(fileTimeToMicroseconds(fileTime(kFileTimeOf1900 - 5)), 0);  // toward zero
  EXPECT_EQ(fileTimeToMilliseconds(fileTime(kFileTimeOf1900 + 123'456'789)), 12'345);
  const FILETIME back = microsecondsToFileTime(0);
  EXPECT_EQ((uint64_t{back.dwHighDateTime} << 32) | back.dwLowDateTime, uint64_t{kFileTimeOf1900});
}

TEST(TimeManager, CountsUTCFields) {
  DateTimeFields fields = fieldsOf(2000, 1, 1);
  fields.microsecond = 500;  // not read
  fields.dayOfWeek = 4;
  EXPECT_EQ(getTimeManager()->utcTimeToMicros(fields), 3'155'673'600'000'000);
  EXPECT_EQ(fields.dayOfWeek, 6);  // a Saturday
  EXPECT_EQ(getTimeManager()->utcTimeToMillis(fields), 3'155'673'600'000);

  DateTimeFields local = fieldsOf(2000, 1, 1);
  local.dayOfWeek = 4;
  getTimeManager()->localTimeToMicros(local);
  EXPECT_EQ(local.dayOfWeek, 4);  // taken by value
}

TEST(TimeManager, BreaksCountsIntoUTCFields) {
  DateTimeFields fields;
  fields.offsetMinutes = 77;
  getTimeManager()->microsToUTCTime(fields, 1'500);
  EXPECT_EQ(fields.year, 1900);
  EXPECT_EQ(fields.month, 1);
  EXPECT_EQ(fields.day, 1);
  EXPECT_EQ(fields.hour, 0);
  EXPECT_EQ(fields.millisecond, 1);
  EXPECT_EQ(fields.microsecond, 500);
  EXPECT_EQ(fields.dayOfWeek, 1);  // a Monday
  EXPECT_EQ(fields.timeZoneBias, 0);
  EXPECT_EQ(fields.localOffset, 0);
  EXPECT_EQ(fields.offsetMinutes, 77);  // left alone

  getTimeManager()->millisToUTCTime(fields, 3'155'673'600'000 + 3'723'004);
  EXPECT_EQ(fields.year, 2000);
  EXPECT_EQ(fields.hour, 1);
  EXPECT_EQ(fields.minute, 2);
  EXPECT_EQ(fields.second, 3);
  EXPECT_EQ(fields.millisecond, 4);
}

TEST(TimeManager, MakesUTCDateTimes) {
  const CDateTime time = CDateTime::fromUTCMicros(utc(2020, 7, 1, 12, 34) + 56'000'789);
  EXPECT_EQ(time.getYear(), 2020);
  EXPECT_EQ(time.getMonth(), 7);
  EXPECT_EQ(time.getDay(), 1);
  EXPECT_EQ(time.getHour(), 12);
  EXPECT_EQ(time.getMinute(), 34);
  EXPECT_EQ(time.getSecond(), 56);
  EXPECT_EQ(time.getOffsetMinutes(), 1440);
  EXPECT_EQ(CDateTime::fromUTCMillis(utc(2020, 7, 1) / 1000).getDay(), 1);
}

TEST(TimeManager, ComparesWithATransitionRule) {
  const SYSTEMTIME lastSundayOfMarch = rule(3, 0, 5, 2);  // March 2021 has four Sundays: the 28th
  const struct {
    SYSTEMTIME time;
    int order;
  } cases[] = {
      {systemTime(2021, 3, 28, 2, 0), 0},   {systemTime(2021, 3, 28, 2, 0, 1), 1}, {systemTime(2021, 3, 28, 1, 59), -1},
      {systemTime(2021, 3, 27, 23, 0), -1}, {systemTime(2021, 3, 29, 0, 0), 1},    {systemTime(2021, 2, 28, 2, 0), -1},
      {systemTime(2021, 4, 1, 0, 0), 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CTimeManager::compareWithTransition(c.time, lastSundayOfMarch), c.order)
        << c.time.wMonth << "-" << c.time.wDay << " " << c.time.wHour << ":" << c.time.wMinute;
  }
  SYSTEMTIME withMillis = systemTime(2021, 3, 14, 2, 0);
  withMillis.wMilliseconds = 1;
  EXPECT_EQ(CTimeManager::compareWithTransition(withMillis, rule(3, 0, 2, 2)), 1);  // the second Sunday, the 14th
  EXPECT_EQ(CTimeManager::compareWithTransition(systemTime(2021, 3, 1, 0, 0), rule(3, 1, 1, 0)), 0);  // a Monday
}

TEST(TimeManager, FollowsAZonesRulesWithoutTheSystem) {
  const TIME_ZONE_INFORMATION india = zone(-330, 0, SYSTEMTIME{}, SYSTEMTIME{});
  const int64_t summer = utc(2020, 7, 1, 12);
  const int64_t winter = utc(2020, 1, 15, 12);
  EXPECT_EQ(CTimeManager::utcToLocalByRules(summer + 7, india), summer + 7 + 330 * kMicrosPerMinute);
  EXPECT_EQ(CTimeManager::localToUTCByRules(summer, india), summer - 330 * kMicrosPerMinute);

  const TIME_ZONE_INFORMATION berlin = zone(-60, -60, rule(3, 0, 5, 2), rule(10, 0, 5, 3));
  EXPECT_EQ(CTimeManager::utcToLocalByRules(summer, berlin), summer + 2 * kMicrosPerHour);
  EXPECT_EQ(CTimeManager::utcToLocalByRules(winter, berlin), winter + kMicrosPerHour);
  EXPECT_EQ(CTimeManager::localToUTCByRules(summer, berlin), summer - 2 * kMicrosPerHour);
  EXPECT_EQ(CTimeManager::localToUTCByRules(winter, berlin), winter - kMicrosPerHour);

  const TIME_ZONE_INFORMATION sydney = zone(-600, -60, rule(10, 0, 1, 2), rule(4, 0, 1, 3));
  EXPECT_EQ(CTimeManager::utcToLocalByRules(winter, sydney), winter + 11 * kMicrosPerHour);
  EXPECT_EQ(CTimeManager::utcToLocalByRules(summer, sydney), summer + 10 * kMicrosPerHour);
  EXPECT_EQ(CTimeManager::localToUTCByRules(winter, sydney), winter - 11 * kMicrosPerHour);
}

TEST(TimeManager, FormatsDateAndTime) {
  EXPECT_EQ(test::text(CTimeManager::joinDateAndTime("1.2.2020", "13:05")), "1.2.2020 13:05");
  EXPECT_EQ(test::text(CTimeManager::joinDateAndTime("1.2.2020", "")), "1.2.2020");
  EXPECT_EQ(test::text(CTimeManager::joinDateAndTime("", "13:05")), "");
  const int64_t time = utc(2020, 2, 1, 13, 5);
  const std::string date = test::text(getTimeManager()->formatDate(time));
  EXPECT_NE(date.find("2020"), std::string::npos) << date;
  EXPECT_EQ(test::text(getTimeManager()->formatDateTime(time)),
            date + " " + test::text(getTimeManager()->formatTime(time)));
}

TEST(TimeManager, TellsTheTimeNow) {
  const int64_t before = getTimeManager()->getCurrentTimeMicros();
  DateTimeFields now;
  getTimeManager()->getUTCTime(now);
  const int64_t after = getTimeManager()->getCurrentTimeMicros();
  DateTimeFields copy = now;
  const int64_t counted = getTimeManager()->utcTimeToMicros(copy);
  EXPECT_LE(counted, after);
  EXPECT_GE(counted, before - 1'000'000);
  const int64_t millis = getTimeManager()->getCurrentTimeMillis();
  EXPECT_GE(millis, after / 1000);
  EXPECT_LE(millis, getTimeManager()->getCurrentTimeMicros() / 1000);

  DateTimeFields local;
  getTimeManager()->getLocalTime(local);
  EXPECT_EQ(int64_t{local.offsetMinutes} * kMicrosPerMinute,
            getTimeManager()->getLocalTimeOffset(getTimeManager()->getCurrentTimeMicros()));
}

// These need the zone of Berlin: CTest runs them in a process of their own with TZ=Europe/Berlin.
bool inBerlin() {
  TIME_ZONE_INFORMATION zone{};
  ::GetTimeZoneInformation(&zone);
  return zone.Bias == -60 && zone.DaylightBias == -60 && zone.DaylightDate.wMonth == 3;
}

TEST(DISABLED_BerlinTime, ConvertsAtTheOffsetOfTheInstant) {
  ASSERT_TRUE(inBerlin());
  const P<ITimeManager>& time = getTimeManager();
  EXPECT_EQ(time->getTimeZoneBias(), 3'600'000'000);
  EXPECT_EQ(time->localTimeToMicros(fieldsOf(2020, 3, 29, 1, 30)), utc(2020, 3, 29, 0, 30));
  EXPECT_EQ(time->localTimeToMicros(fieldsOf(2020, 3, 29, 3, 30)), utc(2020, 3, 29, 1, 30));
  EXPECT_EQ(time->localTimeToMillis(fieldsOf(2020, 10, 25, 4, 0)), utc(2020, 10, 25, 3, 0) / 1000);

  const int64_t summer = utc(2020, 7, 1, 12) + 500;
  EXPECT_EQ(time->getLocalTimeOffset(summer), 2 * kMicrosPerHour);
  EXPECT_EQ(time->getLocalTimeOffset(utc(2020, 1, 15, 12) + 999), kMicrosPerHour);
  DateTimeFields local;
  time->microsToLocalTime(local, summer);
  EXPECT_EQ(local.hour, 14);
  EXPECT_EQ(local.millisecond, 0);
  EXPECT_EQ(local.microsecond, 500);
  EXPECT_EQ(local.timeZoneBias, kMicrosPerHour);
  EXPECT_EQ(local.localOffset, 2 * kMicrosPerHour);
  EXPECT_EQ(CDateTime::fromLocalMicros(summer).getHour(), 14);
  EXPECT_EQ(CDateTime::fromLocalMicros(summer).getOffsetMinutes(), 120);

  DateTimeFields out;
  time->utcToLocal(out, fieldsOf(2020, 7, 1, 12));
  EXPECT_EQ(out.hour, 14);
  time->localToUTC(out, fieldsOf(2020, 1, 15, 12));
  EXPECT_EQ(out.hour, 11);
  EXPECT_EQ(out.dayOfWeek, 3);  // a Wednesday

  TIME_ZONE_INFORMATION zone{};
  ::GetTimeZoneInformation(&zone);
  for (const int64_t instant : {utc(2020, 7, 1), utc(2020, 1, 15), utc(2020, 3, 29, 0, 30), utc(2020, 3, 29, 1, 30),
                                utc(2020, 10, 25, 0, 30), utc(2020, 10, 25, 1, 30)}) {
    EXPECT_EQ(CTimeManager::utcToLocalByRules(instant, zone), time->utcMicrosToLocalMicros(instant));
  }
  DateTimeFields now;
  time->getLocalTime(now);
  EXPECT_TRUE(now.offsetMinutes == 60 || now.offsetMinutes == 120) << now.offsetMinutes;
}

}  // namespace
}  // namespace zorp::win32
