#pragma once

#include <exception>
#include <stdexcept>
#include <string>

#include "ruk.h"

void v2udoza_log(ruk_context* ctx, const char* text);

namespace v2udoza {

/// A cause that fails the callback in hand, where the failure is found deep down: guarded() logs its text as it is.
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Runs a host callback's body so that no exception passes into the host: one that escapes is logged with its
/// text (a Failure's alone, any other as an internal error) and the callback fails.
template <class Result = int, class Body>
Result guarded(ruk_context* ctx, Body&& body) noexcept {
  try {
    return body();
  } catch (const Failure& failure) {
    v2udoza_log(ctx, failure.what());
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
