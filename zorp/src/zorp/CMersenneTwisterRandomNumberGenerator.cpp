#include "zorp/CMersenneTwisterRandomNumberGenerator.h"

#include "zorp/CGlobalObjFactory.h"
#include "zorp/ITimeManager.h"

namespace zorp {

namespace {

constexpr int32_t kShift = 397;
constexpr uint32_t kMatrix = 0x9908B0DF;
constexpr uint32_t kUpperBit = 0x80000000;
constexpr uint32_t kLowerBits = 0x7FFFFFFF;
constexpr uint32_t kSeedMultiplier = 1812433253;

}  // namespace

CMersenneTwisterRandomNumberGenerator::CMersenneTwisterRandomNumberGenerator() {
  seed(static_cast<uint32_t>(getTimeManager()->getCurrentTimeMillis()));
}

void CMersenneTwisterRandomNumberGenerator::seed(uint32_t seed) {
  state_[0] = seed;
  for (uint32_t i = 1; i < kStateSize; ++i) state_[i] = kSeedMultiplier * (state_[i - 1] ^ (state_[i - 1] >> 30)) + i;
  index_ = kStateSize;
}

void CMersenneTwisterRandomNumberGenerator::regenerate() {
  // In place and in increasing order: from k = 227 on, the words that the twist reads have been replaced already.
  for (int32_t k = 0; k < kStateSize; ++k) {
    const uint32_t y = (state_[k] & kUpperBit) | (state_[(k + 1) % kStateSize] & kLowerBits);
    state_[k] = state_[(k + kShift) % kStateSize] ^ (y >> 1) ^ ((y & 1) ? kMatrix : 0);
  }
  index_ = 0;
}

uint32_t CMersenneTwisterRandomNumberGenerator::getNext() {
  if (index_ >= kStateSize) regenerate();
  uint32_t y = state_[index_++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680;
  y ^= (y << 15) & 0xEFC60000;
  y ^= y >> 18;
  return y;
}

CMersenneTwisterRandomNumberGenerator* getRandomNumberGenerator() {
  return getService<CMersenneTwisterRandomNumberGenerator, createDefault<CMersenneTwisterRandomNumberGenerator>>()
      .get();
}

}  // namespace zorp
