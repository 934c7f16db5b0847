#pragma once

#include <exception>
#include <string>

#include "ruk.h"

void v2udoza_log(ruk_context* ctx, const char* text);

namespace v2udoza {

/// Runs a host callback's body so that no exception passes into the host: one that escapes is logged with its
/// text and the callback fails.
template <class Result = int, class Body>
Result guarded(ruk_context* ctx, Body&& body) noexcept {
  try {
    return body();
  } catch (const std::exception& error) {
    try {
      v2udoza_log(ctx, (std::string("internal error: ") + error.what()).c_str());
    } catch (...) {
    }
  } catch (...) {
    v2udoza_log(ctx, "internal error");
  }
  return Result{};
}

}  // namespace v2udoza
