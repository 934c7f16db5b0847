#pragma once

#include <cstdint>

#include "zorp/IEnum.h"

namespace zorp {

/// An ordered, growable sequence of objects, null allowed, each held by a reference of the array's own. Elements are
/// told apart by identity alone. An index of -1 stands for the end, and an index out of range throws
/// CInvalidArgError. Not locked: a caller that shares an array locks around every use.
class IArray : public virtual IBase {
 public:
  /// How sortBy() orders two slots: positive when `a` comes after `b`. It must not change the array.
  using CompareFunction = int32_t (*)(const P<IBase>* a, const P<IBase>* b, void* userData);

  virtual void add(IBase* element) = 0;
  /// Appends what the enumerator yields; one that reports its count is trusted to give that many elements, and
  /// where it gives fewer the rest stay null and its CEndOfEnumError passes. The enumerator may be this array's own.
  virtual void addEnum(IEnum* elements) = 0;
  /// The other array may be this one.
  virtual void addArray(IArray* other) = 0;
  virtual void insert(int32_t index, IBase* element) = 0;
  /// As addEnum(), at `index`.
  virtual void insertEnum(int32_t index, IEnum* elements) = 0;
  virtual void insertArray(int32_t index, IArray* other) = 0;
  /// Inserts before the first occurrence of `existing`, or at the end when there is none.
  virtual void insertBefore(IBase* existing, IBase* element) = 0;
  virtual void insertEnumBefore(IBase* existing, IEnum* elements) = 0;
  virtual void insertArrayBefore(IBase* existing, IArray* other) = 0;
  /// Removes the first occurrence; false when there is none.
  virtual bool remove(IBase* element) = 0;
  virtual void removeAt(int32_t index) = 0;
  /// Removes one occurrence of each element that the enumerator yields.
  virtual void removeEnum(IEnum* elements) = 0;
  /// Removes one occurrence of each of the other array's elements, from its last to its first.
  virtual void removeArray(IArray* other) = 0;
  /// Drops every element and keeps the capacity.
  virtual void clear() = 0;
  /// Moves the element to stand before the element now at `index`, or last for -1; inserts it there when absent.
  virtual void move(int32_t index, IBase* element) = 0;
  virtual void moveAt(int32_t toIndex, int32_t fromIndex) = 0;
  /// The first index that holds the element, or -1.
  virtual int32_t indexOf(IBase* element) = 0;
  /// The first index from `start` on that holds the element, or -1.
  virtual int32_t indexOfFrom(int32_t start, IBase* element) = 0;
  /// Grows with nulls, or drops the elements cut off.
  virtual void setCount(int32_t count) = 0;
  virtual int32_t getCount() = 0;
  /// Borrowed: valid while the slot holds it.
  virtual IBase* get(int32_t index) = 0;
  virtual void set(int32_t index, IBase* element) = 0;
  /// The same as getCount().
  virtual int32_t getSize() = 0;
  /// The enumerators read the array as it is at each call, and keep its elements alive after the array has gone.
  virtual P<IEnum> getEnum() = 0;
  virtual P<IConstEnum> getConstEnum() = 0;
  virtual P<IEnum> getReverseEnum() = 0;
  virtual P<IConstEnum> getReverseConstEnum() = 0;
  virtual bool contains(IBase* element) = 0;
  virtual bool isEmpty() = 0;
  /// The same as clear().
  virtual void removeAll() = 0;
  /// Gives back the capacity beyond the count.
  virtual void compact() = 0;
  /// The same as get().
  virtual IBase* getAt(int32_t index) = 0;
  /// A heap sort, so elements that compare equal may change places.
  virtual void sortBy(CompareFunction compare, void* userData) = 0;
  /// Sorts by IComparable, nulls first when ascending and last otherwise. An element that is not comparable throws
  /// CCastError and leaves the elements in some order, none lost.
  virtual void sort(bool ascending) = 0;
};

}  // namespace zorp
