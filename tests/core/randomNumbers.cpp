/*
 * Compares the Mersenne Twister generator number for number with known values and with
 * std::mt19937, then checks that seeding restarts it and that an unseeded one takes its seed from
 * the clock.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "zorp/CMersenneTwisterRandomNumberGenerator.h"
#include "zorp/ITimeManager.h"

namespace zorp {
namespace {

TEST(RandomNumberGenerator, GivesTheReferenceSequenceOfItsSeed) {
  CMersenneTwisterRandomNumberGenerator generator;
  generator.seed(5489);
  const uint32_t first[] = {3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u};
  for (const uint32_t expected : first) EXPECT_EQ(generator.getNext(), expected);
  // Five numbers are taken already and the loop takes 9994 more (5 to 9998), so the next one is
  // number 10000.
  for (int i = 5; i < 9999; ++i) generator.getNext();
  EXPECT_EQ(generator.getNext(), 4123659995u);  // the 10000th number, as the C++ standard gives it

  // Past several regenerations of the state, for seeds whose words differ in every bit.
  for (const uint32_t seed : {0u, 1u, 0x80000000u, 0xFFFFFFFFu, 19650218u}) {
    generator.seed(seed);
    std::mt19937 reference(seed);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(generator.getNext(), reference()) << "seed " << seed << " number " << i;
  }
}

TEST(RandomNumberGenerator, RestartsWhenSeededAgain) {
  CMersenneTwisterRandomNumberGenerator a, b;
  a.seed(42);
  const uint32_t first = a.getNext();
  // More than the 624 words of the state, so the second seed call meets a state that has been
  // regenerated and a position in the middle of it.
  for (int i = 0; i < 700; ++i) a.getNext();
  a.seed(42);
  b.seed(42);
  EXPECT_EQ(a.getNext(), first);
  EXPECT_EQ(b.getNext(), first);
}

TEST(RandomNumberGenerator, IsAServiceSeededFromTheClock) {
  CMersenneTwisterRandomNumberGenerator* const service = getRandomNumberGenerator();
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(getRandomNumberGenerator(), service);

  const int64_t before = getTimeManager()->getCurrentTimeMillis();
  CMersenneTwisterRandomNumberGenerator generator;
  const int64_t after = getTimeManager()->getCurrentTimeMillis();
  const uint32_t first = generator.getNext();
  bool seededWithin = false;
  // The seed cannot be read back. The clock was read on both sides of the constructor, so one of
  // the milliseconds between, cut to its low 32 bits, must reproduce the first number.
  for (int64_t millis = before; millis <= after && !seededWithin; ++millis) {
    seededWithin = std::mt19937(static_cast<uint32_t>(millis))() == first;
  }
  EXPECT_TRUE(seededWithin);
}

}  // namespace
}  // namespace zorp
