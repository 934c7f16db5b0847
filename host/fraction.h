#pragma once

#include <cstdint>
#include <optional>

namespace ruk {

/// An exact rational number as the host hands it out: integral + numerator / denominator, with
/// 0 <= numerator < denominator and the fraction reduced, so the integral part is the value rounded down.
struct Fraction {
  int64_t integral = 0;
  int64_t numerator = 0;
  int64_t denominator = 1;

  bool operator==(const Fraction&) const = default;
};

// Each gives nothing when the result has no such form: a zero denominator, the inverse of 0, or a part that needs
// more than 64 bits. Intermediate values take 128 bits, so a day of 24000/1001 frames times 27,000,000 is exact.
std::optional<Fraction> makeFraction(int64_t integral, int64_t numerator, int64_t denominator);
std::optional<Fraction> add(const Fraction& a, const Fraction& b);
std::optional<Fraction> subtract(const Fraction& a, const Fraction& b);
std::optional<Fraction> multiply(const Fraction& a, const Fraction& b);
std::optional<Fraction> invert(const Fraction& a);

}  // namespace ruk
