#pragma once

#include <utility>

namespace zorp {

/// The usual way to say "no resource": a null or zero value.
template <class T>
struct TZeroIsInvalid {
  static T invalid() { return T{}; }
  static bool isValid(T value) { return value != T{}; }
};

/// The sole owner of a handle or pointer that the function `Close` gives back. Each kind of resource gets a one-line
/// alias; those for Windows are in win32/resources.h.
template <class T, auto Close, class Validity = TZeroIsInvalid<T>>
class TUniqueResource {
 public:
  TUniqueResource() = default;
  explicit TUniqueResource(T value) : value_(value) {}
  TUniqueResource(TUniqueResource&& other) noexcept : value_(other.detach()) {}
  TUniqueResource& operator=(TUniqueResource&& other) noexcept {
    reset(other.detach());
    return *this;
  }
  ~TUniqueResource() { reset(); }

  T get() const { return value_; }
  /// For the resources that are pointers.
  T operator->() const { return value_; }
  explicit operator bool() const { return Validity::isValid(value_); }

  /// Closes what it owns and takes `value` instead.
  void reset(T value = Validity::invalid()) noexcept {
    const T old = std::exchange(value_, value);
    if (Validity::isValid(old)) Close(old);
  }

  /// Closes what it owns and gives the place for a call's out-parameter.
  T* put() {
    reset();
    return &value_;
  }

  /// Hands the resource to the caller.
  [[nodiscard]] T detach() noexcept { return std::exchange(value_, Validity::invalid()); }

 private:
  T value_ = Validity::invalid();
};

}  // namespace zorp
