#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include "support/TempFolder.h"
#include "support/uris.h"
#include "zorp/CObjectError.h"
#include "zorp/CURI.h"
#include "zorp/win32/CSystem.h"
#include "zorp/win32/resources.h"
#include "zorp/win32/systemRules.h"

namespace zorp::win32 {
namespace {

// The times of the attempts, on a clock that only the pauses move.
std::vector<int> attemptTimes(int timeout, int poll, int succeedAt = -1) {
  std::vector<int> times;
  int now = 0;
  const bool gained = pollUntil(
      timeout, poll,
      [&] {
        times.push_back(now);
        return static_cast<int>(times.size()) == succeedAt;
      },
      [&](int millis) { now += millis; });
  EXPECT_EQ(gained, succeedAt > 0);
  return times;
}

TEST(ExclusiveAccessWait, TriesOnTheScheduleOfItsTimeoutAndPollInterval) {
  EXPECT_EQ(attemptTimes(0, 100), (std::vector<int>{0}));
  EXPECT_EQ(attemptTimes(250, 100), (std::vector<int>{0, 100, 200, 300}));
  EXPECT_EQ(attemptTimes(50, 100), (std::vector<int>{0, 50}));
  EXPECT_EQ(attemptTimes(250, 10), (std::vector<int>{0, 100, 200, 300}));  // polls no faster than every 100 ms
  EXPECT_EQ(attemptTimes(1000, 400), (std::vector<int>{0, 400, 800, 1200}));
}

TEST(ExclusiveAccessWait, StopsAtTheFirstSuccessAndWaitsWithoutLimitWhenTheTimeoutIsNegative) {
  EXPECT_EQ(attemptTimes(250, 100, 2), (std::vector<int>{0, 100}));
  EXPECT_EQ(attemptTimes(-1, 100, 30).size(), 30u);
  EXPECT_EQ(attemptTimes(-1, 150, 3), (std::vector<int>{0, 150, 300}));
}

using test::uriOf;

class ExclusiveAccess : public ::testing::Test {
 protected:
  P<IURI> at(const std::string& relative) const { return uriOf(folder.uri(relative)); }

  const P<CSystem> system = makeObject<CSystem>();
  test::TempFolder folder;
};

TEST_F(ExclusiveAccess, IsGainedOnceNoOtherHandleIsOpenAndAFileMadeForItGoesAgain) {
  // A missing file made for the test is deleted again; one that must exist is not made.
  EXPECT_TRUE(system->waitForExclusiveAccess(at("fresh.txt"), 0, 100, false));
  EXPECT_FALSE(folder.exists("fresh.txt"));
  EXPECT_FALSE(system->waitForExclusiveAccess(at("fresh.txt"), 0, 100, true));

  folder.write("busy.txt", "x");
  UniqueHandle holder(::CreateFileW(folder.path("busy.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(holder);
  EXPECT_FALSE(system->waitForExclusiveAccess(at("busy.txt"), 250, 100, true));
  std::thread release([&] {
    ::Sleep(300);
    holder.reset();
  });
  EXPECT_TRUE(system->waitForExclusiveAccess(at("busy.txt"), -1, 100, true));
  release.join();
  EXPECT_EQ(folder.read("busy.txt"), "x");

  EXPECT_FALSE(system->waitForExclusiveAccess(uriOf("shellid:/ab"), 0, 100, true));
  EXPECT_THROW(system->waitForExclusiveAccess(uriOf("file:"), 0, 100, true), CInvalidArgError);
}

TEST_F(ExclusiveAccess, IsAskedOfExactlyTheFileNamedAlsoWhereItsNameEndsInADotOrABlank) {
  folder.write("x", "x");
  // "x." and "x " are other files than "x", and not there.
  for (const char* name : {"x.", "x "}) EXPECT_FALSE(system->waitForExclusiveAccess(at(name), 0, 100, true)) << name;
  // Another handle holds "x", but not the files made for the test, which go again.
  const UniqueHandle holder(
      ::CreateFileW(folder.path("x").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(holder);
  for (const char* name : {"x.", "x "}) {
    EXPECT_TRUE(system->waitForExclusiveAccess(at(name), 0, 100, false)) << name;
    EXPECT_FALSE(folder.exists(name)) << name;
  }
  // Nothing is left behind where neither name was there.
  EXPECT_TRUE(system->waitForExclusiveAccess(at("fresh."), 0, 100, false));
  EXPECT_FALSE(folder.exists("fresh."));
  EXPECT_FALSE(folder.exists("fresh"));
}

}  // namespace
}  // namespace zorp::win32
