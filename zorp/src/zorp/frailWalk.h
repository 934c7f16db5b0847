#pragma once

#include <cstdint>
#include <vector>

#include "zorp/IBase.h"
#include "zorp/P.h"
#include "zorp/TFrailArray.h"

namespace zorp {

template <class I>
bool contains(const TFrailArray<I>& list, const IBase* entry) {
  for (int32_t i = 0; i < list.getCount(); ++i) {
    if (list.getBase(i) == entry) return true;
  }
  return false;
}

/// Calls `call` with each listener of the list, the last added first, under a counted reference. A callee may add or
/// remove listeners: the walk goes over the entries as they were when it began, skips those that have been removed
/// since, and so calls each listener that is still registered once.
template <class I, class Call>
void callEachLastToFirst(const TFrailArray<I>& list, Call&& call) {
  std::vector<IBase*> entries;
  entries.reserve(list.getCount());
  for (int32_t i = list.getCount() - 1; i >= 0; --i) entries.push_back(list.getBase(i));
  for (IBase* entry : entries) {
    if (!contains(list, entry)) continue;
    const P<I> listener = dynamic_cast<I*>(entry);
    if (listener) call(listener.get());
  }
}

}  // namespace zorp
