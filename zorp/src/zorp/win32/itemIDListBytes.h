#pragma once

#include <windows.h>
#include <shtypes.h>

#include <cstring>

// Walks over the bytes of a shell item-ID list: items of a 16-bit size each (the size included), ended by a size of 0.
namespace zorp::win32::itemIDListBytes {

/// The size of the list's closing entry.
inline constexpr UINT kTerminatorSize = sizeof(USHORT);

inline const BYTE* bytesOf(const void* list) { return static_cast<const BYTE*>(list); }

/// The size field of the item at `item`; items need not be aligned.
inline USHORT itemSizeAt(const BYTE* item) {
  USHORT size;
  std::memcpy(&size, item, sizeof size);
  return size;
}

/// The bytes of the items, without the terminator; 0 for null.
inline UINT itemsSize(const ITEMIDLIST* list) {
  if (!list) return 0;
  UINT size = 0;
  for (USHORT cb; (cb = itemSizeAt(bytesOf(list) + size)) != 0;) size += cb;
  return size;
}

/// Where the last item begins; 0 for a null or empty list.
inline UINT lastItemOffset(const ITEMIDLIST* list) {
  if (!list) return 0;
  UINT offset = 0;
  for (UINT next = 0; const USHORT cb = itemSizeAt(bytesOf(list) + next); next += cb) offset = next;
  return offset;
}

}  // namespace zorp::win32::itemIDListBytes
