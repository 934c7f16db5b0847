#pragma once

#include <array>
#include <cstdint>

#include "zorp/CObject.h"

namespace zorp {

/// 32-bit pseudo-random numbers: exactly the sequence of the reference MT19937 generator for a given seed. Not for
/// secrets. It has no lock: callers that share one serialise their calls.
class CMersenneTwisterRandomNumberGenerator : public CObject {
 public:
  /// Seeds with the low 32 bits of the current time in milliseconds.
  CMersenneTwisterRandomNumberGenerator();

  /// Restarts the sequence of `seed`.
  void seed(uint32_t seed);
  uint32_t getNext();

 private:
  static constexpr int32_t kStateSize = 624;

  void regenerate();

  std::array<uint32_t, kStateSize> state_{};
  int32_t index_ = kStateSize;
};

/// The process-wide generator, made on the first request; the system object makes unique names with it.
CMersenneTwisterRandomNumberGenerator* getRandomNumberGenerator();

}  // namespace zorp
