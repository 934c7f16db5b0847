// Fraction arithmetic whose every failure names its cause: a work call never fails in silence because a time or a
// frame rate took the host's fractions past 64 bits.

#include "fractions.h"

#include <string>

#include "guard.h"

namespace v2udoza {
namespace {

/// "1/3", "-601", "(2 + 1/7)": a fraction as the host holds it, in seconds.
std::string text(ruk_fract* value) {
  if (!value) return "(none)";
  const int64_t integral = ruk_fractGetIntegralPart(value), numerator = ruk_fractGetNumerator(value);
  if (numerator == 0) return std::to_string(integral);
  const std::string part = std::to_string(numerator) + "/" + std::to_string(ruk_fractGetDenominator(value));
  return integral == 0 ? part : "(" + std::to_string(integral) + " + " + part + ")";
}

[[noreturn]] void doesNotFit(const char* what, const std::string& from) {
  throw Failure(std::string(what) + " does not fit the host's fractions: " + from);
}

HostRef<ruk_fract> checked(ruk_fract* result, const char* what, ruk_fract* a, const char* operation, ruk_fract* b) {
  if (!result) doesNotFit(what, text(a) + " s" + operation + text(b) + " s");
  return HostRef<ruk_fract>(result);
}

}  // namespace

HostRef<ruk_fract> fraction(ruk_context* ctx, int64_t integral, int64_t numerator, int64_t denominator) {
  HostRef<ruk_fract> result(ruk_newFract(ctx, integral, numerator, denominator));
  if (!result) throw Failure("out of host memory");
  return result;
}

HostRef<ruk_fract> add(ruk_fract* a, ruk_fract* b, const char* what) {
  return checked(ruk_fractAdd(a, b), what, a, " + ", b);
}

HostRef<ruk_fract> subtract(ruk_fract* a, ruk_fract* b, const char* what) {
  return checked(ruk_fractSub(a, b), what, a, " - ", b);
}

int64_t ticks(ruk_context* ctx, ruk_fract* time, int64_t perSecond, int64_t offset, const char* what) {
  const HostRef<ruk_fract> rate = fraction(ctx, perSecond, 0, 1);
  const HostRef<ruk_fract> product(ruk_fractMul(time, rate.get()));
  // The text is made only for a failure: this runs for every time stamp.
  const auto from = [&] { return text(time) + " s at " + std::to_string(perSecond) + " per second"; };
  if (!product) doesNotFit(what, from());
  int64_t result;
  if (__builtin_add_overflow(ruk_fractGetIntegralPart(product.get()), offset, &result)) {
    throw Failure(std::string(what) + " does not fit in 64 bits: " + from() + ", plus " + std::to_string(offset));
  }
  return result;
}

}  // namespace v2udoza
