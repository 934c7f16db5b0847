#include "fraction.h"

#include <limits>
#include <utility>

namespace ruk {
namespace {

// 128-bit two's-complement arithmetic: the 32-bit compiler has no 128-bit integer, and both targets must agree.
struct Wide {
  uint64_t hi = 0;
  uint64_t lo = 0;
};

constexpr Wide unsignedWide(uint64_t value) { return {0, value}; }
constexpr Wide signedWide(int64_t value) { return {value < 0 ? ~uint64_t{0} : 0, static_cast<uint64_t>(value)}; }
constexpr bool isZero(Wide a) { return a.hi == 0 && a.lo == 0; }
constexpr bool isNegative(Wide a) { return (a.hi >> 63) != 0; }

constexpr Wide operator+(Wide a, Wide b) {
  Wide sum{a.hi + b.hi, a.lo + b.lo};
  if (sum.lo < a.lo) ++sum.hi;
  return sum;
}

constexpr Wide operator-(Wide a, Wide b) {
  Wide difference{a.hi - b.hi, a.lo - b.lo};
  if (a.lo < b.lo) --difference.hi;
  return difference;
}

constexpr Wide negate(Wide a) { return Wide{} - a; }

// Unsigned order.
constexpr bool operator<(Wide a, Wide b) { return a.hi < b.hi || (a.hi == b.hi && a.lo < b.lo); }

constexpr Wide multiply(uint64_t a, uint64_t b) {
  const uint64_t aLow = a & 0xFFFFFFFF, aHigh = a >> 32, bLow = b & 0xFFFFFFFF, bHigh = b >> 32;
  const uint64_t low = aLow * bLow;
  const uint64_t middle1 = aHigh * bLow + (low >> 32);
  const uint64_t middle2 = aLow * bHigh + (middle1 & 0xFFFFFFFF);
  return {aHigh * bHigh + (middle1 >> 32) + (middle2 >> 32), (middle2 << 32) | (low & 0xFFFFFFFF)};
}

constexpr uint64_t magnitude(int64_t value) { return value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : value; }

constexpr Wide multiplySigned(int64_t a, uint64_t b) {
  const Wide product = multiply(magnitude(a), b);
  return a < 0 ? negate(product) : product;
}

// Unsigned division; `divisor` is not 0.
void divide(Wide dividend, Wide divisor, Wide& quotient, Wide& remainder) {
  if (dividend.hi == 0 && divisor.hi == 0) {
    quotient = unsignedWide(dividend.lo / divisor.lo);
    remainder = unsignedWide(dividend.lo % divisor.lo);
    return;
  }
  quotient = {};
  remainder = {};
  for (int bit = 127; bit >= 0; --bit) {
    remainder = {(remainder.hi << 1) | (remainder.lo >> 63), remainder.lo << 1};
    remainder.lo |= (bit >= 64 ? dividend.hi >> (bit - 64) : dividend.lo >> bit) & 1;
    if (!(remainder < divisor)) {
      remainder = remainder - divisor;
      if (bit >= 64) {
        quotient.hi |= uint64_t{1} << (bit - 64);
      } else {
        quotient.lo |= uint64_t{1} << bit;
      }
    }
  }
}

Wide greatestCommonDivisor(Wide a, Wide b) {
  while (!isZero(b)) {
    if (a.hi == 0 && b.hi == 0) {
      uint64_t x = a.lo, y = b.lo;
      while (y != 0) x = std::exchange(y, x % y);
      return unsignedWide(x);
    }
    Wide quotient, remainder;
    divide(a, b, quotient, remainder);
    a = b;
    b = remainder;
  }
  return a;
}

uint64_t greatestCommonDivisor(uint64_t a, uint64_t b) {
  return greatestCommonDivisor(unsignedWide(a), unsignedWide(b)).lo;
}

// value = quotient * divisor + remainder with 0 <= remainder < divisor, for a signed value.
void floorDivide(Wide value, uint64_t divisor, Wide& quotient, uint64_t& remainder) {
  Wide rest;
  if (!isNegative(value)) {
    divide(value, unsignedWide(divisor), quotient, rest);
    remainder = rest.lo;
    return;
  }
  divide(negate(value), unsignedWide(divisor), quotient, rest);
  remainder = 0;
  if (!isZero(rest)) {
    quotient = quotient + unsignedWide(1);
    remainder = divisor - rest.lo;
  }
  quotient = negate(quotient);
}

constexpr bool fitsSigned64(Wide value) {
  return (value.hi == 0 && !(value.lo >> 63)) || (value.hi == ~uint64_t{0} && (value.lo >> 63));
}

constexpr uint64_t kLargestDenominator = std::numeric_limits<int64_t>::max();

// integral + numerator / denominator on the way to a Fraction: the integral part is signed, 0 <= numerator <
// denominator.
struct Mixed {
  Wide integral;
  Wide numerator;
  Wide denominator = unsignedWide(1);
};

// Reduces; nothing when a part will not fit.
std::optional<Mixed> reduce(Mixed value) {
  if (isZero(value.numerator)) {
    value.denominator = unsignedWide(1);
  } else {
    const Wide divisor = greatestCommonDivisor(value.numerator, value.denominator);
    Wide rest;
    divide(value.numerator, divisor, value.numerator, rest);
    divide(value.denominator, divisor, value.denominator, rest);
  }
  if (value.denominator.hi != 0 || value.denominator.lo > kLargestDenominator) return std::nullopt;
  return value;
}

std::optional<Fraction> toFraction(const std::optional<Mixed>& value) {
  if (!value || !fitsSigned64(value->integral)) return std::nullopt;
  return Fraction{static_cast<int64_t>(value->integral.lo), static_cast<int64_t>(value->numerator.lo),
                  static_cast<int64_t>(value->denominator.lo)};
}

// Both reduced, with denominators of 63 bits.
std::optional<Mixed> addMixed(const Mixed& a, const Mixed& b) {
  const uint64_t divisor = greatestCommonDivisor(a.denominator.lo, b.denominator.lo);
  const uint64_t aFactor = b.denominator.lo / divisor, bFactor = a.denominator.lo / divisor;
  Mixed sum{a.integral + b.integral, multiply(a.numerator.lo, aFactor) + multiply(b.numerator.lo, bFactor),
            multiply(bFactor, b.denominator.lo)};
  if (!(sum.numerator < sum.denominator)) {
    sum.numerator = sum.numerator - sum.denominator;
    sum.integral = sum.integral + unsignedWide(1);
  }
  return reduce(sum);
}

Mixed toMixed(const Fraction& a) {
  return {signedWide(a.integral), unsignedWide(static_cast<uint64_t>(a.numerator)),
          unsignedWide(static_cast<uint64_t>(a.denominator))};
}

// The signed value / divisor as a mixed number.
std::optional<Mixed> quotientOf(Wide value, uint64_t divisor) {
  Mixed result;
  uint64_t remainder;
  floorDivide(value, divisor, result.integral, remainder);
  result.numerator = unsignedWide(remainder);
  result.denominator = unsignedWide(divisor);
  return reduce(result);
}

}  // namespace

std::optional<Fraction> makeFraction(int64_t integral, int64_t numerator, int64_t denominator) {
  if (denominator == 0) return std::nullopt;
  Wide top = signedWide(numerator);
  if (denominator < 0) top = negate(top);
  auto fraction = quotientOf(top, magnitude(denominator));
  if (!fraction) return std::nullopt;
  fraction->integral = fraction->integral + signedWide(integral);
  return toFraction(fraction);
}

std::optional<Fraction> add(const Fraction& a, const Fraction& b) {
  return toFraction(addMixed(toMixed(a), toMixed(b)));
}

std::optional<Fraction> subtract(const Fraction& a, const Fraction& b) {
  const uint64_t divisor = greatestCommonDivisor(a.denominator, b.denominator);
  const uint64_t aFactor = b.denominator / divisor, bFactor = a.denominator / divisor;
  const Wide aPart = multiply(a.numerator, aFactor), bPart = multiply(b.numerator, bFactor);
  Mixed difference{signedWide(a.integral) - signedWide(b.integral), {}, multiply(bFactor, b.denominator)};
  if (aPart < bPart) {
    difference.numerator = difference.denominator - (bPart - aPart);
    difference.integral = difference.integral - unsignedWide(1);
  } else {
    difference.numerator = aPart - bPart;
  }
  return toFraction(reduce(difference));
}

std::optional<Fraction> multiply(const Fraction& a, const Fraction& b) {
  // (ai + an/ad)(bi + bn/bd) = ai bi + ai bn/bd + bi an/ad + an bn/(ad bd)
  const Wide integralProduct = isNegative(signedWide(a.integral)) == isNegative(signedWide(b.integral))
                                   ? multiply(magnitude(a.integral), magnitude(b.integral))
                                   : negate(multiply(magnitude(a.integral), magnitude(b.integral)));
  std::optional<Mixed> product = Mixed{integralProduct, {}, unsignedWide(1)};
  for (const auto& [whole, part] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
    const auto term = quotientOf(multiplySigned(whole->integral, part->numerator), part->denominator);
    if (!product || !term) return std::nullopt;
    product = addMixed(*product, *term);
  }
  if (a.numerator != 0 && b.numerator != 0) {
    const uint64_t aCross = greatestCommonDivisor(a.numerator, b.denominator);
    const uint64_t bCross = greatestCommonDivisor(b.numerator, a.denominator);
    const Mixed parts{{},
                      multiply(a.numerator / aCross, b.numerator / bCross),
                      multiply(a.denominator / bCross, b.denominator / aCross)};
    const auto term = reduce(parts);
    if (!product || !term) return std::nullopt;
    product = addMixed(*product, *term);
  }
  return toFraction(product);
}

std::optional<Fraction> invert(const Fraction& a) {
  // 1 / (i + n/d) = d / (i d + n)
  const Wide whole = multiplySigned(a.integral, a.denominator) + unsignedWide(a.numerator);
  if (isZero(whole)) return std::nullopt;
  const bool negative = isNegative(whole);
  const Wide size = negative ? negate(whole) : whole;
  if (size.hi != 0 || size.lo > kLargestDenominator) return std::nullopt;
  return makeFraction(0, negative ? -a.denominator : a.denominator, static_cast<int64_t>(size.lo));
}

}  // namespace ruk
