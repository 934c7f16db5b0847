#pragma once

// The steps that every value store takes alike, whatever its medium.

#include <optional>
#include <utility>

#include "zorp/IValueStore.h"

namespace zorp::valuestore {

/// What a typed load answers: the value when the store holds one of the kind asked for, else the caller's default.
/// `found`, when given, receives which of the two it was.
template <class T>
T loadedOr(std::optional<T> value, T defaultValue, bool* found) {
  if (found) *found = value.has_value();
  return value ? std::move(*value) : std::move(defaultValue);
}

/// The copy of one child store in assignTo(): the source's child, opened for reading, goes into the target's child of
/// the same name, opened for reading and writing so that it is made where it is missing and also opens where it
/// exists already. Nothing is copied when either side gives no store.
inline void assignChild(IValueStore& source, IValueStore& target, const String& name) {
  const P<IValueStore> from = source.openStore(name, kValueStoreRead);
  const P<IValueStore> to = target.openStore(name, kValueStoreRead | kValueStoreWrite);
  if (from && to) from->assignTo(to);
}

}  // namespace zorp::valuestore
