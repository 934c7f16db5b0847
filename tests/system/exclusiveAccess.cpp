#include <gtest/gtest.h>

#include <vector>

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

}  // namespace
}  // namespace zorp::win32
