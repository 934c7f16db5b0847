#include "zorp/win32/shellURI.h"

#include <shlobj.h>

#include <cstring>

#include "zorp/CError.h"
#include "zorp/CURI.h"
#include "zorp/CURIError.h"
#include "zorp/IPathes.h"
#include "zorp/numberText.h"
#include "zorp/stringConv.h"
#include "zorp/win32/CItemIDList.h"
#include "zorp/win32/CShellFileObject.h"
#include "zorp/win32/CShellFolder.h"

namespace zorp::win32 {
namespace {

constexpr int kPathBufferSize = 520;

}  // namespace

P<IURI> itemIDListToShellURI(const ITEMIDLIST* list, bool folder) {
  String path = String::getEmpty();
  if (list) {
    const auto* item = reinterpret_cast<const BYTE*>(list);
    for (USHORT size; (std::memcpy(&size, item, sizeof size), size) != 0; item += size) {
      path += "/";
      if (size > sizeof size) path += bytesToHex(item + sizeof size, size - static_cast<int32_t>(sizeof size));
    }
  }
  if (path->isEmpty()) path = "/";
  String text = "shellid:" + path;
  if (folder && !text->endsWith("/")) text += "/";
  return makeObject<CURI>(text);
}

String itemIDListToPath(const CItemIDList* list, bool folder) {
  wchar_t path[kPathBufferSize] = {};
  P<CItemIDList> items;
  CItemIDList::clone(items, list);
  if (items->isNull()) items->appendList(nullptr);  // the desktop
  if (!::SHGetPathFromIDListW(items->get(), path)) {
    throw CError("The ITEMIDLIST does not refer to a path.");
  }
  String result = toWCharString(path, -1);
  if (folder && !result->endsWith("\\") && !result->endsWith("/")) result += "\\";
  return result;
}

P<IURI> itemIDListToFileURI(const CItemIDList* list, bool folder) {
  return getPathes()->localPathToURI(itemIDListToPath(list, folder));
}

P<IURI> shellURIToFileURI(const IURI* uri) {
  if (uri->isScheme(String::borrow("file"))) return const_cast<IURI*>(uri);
  if (!uri->isScheme(String::borrow("shellid"))) throw CURITypeNotSupportedError();
  const P<CItemIDList> list = shellURIToItemIDList(uri);
  P<CItemIDList> parent, child;
  list->split(parent, child);
  if (parent) return itemIDListToFileURI(list, uri->hasTrailingSlash());
  return itemIDListToFileURI(getSpecialFolderItemIDList(CSIDL_DESKTOP), true);
}

P<CItemIDList> pathToItemIDList(const String& path) {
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
  return itemIDListToShellURI(list ? list->get() : nullptr, true);
}

P<IURI> getFileIconURI(const IURI* uri, bool open) {
  try {
    const P<CItemIDList> list = pathToItemIDList(getPathes()->uriToLocalPath(uri, false));
    if (!list->removeLastItem()) return makeObject<CDesktopFileObject>()->getIconURI(open);
    const P<CShellFolder> parent = makeObject<CShellFolder>(list);
    String name = uri->getName();
    if (name->getLength() == 2 && name->indexOf(':', 0).isValid()) name += "\\";
    const P<CItemIDList> child = parent->parseDisplayName(nullptr, name);
    return parent->getIconURI(child, open);
  } catch (const CException&) {
    return nullptr;
  }
}

}  // namespace zorp::win32
