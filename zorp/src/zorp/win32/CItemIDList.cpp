/*
 * Owns a shell item id list: items that each start with their own size, closed by an item of size
 * zero. Memory comes from the COM task allocator, and the destructor frees it. Changes go through
 * replace or assign, which build a new block before freeing the old one, so a failed allocation
 * leaves the list as it was.
 */
#include "zorp/win32/CItemIDList.h"

#include <objbase.h>

#include <cstring>

#include "itemIDListBytes.h"
#include "zorp/CError.h"

namespace zorp::win32 {
namespace {

using namespace itemIDListBytes;

ITEMIDLIST* copyOf(const ITEMIDLIST* list) {
  if (!list) return nullptr;
  const UINT size = itemsSize(list) + kTerminatorSize;
  auto* const copy = static_cast<ITEMIDLIST*>(::CoTaskMemAlloc(size));
  if (!copy) throw CError("could not allocate memory");
  std::memcpy(copy, list, size);
  return copy;
}

}  // namespace

// Without copy the object takes over the block, which must then come from CoTaskMemAlloc and have
// no other owner.
CItemIDList::CItemIDList(const ITEMIDLIST* list, bool copy)
    : list_(copy ? copyOf(list) : const_cast<ITEMIDLIST*>(list)) {}

CItemIDList::CItemIDList(const CItemIDList& other) : CObject(), list_(copyOf(other.list_)) {}

CItemIDList& CItemIDList::operator=(const CItemIDList& other) {
  if (this != &other) assign(other.list_);
  return *this;
}

CItemIDList::~CItemIDList() { ::CoTaskMemFree(list_); }

void CItemIDList::clone(P<CItemIDList>& out, const CItemIDList* source) {
  out = makeObject<CItemIDList>(source ? source->list_ : nullptr, true);
}

void CItemIDList::assign(const ITEMIDLIST* list) {
  ITEMIDLIST* const copy = copyOf(list);
  ::CoTaskMemFree(list_);
  list_ = copy;
}

// A null list does not count as empty; callers that treat both alike test for each.
bool CItemIDList::isEmpty() const { return list_ && itemSizeAt(bytesOf(list_)) == 0; }

const SHITEMID* CItemIDList::getFirstItem() const {
  return list_ && !isEmpty() ? reinterpret_cast<const SHITEMID*>(list_) : nullptr;
}

const SHITEMID* CItemIDList::getNextItem(const SHITEMID* item) {
  const BYTE* const next = bytesOf(item) + itemSizeAt(bytesOf(item));
  return itemSizeAt(next) ? reinterpret_cast<const SHITEMID*>(next) : nullptr;
}

// Joins two runs of item bytes and adds the terminator. Either run may lie inside the current
// list, so that block is freed only after copying.
void CItemIDList::replace(const void* first, UINT firstSize, const void* second, UINT secondSize) {
  auto* const bytes = static_cast<BYTE*>(::CoTaskMemAlloc(firstSize + secondSize + kTerminatorSize));
  if (!bytes) throw CError("could not allocate memory");
  if (firstSize) std::memcpy(bytes, first, firstSize);
  if (secondSize) std::memcpy(bytes + firstSize, second, secondSize);
  std::memset(bytes + firstSize + secondSize, 0, kTerminatorSize);
  ::CoTaskMemFree(list_);
  list_ = reinterpret_cast<ITEMIDLIST*>(bytes);
}

void CItemIDList::appendItem(const SHITEMID* item) {
  replace(list_, itemsSize(list_), item, item ? itemSizeAt(bytesOf(item)) : 0);
}

void CItemIDList::appendList(const CItemIDList* other) {
  const ITEMIDLIST* const tail = other ? other->list_ : nullptr;
  replace(list_, itemsSize(list_), tail, itemsSize(tail));
}

bool CItemIDList::removeLastItem() {
  if (!list_ || isEmpty()) return false;
  // With items of 20 and 30 bytes, the first 20 are kept.
  replace(list_, lastItemOffset(list_), nullptr, 0);
  return true;
}

// Items A, B, C give the parent A, B and the child C. A single item gives an empty parent list,
// whereas an empty or null list gives a null parent and a copy as the child.
void CItemIDList::split(P<CItemIDList>& parent, P<CItemIDList>& child) const {
  if (!list_ || isEmpty()) {
    parent = nullptr;
    child = makeObject<CItemIDList>(list_, true);
    return;
  }
  const UINT last = lastItemOffset(list_);
  P<CItemIDList> head = makeObject<CItemIDList>();
  head->replace(list_, last, nullptr, 0);
  P<CItemIDList> tail = makeObject<CItemIDList>();
  tail->replace(bytesOf(list_) + last, itemSizeAt(bytesOf(list_) + last), nullptr, 0);
  parent = head;
  child = tail;
}

}  // namespace zorp::win32
