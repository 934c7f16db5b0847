#pragma once

#include <vector>

#include "zorp/PFrail.h"
#include "zorp/TCleaningSimpleArray.h"

namespace zorp {

/// The common base of the listener lists.
class CFrailArrayTemplateBase : public CObject {};

/// A list of listeners of the interface I. A strong entry keeps its listener alive; a weak one does not, so a weak
/// listener must be removed before it is destroyed. One listener may be added more than once. Not locked: the owner
/// guards the list and its walks.
template <class I>
class TFrailArray : public CFrailArrayTemplateBase {
 public:
  TFrailArray() { Entries::create(entries_, "zorp/include/zorp/TFrailArray", __LINE__); }

  void add(I* listener, bool strong) { entries_->add(PFrail<IBase>(listener, strong)); }

  /// Removes the first entry of the listener; false when there is none.
  bool remove(I* listener) { return entries_->remove(PFrail<IBase>(listener, false)); }

  int32_t getCount() const { return entries_->getCount(); }
  /// The entry at `index`, borrowed.
  IBase* getAt(int32_t index) const { return (*entries_)[index].get(); }

  /// Removes every entry.
  void clear() { entries_->clear(); }

  /// Calls `visit` with each listener, from the last added to the first, holding a reference to it meanwhile.
  /// An entry that a call removes is not visited afterwards, one that a call adds is not visited at all, and each
  /// other entry is visited exactly once.
  template <class Visit>
  void forEach(Visit&& visit) {
    walk(visit, true);
  }
  /// As forEach(), from the first added to the last.
  template <class Visit>
  void forEachOldestFirst(Visit&& visit) {
    walk(visit, false);
  }

 private:
  template <class Visit>
  void walk(Visit& visit, bool newestFirst) {
    const int32_t count = getCount();
    std::vector<P<IBase>> pending;
    pending.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) pending.emplace_back(getAt(newestFirst ? count - 1 - i : i));
    for (size_t i = 0; i < pending.size(); ++i) {
      if (!isStillRegistered(pending, i)) continue;
      if (I* const listener = dynamic_cast<I*>(pending[i].get())) visit(listener);
    }
  }

  using Entries = TCleaningSimpleArray<PFrail<IBase>>;

  /// Whether the list still has an entry for pending[i] that the walk has not yet spent on an earlier duplicate.
  bool isStillRegistered(const std::vector<P<IBase>>& pending, size_t i) const {
    int32_t earlier = 0;
    for (size_t j = 0; j < i; ++j) earlier += pending[j] == pending[i] ? 1 : 0;
    int32_t entries = 0;
    for (int32_t k = 0; k < getCount(); ++k) entries += getAt(k) == pending[i].get() ? 1 : 0;
    return entries > earlier;
  }

  P<Entries> entries_;
};

}  // namespace zorp
