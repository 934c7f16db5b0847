#pragma once

#include "zorp/TSimpleArray.h"

namespace zorp {

/// A TSimpleArray that empties every slot it gives up, so that it holds no reference beyond its elements.
template <class T>
class TCleaningSimpleArray : public CObject, public TCreatable<TCleaningSimpleArray<T>> {
 public:
  explicit TCleaningSimpleArray(int32_t growthStep = TSimpleArray<T>::kDefaultGrowthStep) : elements_(growthStep) {}

  int32_t getCount() const { return elements_.getCount(); }
  int32_t getCapacity() const { return elements_.getCapacity(); }
  T& operator[](int32_t index) { return elements_[index]; }
  const T& operator[](int32_t index) const { return elements_[index]; }
  /// The array itself, for the operations that need no cleaning.
  TSimpleArray<T>& raw() { return elements_; }

  void add(const T& element) {
    const int32_t count = elements_.getCount();
    elements_.ensureCapacity(count + 1);
    elements_[count] = element;
    elements_.setCountRaw(count + 1);
  }

  bool remove(const T& element) {
    if (!elements_.remove(element)) return false;
    resetSlot(elements_.getCount());
    return true;
  }

  void removeAt(int32_t index) {
    const int32_t count = elements_.getCount();
    elements_.moveRange(index, index + 1, count - index - 1);
    elements_.setCountRaw(count - 1);
    resetSlot(count - 1);
  }

  void move(int32_t to, int32_t from) {
    elements_.move(to, from);
    resetSlot(elements_.getCount());
  }

  /// Grows with default elements, or shrinks and drops the elements cut off.
  void setCount(int32_t count) {
    const int32_t old = elements_.getCount();
    elements_.ensureCapacity(count);
    elements_.setCountRaw(count);
    for (int32_t i = count; i < std::min(old, elements_.getCapacity()); ++i) elements_[i] = T();
  }

  /// Drops every element and keeps the capacity.
  void clear() { setCount(0); }

 private:
  void resetSlot(int32_t index) {
    if (index < elements_.getCapacity()) elements_[index] = T();
  }

  TSimpleArray<T> elements_;
};

}  // namespace zorp
