#pragma once

#include <algorithm>
#include <exception>
#include <limits>
#include <vector>

#include "zorp/CObjectError.h"
#include "zorp/IComparable.h"
#include "zorp/TCleaningSimpleArray.h"

// What the object array and the constant array share: their element stores differ only in the constness of the
// elements. Every bulk operation reads its whole source before it changes the store, so that the source may be the
// array itself or one of its enumerators.
namespace zorp::arrayCore {

template <class Element>
using Store = TCleaningSimpleArray<Element>;

inline void require(bool condition, const char* method, const IBase* owner) {
  if (!condition) throw CInvalidArgError("the index is out of range", method, owner);
}

/// -1 stands for the end.
template <class Element>
int32_t position(const Store<Element>& store, int32_t index, const char* method, const IBase* owner) {
  const int32_t at = index == -1 ? store.getCount() : index;
  require(at >= 0 && at <= store.getCount(), method, owner);
  return at;
}

template <class Element>
void requireElement(const Store<Element>& store, int32_t index, const char* method, const IBase* owner) {
  require(index >= 0 && index < store.getCount(), method, owner);
}

/// What an enumerator yields: as many elements as it reports, or while it has more when it does not know. An error
/// stops the reading and is kept in `failure` for the caller to throw once it has stored what came.
template <class Element, class Enum>
std::vector<Element> read(Enum* elements, int32_t& reported, std::exception_ptr& failure) {
  std::vector<Element> read;
  reported = elements->getCount();
  try {
    if (reported < 0) {
      reported = -1;
      while (elements->hasMore()) read.push_back(elements->next());
    } else {
      read.reserve(static_cast<size_t>(std::min(reported, 1024)));
      for (int32_t i = 0; i < reported; ++i) read.push_back(elements->next());
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (reported < 0) reported = static_cast<int32_t>(read.size());
  return read;
}

/// Opens `slots` slots at `at` and fills them from `elements`, with nulls beyond its end.
template <class Element>
void insert(Store<Element>& store, int32_t at, const std::vector<Element>& elements, int32_t slots, const char* method,
            const IBase* owner) {
  const int32_t old = store.getCount();
  require(slots <= std::numeric_limits<int32_t>::max() - old, method, owner);
  if (slots == 0) return;
  store.setCount(old + slots);
  store.raw().moveRange(at + slots, at, old - at);
  for (int32_t i = 0; i < slots; ++i) {
    store[at + i] = static_cast<size_t>(i) < elements.size() ? elements[static_cast<size_t>(i)] : Element();
  }
}

/// Inserts what an enumerator yields; its error passes once the array holds what came.
template <class Element, class Enum>
void insertEnum(Store<Element>& store, int32_t at, Enum* elements, const char* method, const IBase* owner) {
  int32_t reported = 0;
  std::exception_ptr failure;
  const std::vector<Element> read = arrayCore::read<Element>(elements, reported, failure);
  insert(store, at, read, reported, method, owner);
  if (failure) std::rethrow_exception(failure);
}

/// Inserts another array's elements, read through its getCount() and get().
template <class Element, class Array>
void insertArray(Store<Element>& store, int32_t at, Array* other, const char* method, const IBase* owner) {
  std::vector<Element> read;
  const int32_t count = other->getCount();
  read.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int32_t i = 0; i < count; ++i) read.emplace_back(other->get(i));
  insert(store, at, read, static_cast<int32_t>(read.size()), method, owner);
}

template <class Element, class Pointer>
int32_t indexOfFrom(const Store<Element>& store, int32_t start, Pointer element) {
  for (int32_t i = std::max(start, 0); i < store.getCount(); ++i) {
    if (store[i].get() == element) return i;
  }
  return -1;
}

template <class Element, class Pointer>
void move(Store<Element>& store, int32_t index, Pointer element, const char* method, const IBase* owner) {
  const int32_t to = position(store, index, method, owner);
  const int32_t from = indexOfFrom(store, 0, element);
  if (from < 0) {
    store.raw().makeRoom(to, 1);
    store[to] = Element(element);
  } else {
    store.move(to, from);
  }
}

/// The heap sort whose order callers see; `compare` gets two slots and is positive when the first comes after.
template <class Element, class Compare>
void heapSort(Store<Element>& store, Compare compare) {
  const int32_t n = store.getCount();
  if (n < 2) return;
  const auto slot = [&store](int32_t heapPosition) -> Element& { return store[heapPosition - 1]; };
  const auto siftDown = [&](int32_t p, int32_t last) {
    while (2 * p <= last) {
      int32_t c = 2 * p;
      if (c < last && compare(slot(c + 1), slot(c)) > 0) ++c;
      if (compare(slot(p), slot(c)) >= 0) return;
      slot(p).swap(slot(c));
      p = c;
    }
  };
  for (int32_t p = n / 2; p >= 2; --p) siftDown(p, n);
  for (int32_t last = n; last > 1; --last) {
    siftDown(1, last);
    slot(1).swap(slot(last));
  }
}

/// The order of sort(): nulls first, then by IComparable; reversed when descending.
template <class Element>
void sortComparable(Store<Element>& store, bool ascending) {
  heapSort(store, [ascending](const Element& a, const Element& b) -> int32_t {
    int32_t order = 0;
    if (!a || !b) {
      order = (a ? 1 : 0) - (b ? 1 : 0);
    } else {
      order = castToOrThrow<IComparable>(a.get())->compareTo(b.get());
    }
    const int32_t sign = (order > 0) - (order < 0);
    return ascending ? sign : -sign;
  });
}

}  // namespace zorp::arrayCore
