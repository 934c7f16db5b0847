/*
 * Keeps an ordered list of references to const objects, so that callers can rearrange the list but
 * get its elements back only as const. The elements live in the store `elements_`, and arrayCore
 * does the checks, bulk insertions, searches and sorting on it. Single elements, enumerators and
 * both kinds of array can be inserted, at an index or before an existing element.
 */
#include "zorp/CConstArray.h"

#include "TIndexEnum.h"
#include "arrayCore.h"
#include "zorp/IArray.h"

namespace zorp {

class CConstArray::CConstEnum final : public TIndexConstEnum<PC<IBase>> {
 public:
  // The direction is fixed to forward here, so the array needs to pass nothing but its store.
  explicit CConstEnum(const P<TCleaningSimpleArray<PC<IBase>>>& store) : TIndexConstEnum(store, false) {}
};

CConstArray::CConstArray() { Store::create(elements_, "zorp/src/zorp/CConstArray", __LINE__); }

void CConstArray::add(const IBase* element) { elements_->add(PC<IBase>(element)); }

void CConstArray::addEnum(IConstEnum* elements) {
  arrayCore::insertEnum(*elements_, elements_->getCount(), elements, "CConstArray::addEnum", this);
}

void CConstArray::insert(int32_t index, const IBase* element) {
  const int32_t at = arrayCore::position(*elements_, index, "CConstArray::insert", this);
  const PC<IBase> held = element;
  // The new slot has to be filled at once. For {A, C} and index 1, makeRoom() moves C up by one
  // and the assignment gives {A, B, C}.
  elements_->raw().makeRoom(at, 1);
  (*elements_)[at] = held;
}

void CConstArray::insertEnum(int32_t index, IConstEnum* elements) {
  const int32_t at = arrayCore::position(*elements_, index, "CConstArray::insertEnum", this);
  arrayCore::insertEnum(*elements_, at, elements, "CConstArray::insertEnum", this);
}

void CConstArray::insertConstArray(int32_t index, IConstArray* other) {
  const int32_t at = arrayCore::position(*elements_, index, "CConstArray::insertConstArray", this);
  arrayCore::insertArray(*elements_, at, other, "CConstArray::insertConstArray", this);
}

// The elements of a changeable array are kept here as const references; `other` itself is not
// changed by this method.
void CConstArray::insertArray(int32_t index, IArray* other) {
  const int32_t at = arrayCore::position(*elements_, index, "CConstArray::insertArray", this);
  arrayCore::insertArray(*elements_, at, other, "CConstArray::insertArray", this);
}

// The search starts at index 0, so with {A, B, A} the new element goes before the first A.
void CConstArray::insertBefore(const IBase* existing, const IBase* element) { insert(indexOf(existing), element); }

void CConstArray::insertEnumBefore(const IBase* existing, IConstEnum* elements) {
  insertEnum(indexOf(existing), elements);
}

void CConstArray::insertConstArrayBefore(const IBase* existing, IConstArray* other) {
  insertConstArray(indexOf(existing), other);
}

void CConstArray::insertArrayBefore(const IBase* existing, IArray* other) { insertArray(indexOf(existing), other); }

// The result comes from the store and tells whether the element was removed; removeEnum() ignores
// it, so elements that are not in the list do no harm there.
bool CConstArray::remove(const IBase* element) { return elements_->remove(PC<IBase>(element)); }

void CConstArray::removeAt(int32_t index) {
  arrayCore::requireElement(*elements_, index, "CConstArray::removeAt", this);
  elements_->removeAt(index);
}

void CConstArray::removeEnum(IConstEnum* elements) {
  // The references in `read` keep the elements alive through the removals, and the enumerator,
  // which may belong to this array, is finished before the list changes.
  std::vector<PC<IBase>> read;
  while (elements->hasMore()) read.push_back(elements->next());
  for (const PC<IBase>& element : read) remove(element);
}

void CConstArray::clear() { elements_->clear(); }

void CConstArray::move(int32_t index, const IBase* element) {
  arrayCore::move(*elements_, index, element, "CConstArray::move", this);
}

void CConstArray::moveAt(int32_t toIndex, int32_t fromIndex) {
  // Both indexes are checked before move() changes anything, so a bad source index leaves the
  // order as it was.
  const int32_t to = arrayCore::position(*elements_, toIndex, "CConstArray::moveAt", this);
  arrayCore::requireElement(*elements_, fromIndex, "CConstArray::moveAt", this);
  elements_->move(to, fromIndex);
}

int32_t CConstArray::indexOf(const IBase* element) { return arrayCore::indexOfFrom(*elements_, 0, element); }

int32_t CConstArray::indexOfFrom(int32_t start, const IBase* element) {
  // Only a negative start is refused here; a start beyond the last element is left to the search.
  arrayCore::require(start >= 0, "CConstArray::indexOfFrom", this);
  return arrayCore::indexOfFrom(*elements_, start, element);
}

int32_t CConstArray::getCount() { return elements_->getCount(); }

void CConstArray::setCount(int32_t count) {
  arrayCore::require(count >= 0, "CConstArray::setCount", this);
  elements_->setCount(count);
}

int32_t CConstArray::getSize() { return elements_->getCount(); }

// No reference comes with the result. A caller that keeps it past a removal or a set() must take
// one.
const IBase* CConstArray::get(int32_t index) {
  arrayCore::requireElement(*elements_, index, "CConstArray::get", this);
  return (*elements_)[index].get();
}

void CConstArray::set(int32_t index, const IBase* element) {
  // Only an existing slot can be replaced; to lengthen the list, use add(), an insertion or
  // setCount().
  arrayCore::requireElement(*elements_, index, "CConstArray::set", this);
  (*elements_)[index] = element;
}

P<IConstEnum> CConstArray::getConstEnum() { return makeObject<CConstEnum>(elements_); }

bool CConstArray::contains(const IBase* element) { return indexOf(element) != -1; }

bool CConstArray::isEmpty() { return elements_->getCount() == 0; }

void CConstArray::removeAll() { clear(); }

void CConstArray::compact() {
  // The test avoids a change of capacity when the store has no spare room.
  if (elements_->getCount() < elements_->getCapacity()) elements_->raw().setCapacity(elements_->getCount());
}

const IBase* CConstArray::getAt(int32_t index) { return get(index); }

// The callback's arguments point to PC<IBase> slots, and `userData` is handed through untouched.
void CConstArray::sortBy(CompareFunction compare, void* userData) {
  arrayCore::heapSort(
      *elements_, [compare, userData](const PC<IBase>& a, const PC<IBase>& b) { return compare(&a, &b, userData); });
}

void CConstArray::sort(bool ascending) { arrayCore::sortComparable(*elements_, ascending); }

}  // namespace zorp
