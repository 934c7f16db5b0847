/*
 * Converts shell item lists to and from "shellid" URIs, and on to local paths, "file" URIs and
 * icon URIs. A "shellid" path has one segment for each item, holding the item's bytes in
 * hexadecimal without the size field, which is worked out again on the way back. The empty list
 * stands for the desktop and is written "shellid:/". Most failures are thrown, but the
 * special-folder and icon lookups can return null.
 */
#include "zorp/win32/shellURI.h"

#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "itemIDListBytes.h"
#include "zorp/CError.h"
#include "zorp/CMemoryBlock.h"
#include "zorp/CURI.h"
#include "zorp/CURIError.h"
#include "zorp/IPathes.h"
#include "zorp/numberText.h"
#include "zorp/stringConv.h"
#include "zorp/win32/CItemIDList.h"
#include "zorp/win32/CShellFileObject.h"
#include "zorp/win32/CShellFolder.h"
#include "zorp/win32/localPaths.h"

namespace zorp::win32 {
namespace {

using namespace itemIDListBytes;

// SHGetPathFromIDListW is not told the buffer's size and may write up to MAX_PATH characters, so
// this must not go below that.
constexpr int kPathBufferSize = 520;

}  // namespace

P<IURI> itemIDListToShellURI(const ITEMIDLIST* list, bool folder) {
  String path = String::getEmpty();
  if (list) {
    // An item's size counts its own size field, so adding it leads to the next item, and a size of
    // 0 ends the list. The bytes 04 00 12 34 become "/1234".
    for (const BYTE* item = bytesOf(list); const USHORT size = itemSizeAt(item); item += size) {
      path += "/";
      // An item with no data gives an empty segment; the test also keeps the subtraction from
      // wrapping round.
      if (size > kTerminatorSize)
        path += bytesToHex(item + kTerminatorSize, size - static_cast<int32_t>(kTerminatorSize));
    }
  }
  if (path->isEmpty()) path = "/";
  String text = "shellid:" + path;
  // The desktop's "/" already ends in a slash and gets no second one.
  if (folder && !text->endsWith("/")) text += "/";
  return makeObject<CURI>(text);
}

P<CItemIDList> shellURIToItemIDList(const IURI* uri) {
  if (!uri->isScheme(String::borrow("shellid"))) throw CURITypeNotSupportedError(uri);
  String path = uri->getPath();
  // A closing slash only marks a folder; left in place, it would be read as one more, empty item.
  // A lone "/" stays, as it means the desktop.
  if (path->getLength() > 1 && path->endsWith("/")) path = path.slice(0, path->getLength() - 1);
  P<CItemIDList> result = makeObject<CItemIDList>();
  if (path->isEmpty() || !path->startsWith("/")) throw CURIFormatError(uri);
  if (path->getLength() == 1) return result;
  const std::wstring rest = toStdWString(path).substr(1);
  const P<CMemoryBlock> item = makeObject<CMemoryBlock>();
  for (size_t start = 0;;) {
    const size_t end = std::min(rest.find(L'/', start), rest.size());
    // The decoded data goes behind room for the size field, which is filled in below: "1234" makes
    // a block of 4 bytes that starts with the size 4.
    hexToBytes(toWCharString(rest.data() + start, static_cast<int32_t>(end - start)), item, kTerminatorSize);
    // An item's size field has 16 bits: more would wrap round and split the data into other items.
    if (item->getSize() > 0xFFFF) throw CURIFormatError(uri);
    const USHORT size = static_cast<USHORT>(item->getSize());
    std::memcpy(item->getData(), &size, sizeof size);
    result->appendItem(reinterpret_cast<const SHITEMID*>(item->getData()));
    if (end == rest.size()) break;
    start = end + 1;
  }
  return result;
}

String itemIDListToPath(const CItemIDList* list, bool folder) {
  wchar_t path[kPathBufferSize] = {};
  P<CItemIDList> items;
  // Works on a clone, because the append below must not change the caller's list.
  CItemIDList::clone(items, list);
  if (items->isNull()) items->appendList(nullptr);  // the desktop
  // Fails for items that exist only in the shell and have no place in the file system.
  if (!::SHGetPathFromIDListW(items->get(), path)) {
    throw CError("The ITEMIDLIST does not refer to a path.");
  }
  String result = toWCharString(path, -1);
  if (folder && !endsWithSeparator(result)) result += "\\";
  return result;
}

P<IURI> itemIDListToFileURI(const CItemIDList* list, bool folder) {
  return getPathes()->localPathToURI(itemIDListToPath(list, folder));
}

P<IURI> shellURIToFileURI(const IURI* uri) {
  // A "file" URI comes back as the same object, not as a copy.
  if (uri->isScheme(String::borrow("file"))) return const_cast<IURI*>(uri);
  if (!uri->isScheme(String::borrow("shellid"))) throw CURITypeNotSupportedError();
  const P<CItemIDList> list = shellURIToItemIDList(uri);
  P<CItemIDList> parent, child;
  list->split(parent, child);
  // A list without a parent is taken for the desktop, which is a folder whether or not the URI
  // ends in a slash.
  if (parent) return itemIDListToFileURI(list, uri->hasTrailingSlash());
  return itemIDListToFileURI(getSpecialFolderItemIDList(CSIDL_DESKTOP), true);
}

P<CItemIDList> pathToItemIDList(const String& path) {
  // The desktop is the root of the shell's namespace, so the list parsed from it is absolute.
  const P<CShellFolder> desktop = makeObject<CShellFolder>(nullptr);
  return desktop->parseDisplayName(nullptr, path);
}

P<CItemIDList> getSpecialFolderItemIDList(int32_t csidl) {
  LPITEMIDLIST list = nullptr;
  if (FAILED(::SHGetSpecialFolderLocation(nullptr, csidl, &list)) || !list) return nullptr;
  return makeObject<CItemIDList>(list, false);
}

P<IURI> specialFolderToShellURI(int32_t csidl) {
  const P<CItemIDList> list = getSpecialFolderItemIDList(csidl);
  // A folder that Windows cannot locate gives "shellid:/", the same as the desktop.
  return itemIDListToShellURI(list ? list->get() : nullptr, true);
}

P<IURI> getFileIconURI(const IURI* uri, bool open) {
  try {
    const P<CItemIDList> list = pathToItemIDList(getPathes()->uriToLocalPath(uri, false));
    // From here on the list names the parent folder. When there was no item to remove, it was the
    // desktop itself, which has no parent to ask for an icon.
    if (!list->removeLastItem()) return makeObject<CDesktopFileObject>()->getIconURI(open);
    const P<CShellFolder> parent = makeObject<CShellFolder>(list);
    String name = uri->getName();
    // A bare "C:" would mean the drive's current folder; "C:\" names its root.
    if (name->getLength() == 2 && name->indexOf(':', 0).isValid()) name += "\\";
    const P<CItemIDList> child = parent->parseDisplayName(nullptr, name);
    return parent->getIconURI(child, open);
  } catch (const CException&) {
    return nullptr;
  }
}

}  // namespace zorp::win32
