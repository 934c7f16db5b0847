#pragma once

#include <utility>

namespace zorp {

/// A pointer that holds a reference only when it is strong. A weak one is a plain pointer: its object must outlive it
/// or take it away first.
template <class T>
class PFrail {
 public:
  PFrail() = default;
  PFrail(T* object, bool strong) : object_(object), strong_(strong) {
    if (holdsReference()) object_->addRef();
  }
  PFrail(const PFrail& other) : PFrail(other.object_, other.strong_) {}
  PFrail(PFrail&& other) noexcept
      : object_(std::exchange(other.object_, nullptr)), strong_(std::exchange(other.strong_, true)) {}

  ~PFrail() {
    if (holdsReference()) object_->release();
  }

  /// Takes the new object before it releases the old one, which may be the new one's only owner.
  PFrail& operator=(PFrail other) noexcept {
    std::swap(object_, other.object_);
    std::swap(strong_, other.strong_);
    return *this;
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }

  /// Compares the objects, however they are held.
  bool operator==(const PFrail& other) const { return object_ == other.object_; }

 private:
  bool holdsReference() const { return object_ && strong_; }

  T* object_ = nullptr;
  bool strong_ = true;
};

}  // namespace zorp
