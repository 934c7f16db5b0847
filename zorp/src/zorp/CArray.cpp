/*
 * Keeps an ordered list of counted references in one store, `elements_`, which its enumerators are
 * given too. Index arguments go through arrayCore, together with the method's name and `this`,
 * before the store changes. The variants that name an existing element look up its index and go on
 * to the method that takes an index.
 */
#include "zorp/CArray.h"

#include "TIndexEnum.h"
#include "arrayCore.h"

namespace zorp {

class CArray::CEnum final : public TIndexMutableEnum<P<IBase>> {
 public:
  using TIndexMutableEnum::TIndexMutableEnum;
};

class CArray::CConstEnum final : public TIndexConstEnum<P<IBase>> {
 public:
  using TIndexConstEnum::TIndexConstEnum;
};

CArray::CArray(int32_t growthStep) : elements_(makeObject<Store>(growthStep)) {}

void CArray::add(IBase* element) { elements_->add(P<IBase>(element)); }

void CArray::addEnum(IEnum* elements) {
  arrayCore::insertEnum(*elements_, elements_->getCount(), elements, "CArray::addEnum", this);
}

void CArray::addArray(IArray* other) {
  arrayCore::insertArray(*elements_, elements_->getCount(), other, "CArray::addArray", this);
}

// From here on `at`, which position() gives back, is used and not `index`. Inserting X at 1 into
// {A, B} opens a slot between them and gives {A, X, B}; `held` keeps a reference of its own until
// the slot has one.
void CArray::insert(int32_t index, IBase* element) {
  const int32_t at = arrayCore::position(*elements_, index, "CArray::insert", this);
  const P<IBase> held = element;
  elements_->raw().makeRoom(at, 1);
  (*elements_)[at] = held;
}

void CArray::insertEnum(int32_t index, IEnum* elements) {
  const int32_t at = arrayCore::position(*elements_, index, "CArray::insertEnum", this);
  arrayCore::insertEnum(*elements_, at, elements, "CArray::insertEnum", this);
}

void CArray::insertArray(int32_t index, IArray* other) {
  const int32_t at = arrayCore::position(*elements_, index, "CArray::insertArray", this);
  arrayCore::insertArray(*elements_, at, other, "CArray::insertArray", this);
}

// A missing `existing` makes indexOf() give -1, which insert() hands to position() like any other
// index.
void CArray::insertBefore(IBase* existing, IBase* element) { insert(indexOf(existing), element); }

void CArray::insertEnumBefore(IBase* existing, IEnum* elements) { insertEnum(indexOf(existing), elements); }

void CArray::insertArrayBefore(IBase* existing, IArray* other) { insertArray(indexOf(existing), other); }

bool CArray::remove(IBase* element) { return elements_->remove(P<IBase>(element)); }

void CArray::removeAt(int32_t index) {
  arrayCore::requireElement(*elements_, index, "CArray::removeAt", this);
  elements_->removeAt(index);
}

void CArray::removeEnum(IEnum* elements) {
  // Everything is read before anything is removed: the enumerator may be walking this very array,
  // and a removal would shift the elements under it.
  std::vector<P<IBase>> read;
  while (elements->hasMore()) read.push_back(elements->next());
  for (const P<IBase>& element : read) remove(element);
}

void CArray::removeArray(IArray* other) {
  std::vector<P<IBase>> read;
  // `other` may be this array. From {A, B, C} the loop reads C, B, A, and `read` holds a reference
  // to each, so the removals cannot free an element whose turn is still to come.
  for (int32_t i = other->getCount() - 1; i >= 0; --i) read.emplace_back(other->getAt(i));
  for (const P<IBase>& element : read) remove(element);
}

void CArray::clear() { elements_->clear(); }

void CArray::move(int32_t index, IBase* element) { arrayCore::move(*elements_, index, element, "CArray::move", this); }

void CArray::moveAt(int32_t toIndex, int32_t fromIndex) {
  const int32_t to = arrayCore::position(*elements_, toIndex, "CArray::moveAt", this);
  // The target is checked as a position, the source as an element that exists. move() takes the
  // target first.
  arrayCore::requireElement(*elements_, fromIndex, "CArray::moveAt", this);
  elements_->move(to, fromIndex);
}

int32_t CArray::indexOf(IBase* element) { return arrayCore::indexOfFrom(*elements_, 0, element); }

int32_t CArray::indexOfFrom(int32_t start, IBase* element) {
  arrayCore::require(start >= 0, "CArray::indexOfFrom", this);
  return arrayCore::indexOfFrom(*elements_, start, element);
}

void CArray::setCount(int32_t count) {
  arrayCore::require(count >= 0, "CArray::setCount", this);
  elements_->setCount(count);
}

int32_t CArray::getCount() { return elements_->getCount(); }

// Gives a borrowed pointer, valid only while the array or someone else holds a reference to the
// element.
IBase* CArray::get(int32_t index) {
  arrayCore::requireElement(*elements_, index, "CArray::get", this);
  return (*elements_)[index].get();
}

void CArray::set(int32_t index, IBase* element) {
  arrayCore::requireElement(*elements_, index, "CArray::set", this);
  (*elements_)[index] = element;
}

int32_t CArray::getSize() { return elements_->getCount(); }

P<IEnum> CArray::getEnum() { return makeObject<CEnum>(elements_, false); }

P<IConstEnum> CArray::getConstEnum() { return makeObject<CConstEnum>(elements_, false); }

// The flag `true` asks for the reverse direction.
P<IEnum> CArray::getReverseEnum() { return makeObject<CEnum>(elements_, true); }

P<IConstEnum> CArray::getReverseConstEnum() { return makeObject<CConstEnum>(elements_, true); }

bool CArray::contains(IBase* element) { return indexOf(element) != -1; }

bool CArray::isEmpty() { return elements_->getCount() == 0; }

void CArray::removeAll() { clear(); }

void CArray::compact() {
  // With 3 elements in room for 10, the capacity becomes 3; when both numbers are equal nothing is
  // done.
  if (elements_->getCount() < elements_->getCapacity()) elements_->raw().setCapacity(elements_->getCount());
}

IBase* CArray::getAt(int32_t index) { return get(index); }

// `compare` receives the addresses of two P<IBase> slots, not of the elements, so it has one more
// pointer to follow.
void CArray::sortBy(CompareFunction compare, void* userData) {
  arrayCore::heapSort(*elements_,
                      [compare, userData](const P<IBase>& a, const P<IBase>& b) { return compare(&a, &b, userData); });
}

void CArray::sort(bool ascending) { arrayCore::sortComparable(*elements_, ascending); }

}  // namespace zorp
