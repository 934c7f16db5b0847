#pragma once

#include <windows.h>
#include <shtypes.h>

#include "zorp/CObject.h"
#include "zorp/P.h"

namespace zorp::win32 {

/// Owns one item-ID list of the shell, allocated with the COM task allocator. A null list holds nothing; the empty
/// list (no item) is the desktop. Callers pass get() straight to shell functions; only the operations here change it.
/// Not locked.
class CItemIDList : public CObject {
 public:
  CItemIDList() = default;
  /// With `copy` a copy of `list` (null stays null); without it takes `list` over, which must come from
  /// CoTaskMemAlloc.
  CItemIDList(const ITEMIDLIST* list, bool copy);
  CItemIDList(const CItemIDList& other);
  CItemIDList& operator=(const CItemIDList& other);
  ~CItemIDList() override;

  /// A new object with a copy of `source`'s list.
  static void clone(P<CItemIDList>& out, const CItemIDList* source);

  /// Frees the own list and owns a copy of `list`.
  void assign(const ITEMIDLIST* list);

  const ITEMIDLIST* get() const { return list_; }
  bool isNull() const { return list_ == nullptr; }
  /// A list is owned and it has no item.
  bool isEmpty() const;
  /// Null for a null or empty list.
  const SHITEMID* getFirstItem() const;
  /// Null when the terminator follows `item`.
  static const SHITEMID* getNextItem(const SHITEMID* item);

  /// The changes throw CError "could not allocate memory" and leave the list as it was when memory runs out.
  void appendItem(const SHITEMID* item);
  void appendList(const CItemIDList* other);
  /// False, with no change, for a null or empty list.
  bool removeLastItem();
  /// `parent` gets the list without its last item, `child` the last item alone; for a null or empty list `parent`
  /// becomes null and `child` a copy. The own list stays.
  void split(P<CItemIDList>& parent, P<CItemIDList>& child) const;

 private:
  void replace(const void* first, UINT firstSize, const void* second, UINT secondSize);

  ITEMIDLIST* list_ = nullptr;
};

}  // namespace zorp::win32
