#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

namespace zorp {

/// A counted pointer to a library object. It converts to a plain pointer by itself, so it can be passed wherever an
/// object is borrowed. Distinct pointers to one object may live on different threads; one pointer may not be shared
/// without a lock.
template <class T>
class P {
 public:
  constexpr P() = default;
  constexpr P(std::nullptr_t) {}
  /// Adds a reference. A new object, whose first reference is to be taken over, comes from makeObject().
  P(T* object) : object_(object) {
    if (object_) object_->addRef();
  }
  P(const P& other) : P(other.object_) {}
  P(P&& other) noexcept : object_(other.detach()) {}
  template <class U>
  requires std::convertible_to<U*, T*> P(const P<U>& other) : P(static_cast<T*>(other.get())) {}
  template <class U>
  requires std::convertible_to<U*, T*> P(P<U>&& other)
  noexcept : object_(other.detach()) {}

  ~P() {
    if (object_) object_->release();
  }

  /// Takes the new object before it releases the old one, which may be the new one's only owner.
  P& operator=(P other) noexcept {
    swap(other);
    return *this;
  }

  /// Takes over a reference that the caller holds.
  static P adopt(T* object) {
    P pointer;
    pointer.object_ = object;
    return pointer;
  }

  /// Hands the reference to the caller and becomes null.
  [[nodiscard]] T* detach() noexcept { return std::exchange(object_, nullptr); }

  void swap(P& other) noexcept { std::swap(object_, other.object_); }

  T* get() const { return object_; }
  operator T*() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }

 private:
  T* object_ = nullptr;
};

/// A counted pointer to an object that its holder only reads.
template <class T>
using PC = P<const T>;

/// Makes an object and hands its first reference to the result.
template <class T, class... Args>
P<T> makeObject(Args&&... args) {
  return P<T>::adopt(new T(std::forward<Args>(args)...));
}

/// Gives the class T its creation function.
template <class T>
class TCreatable {
 public:
  /// Puts a new T into `out`, which is left null when the constructor throws. The caller's source file and line are
  /// accepted and ignored.
  template <class Interface, class... Args>
  static void create(P<Interface>& out, const char* /*file*/, int /*line*/, Args&&... args) {
    const P<Interface> previous = std::move(out);  // an argument may point into it
    out = makeObject<T>(std::forward<Args>(args)...);
  }
};

}  // namespace zorp
