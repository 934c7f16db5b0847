#pragma once

// The host's fraction arithmetic as a work call uses it. The host gives null for a result that it cannot hold (a
// part beyond 64 bits); each of these throws a v2udoza::Failure instead, whose text names what was being worked
// out and from what, so that the work call fails with that one log entry (guard.h) and writes nothing of it.

#include <cstdint>

#include "v2udoza.h"

namespace v2udoza {

/// A new fraction integral + numerator / denominator.
HostRef<ruk_fract> fraction(ruk_context* ctx, int64_t integral, int64_t numerator, int64_t denominator);
/// a + b and a - b; `what` names the result in the failure's text ("the PCR clock").
HostRef<ruk_fract> add(ruk_fract* a, ruk_fract* b, const char* what);
HostRef<ruk_fract> subtract(ruk_fract* a, ruk_fract* b, const char* what);
/// The ticks of a clock of `perSecond` ticks at `time` seconds, plus `offset`: the integral part of time ×
/// perSecond (the host's, rounded down) plus the offset, which must fit in 64 signed bits too.
int64_t ticks(ruk_context* ctx, ruk_fract* time, int64_t perSecond, int64_t offset, const char* what);

}  // namespace v2udoza
