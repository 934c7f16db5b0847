/*
 * Checks how file times become millisecond counts from 1900-01-01 and dates, for real files as
 * well as for counts given directly. The tests on real files stamp a file through the Windows API
 * in FILETIME units and read it back through an IFileTimes made from the file's URI. Stamps and
 * expected counts are built from the same two constants, so they differ only by the epoch offset
 * and the factor of 10'000 units per millisecond.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "support/TempFolder.h"
#include "zorp/CURI.h"
#include "zorp/win32/CFileTimes.h"
#include "zorp/win32/resources.h"

namespace zorp::win32 {
namespace {

constexpr int64_t kFileTimeOfTheEpoch = 94'354'848'000'000'000;  // 1900-01-01 in 100-ns units from 1601
constexpr int64_t kMillisTo2000 = 36'524 * int64_t{86'400'000};  // 1900-01-01 to 2000-01-01

// Splits the 64-bit count into the two 32-bit halves, low half first: 0x100000002 gives low 2 and
// high 1.
FILETIME fileTime(int64_t units) {
  return {static_cast<DWORD>(units & 0xFFFFFFFF), static_cast<DWORD>(static_cast<uint64_t>(units) >> 32)};
}

void expectEpochUTC(const CDateTime& date) {
  EXPECT_EQ(date.getYear(), 1900);
  EXPECT_EQ(date.getMonth(), 1);
  EXPECT_EQ(date.getDay(), 1);
  EXPECT_EQ(date.getHour(), 0);
  EXPECT_EQ(date.getMinute(), 0);
  EXPECT_EQ(date.getSecond(), 0);
  EXPECT_EQ(date.getOffsetMinutes(), 1440);
}

P<IFileTimes> timesOf(const std::string& uriText) {
  return makeObject<CFileTimes>(makeObject<CURI>(String(uriText.c_str())));
}

TEST(FileTimes, ReadsTheTimesOfAFileInMillisecondsOfUTC) {
  const test::TempFolder folder;
  folder.write("dated.txt", "x");
  {
    // Opened with share mode 0, so the inner block has to close this handle before the times are
    // read.
    const UniqueHandle file(
        CreateFileW(folder.path("dated.txt").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(file);
    // The file system under the tests keeps no time before 1901, so these count from 2000.
    const FILETIME lastWrite = fileTime(kFileTimeOfTheEpoch + kMillisTo2000 * 10'000 + 10'000);         // and 1 ms
    const FILETIME lastAccess = fileTime(kFileTimeOfTheEpoch + (kMillisTo2000 + 86'400'000) * 10'000);  // a day on
    // The null leaves the creation time as it was.
    ASSERT_TRUE(SetFileTime(file.get(), nullptr, &lastAccess, &lastWrite));
  }
  const P<IFileTimes> times = timesOf(folder.uri("dated.txt"));
  // The extra millisecond would be lost if the count were cut to whole seconds.
  EXPECT_EQ(times->getLastWriteTimeMillis(), kMillisTo2000 + 1);
  EXPECT_EQ(times->getLastAccessTimeMillis(), kMillisTo2000 + 86'400'000);
  const CDateTime lastAccess = times->getLastAccessTime();
  EXPECT_EQ(lastAccess.getYear(), 2000);
  EXPECT_EQ(lastAccess.getMonth(), 1);
  EXPECT_EQ(lastAccess.getDay(), 2);
  EXPECT_EQ(times->getLastWriteTime().getOffsetMinutes(), 1440);
}

// A missing file and a folder both give 0 and the epoch date; neither makes the getters throw.
TEST(FileTimes, WhatCannotBeOpenedReadsAsTheEpoch) {
  const test::TempFolder folder;
  folder.makeFolder("folder");
  for (const std::string& uri : {folder.uri("missing.txt"), folder.uri("folder")}) {
    const P<IFileTimes> times = timesOf(uri);
    EXPECT_EQ(times->getCreationTimeMillis(), 0) << uri;
    EXPECT_EQ(times->getLastAccessTimeMillis(), 0) << uri;
    EXPECT_EQ(times->getLastWriteTimeMillis(), 0) << uri;
    expectEpochUTC(times->getCreationTime());
    expectEpochUTC(times->getLastAccessTime());
    expectEpochUTC(times->getLastWriteTime());
  }
}

// Windows drops a closing dot or blank from an ordinary path, so "t." and "t " would both reach
// "t". Each file has its own day to show a mix-up: reading "t." as "t" would give day 1 instead of
// 2.
TEST(FileTimes, AreThoseOfExactlyTheFileNamedAlsoWhereItsNameEndsInADotOrABlank) {
  const test::TempFolder folder;
  const struct {
    const char* name;
    int64_t days;  // since 2000-01-01
  } files[] = {{"t", 1}, {"t.", 2}, {"t ", 3}, {"gone", 4}};
  for (const auto& file : files) {
    folder.write(file.name, "x");
    // The prefix turns that trimming off, so the stamp lands on exactly the file named.
    const UniqueHandle handle(CreateFileW((L"\\\\?\\" + folder.path(file.name)).c_str(), FILE_WRITE_ATTRIBUTES, 0,
                                          nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(handle) << file.name;
    const FILETIME lastWrite = fileTime(kFileTimeOfTheEpoch + (kMillisTo2000 + file.days * 86'400'000) * 10'000);
    ASSERT_TRUE(SetFileTime(handle.get(), nullptr, nullptr, &lastWrite)) << file.name;
  }
  for (const auto& file : files) {
    EXPECT_EQ(timesOf(folder.uri(file.name))->getLastWriteTimeMillis(), kMillisTo2000 + file.days * 86'400'000)
        << file.name;
  }
  // Not those of another file that Windows would take for it.
  EXPECT_EQ(timesOf(folder.uri("gone."))->getLastWriteTimeMillis(), 0);
}

TEST(FileTimes, LocalCountsGiveLocalDates) {
  const int64_t noon = 43'200'000;  // 1900-01-01 12:00
  // Qualified with zorp::, this is the class of the outer namespace, which takes the counts
  // themselves, and not the win32 one that timesOf makes from a URI. The last argument tells
  // whether dates come out in UTC.
  const P<zorp::CFileTimes> local = makeObject<zorp::CFileTimes>(noon, noon, noon, false);
  const P<zorp::CFileTimes> utc = makeObject<zorp::CFileTimes>(noon, noon, noon, true);
  EXPECT_EQ(local->getLastWriteTimeMillis(), noon);
  EXPECT_NE(local->getLastWriteTime().getOffsetMinutes(), 1440);
  EXPECT_EQ(utc->getLastWriteTime().getHour(), 12);
  SYSTEMTIME utcNoon{};
  utcNoon.wYear = 1900;
  utcNoon.wMonth = 1;
  utcNoon.wDay = 1;
  utcNoon.wHour = 12;
  SYSTEMTIME expected{};
  // Null means the machine's current time zone, so the expectation holds wherever the test runs.
  // In a zone 13 hours ahead, noon becomes 01:00 on day 2.
  ASSERT_TRUE(SystemTimeToTzSpecificLocalTime(nullptr, &utcNoon, &expected));
  EXPECT_EQ(local->getCreationTime().getHour(), expected.wHour);
  EXPECT_EQ(local->getLastAccessTime().getDay(), expected.wDay);
}

}  // namespace
}  // namespace zorp::win32
