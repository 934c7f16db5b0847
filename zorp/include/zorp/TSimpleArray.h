#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>

#include "zorp/CObject.h"

namespace zorp {

/// A growable array of counted or frail pointers: the store under every collection of the library. It tests no
/// index: callers keep 0 <= index < count, and 0 <= position <= count where slots are opened. Not locked.
/// Every slot of the block holds an element, in use or not: a slot given up keeps its element until it is reused or
/// the block goes, unless the caller resets it (TCleaningSimpleArray does).
template <class T>
class TSimpleArray : public CObject {
 public:
  static constexpr int32_t kDefaultGrowthStep = 10;

  /// A step of 0 or less is the default.
  explicit TSimpleArray(int32_t growthStep = kDefaultGrowthStep)
      : growthStep_(growthStep > 0 ? growthStep : kDefaultGrowthStep) {}
  TSimpleArray(const TSimpleArray&) = delete;
  TSimpleArray& operator=(const TSimpleArray&) = delete;
  ~TSimpleArray() override {
    count_ = 0;
    if (capacity_ > 0) setCapacity(0);
  }

  int32_t getCount() const { return count_; }
  int32_t getCapacity() const { return capacity_; }
  T& operator[](int32_t index) { return items_[index]; }
  const T& operator[](int32_t index) const { return items_[index]; }

  /// Grows, when needed, to at least `needed` and by at least the growth step.
  void ensureCapacity(int32_t needed) {
    if (capacity_ < needed) setCapacity(std::max<int64_t>(needed, int64_t{capacity_} + growthStep_));
  }

  /// Replaces the block by one of `capacity` elements, keeping as many elements as fit. A failed allocation leaves
  /// the array as it was.
  void setCapacity(int64_t capacity) {
    if (capacity == capacity_) return;
    if (capacity > std::numeric_limits<int32_t>::max() ||
        capacity > static_cast<int64_t>(std::numeric_limits<int32_t>::max() / sizeof(T))) {
      throw std::bad_alloc();
    }
    const auto newCapacity = static_cast<int32_t>(capacity);
    const int32_t kept = std::min(count_, newCapacity);
    T* const items = newCapacity > 0 ? new T[static_cast<size_t>(newCapacity)] : nullptr;
    for (int32_t i = 0; i < kept; ++i) items[i] = items_[i];
    delete[] items_;
    items_ = items;
    capacity_ = newCapacity;
    count_ = kept;
  }

  /// Copies `n` elements from `from` to `to`, overlapping or not; the source slots keep theirs. The count stays.
  void moveRange(int32_t to, int32_t from, int32_t n) {
    if (n <= 0) return;
    ensureCapacity(to + n);
    if (to < from) {
      for (int32_t j = 0; j < n; ++j) items_[to + j] = items_[from + j];
    } else {
      for (int32_t j = n - 1; j >= 0; --j) items_[to + j] = items_[from + j];
    }
  }

  /// Opens `n` slots at `at`; they still hold their old elements, which the caller replaces at once.
  void makeRoom(int32_t at, int32_t n) {
    ensureCapacity(count_ + n);
    for (int32_t i = count_ - 1; i >= at; --i) items_[i + n] = items_[i];
    count_ += n;
  }

  /// Moves the element at `from` to stand before the element that was at `to`, or last when `to` is the count.
  void move(int32_t to, int32_t from) {
    makeRoom(to, 1);
    const int32_t source = from >= to ? from + 1 : from;
    items_[to] = items_[source];
    moveRange(source, source + 1, count_ - source - 1);
    --count_;
  }

  /// Removes the first element equal to `element` (frail pointers compare their objects only).
  bool remove(const T& element) {
    for (int32_t i = 0; i < count_; ++i) {
      if (items_[i] == element) {
        moveRange(i, i + 1, count_ - i - 1);
        --count_;
        return true;
      }
    }
    return false;
  }

  /// Sets the count without touching any slot; see TCleaningSimpleArray for the one that cleans.
  void setCountRaw(int32_t count) { count_ = count; }

 private:
  T* items_ = nullptr;  // capacity_ elements, null while there are none
  int32_t capacity_ = 0;
  int32_t count_ = 0;  // the first count_ elements are in use
  const int32_t growthStep_;
};

}  // namespace zorp
