/*
 * Wraps one bound IShellFolder together with its absolute item list, and answers questions about
 * the folder's children. Children are given as lists relative to the folder. Calls on folder_ take
 * them as they are, while SHGetFileInfoW needs the absolute list that getChildIDList() builds.
 * Failed name, attribute and enumeration calls throw CError; icon and type name lookups give null
 * or an empty result instead.
 */
#include "zorp/win32/CShellFolder.h"

#include <shellapi.h>
#include <shlwapi.h>

#include <string>
#include <vector>

#include "zorp/CError.h"
#include "zorp/win32/CIconFactory.h"
#include "zorp/win32/WideText.h"

namespace zorp::win32 {
namespace {

constexpr int kIconLocationSize = 2000;

// The item-ID list of a child as the one-element array that the shell's calls take.
LPCITEMIDLIST childOf(const CItemIDList* child) { return child ? child->get() : nullptr; }

// The icon of SHGetFileInfoW's answer: a handle, else an index of the system image list.
P<IURI> iconOfFileInfo(const ITEMIDLIST* list, bool open) {
  // Tried in order: an image list index with overlays, the same without them, then an icon handle.
  // The next entry is used only if the call itself fails.
  static constexpr UINT kAttempts[] = {
      SHGFI_PIDL | SHGFI_SMALLICON | SHGFI_SYSICONINDEX | SHGFI_ADDOVERLAYS | SHGFI_LINKOVERLAY,
      SHGFI_PIDL | SHGFI_SMALLICON | SHGFI_SYSICONINDEX,
      SHGFI_PIDL | SHGFI_SMALLICON | SHGFI_ICON | SHGFI_ADDOVERLAYS | SHGFI_LINKOVERLAY,
  };
  for (const UINT flags : kAttempts) {
    SHFILEINFOW info{};
    info.iIcon = -1;
    if (!::SHGetFileInfoW(reinterpret_cast<LPCWSTR>(list), 0, &info, sizeof info,
                          flags | (open ? SHGFI_OPENICON : 0))) {
      continue;
    }
    // The handle is tested first because SHGFI_ICON fills in the index as well.
    if (info.hIcon) return makeIconHandleURI(info.hIcon);
    if (info.iIcon != -1) return makeSystemIconURI(info.iIcon);
    // Success without any icon ends the attempts; getIconURI() then turns to its other sources.
    return nullptr;
  }
  return nullptr;
}

}  // namespace

// Returns a null string if there is no prefix, which tells parseDisplayName() that a retry is
// pointless. "\\?\C:\Temp" becomes "C:\Temp" and "\\?\UNC\server\share" becomes "\\server\share".
// The UNC form must be tested first, since the plain prefix matches it too and would leave
// "UNC\server\share".
String withoutParsePrefix(const String& name) {
  if (!name->startsWith("\\\\?\\")) return String();
  if (name->startsWith("\\\\?\\UNC\\")) return "\\\\" + name.slice(8);
  return name->replaceAll(L"\\\\?\\", L"");
}

CShellFolder::CShellFolder(const CItemIDList* absoluteList) {
  CItemIDList::clone(list_, absoluteList);
  TComPtr<IShellFolder> desktop;
  if (FAILED(::SHGetDesktopFolder(desktop.put()))) throw CError("Error binding to shell folder.");
  // No list or an empty one means the desktop itself, the root from which every other folder is
  // bound.
  if (!absoluteList || absoluteList->isNull() || absoluteList->isEmpty()) {
    folder_ = std::move(desktop);
    return;
  }
  if (FAILED(desktop->BindToObject(absoluteList->get(), nullptr, IID_IShellFolder,
                                   reinterpret_cast<void**>(folder_.put())))) {
    throw CError("Error binding to shell folder.");
  }
}

// Appends to a clone, so list_ stays unchanged: a folder list of Computer, C: and the child Temp
// give Computer, C:, Temp.
P<CItemIDList> CShellFolder::getChildIDList(const CItemIDList* child) const {
  P<CItemIDList> full;
  CItemIDList::clone(full, list_);
  if (full->isNull()) full->appendList(nullptr);  // the desktop: an empty list
  full->appendList(child);
  return full;
}

IEnumIDList* CShellFolder::enumObjects(HWND owner, SHCONTF flags) {
  TComPtr<IEnumIDList> enumerator;
  // S_FALSE is success without an enumerator: a folder with nothing to show.
  if (folder_->EnumObjects(owner, flags, enumerator.put()) != S_OK || !enumerator) {
    throw CError("Error enumerating shell folder contents.");
  }
  // The caller takes over the reference and has to release it.
  return enumerator.detach();
}

SFGAOF CShellFolder::getAttributesOf(const CItemIDList* child, SFGAOF mask) {
  // Goes in as the bits asked for and comes back as the bits that the item has.
  SFGAOF attributes = mask;
  LPCITEMIDLIST items[] = {childOf(child)};
  if (FAILED(folder_->GetAttributesOf(1, items, &attributes))) {
    throw CError("Error obtaining shell folder item information.");
  }
  return attributes;
}

String CShellFolder::getDisplayNameOf(const CItemIDList* child, SHGDNF flags) {
  STRRET name{};
  if (FAILED(folder_->GetDisplayNameOf(childOf(child), flags, &name))) {
    throw CError("Error obtaining shell folder item information.");
  }
  // A STRRET may hold a pointer, inline characters or an offset into the item list. StrRetToStrW
  // resolves all three, needing the child for the offset, and allocates the text that is freed
  // here.
  TUniqueTaskMemory<wchar_t> text;
  if (FAILED(::StrRetToStrW(&name, childOf(child), text.put()))) {
    throw CError("Error obtaining shell folder item information.");
  }
  return toWCharString(text.get(), -1);
}

bool CShellFolder::getIconLocation(const CItemIDList* child, UINT flags, String& location, int& index) {
  location = String();
  index = -1;
  TComPtr<IExtractIconW> extractor;
  LPCITEMIDLIST items[] = {childOf(child)};
  if (FAILED(folder_->GetUIObjectOf(nullptr, 1, items, IID_IExtractIconW, nullptr,
                                    reinterpret_cast<void**>(extractor.put())))) {
    return false;
  }
  // The extra element is zero and lies beyond the size passed on, so the text is terminated even
  // if the buffer is filled.
  std::vector<wchar_t> buffer(kIconLocationSize + 1);
  int found = -1;
  UINT outFlags = 0;
  // S_FALSE asks for a default icon and brings no location, so only S_OK counts.
  if (extractor->GetIconLocation(flags, buffer.data(), kIconLocationSize, &found, &outFlags) != S_OK) return false;
  location = toWCharString(buffer.data(), -1);
  index = found;
  return true;
}

// Asks SHGetFileInfoW first, then the folder's IShellIcon, then the icon location from
// IExtractIconW; each is reached only if the one before gave nothing.
P<IURI> CShellFolder::getIconURI(const CItemIDList* child, bool open) {
  try {
    const P<CItemIDList> full = getChildIDList(child);
    if (P<IURI> icon = iconOfFileInfo(full->get(), open)) return icon;
    TComPtr<IShellIcon> shellIcon;
    if (SUCCEEDED(folder_->QueryInterface(IID_IShellIcon, reinterpret_cast<void**>(shellIcon.put())))) {
      int index = -1;
      // S_FALSE is a success code without an index, so a SUCCEEDED test would not be enough.
      if (shellIcon->GetIconOf(childOf(child), open ? GIL_OPENICON : 0, &index) != S_OK) index = -1;
      if (index != -1) return makeSystemIconURI(index);
    }
    String location;
    int index = -1;
    if (getIconLocation(child, open ? GIL_OPENICON : 0, location, index)) return makeIconFileURI(location, index);
  } catch (const CException&) {
    // An icon that cannot be found is no failure.
  }
  return nullptr;
}

// Needs no bound folder, which is why the desktop object can use it. The clone lets a null list be
// turned into an empty one without touching the caller's.
P<IURI> CShellFolder::getIconURIOfIDList(const CItemIDList* absoluteList, bool open) {
  P<CItemIDList> list;
  CItemIDList::clone(list, absoluteList);
  if (list->isNull()) list->appendList(nullptr);
  return iconOfFileInfo(list->get(), open);
}

String CShellFolder::getTypeName(const CItemIDList* child) {
  try {
    const P<CItemIDList> full = getChildIDList(child);
    SHFILEINFOW info{};
    if (::SHGetFileInfoW(reinterpret_cast<LPCWSTR>(full->get()), 0, &info, sizeof info, SHGFI_TYPENAME | SHGFI_PIDL)) {
      return toWCharString(info.szTypeName, -1);
    }
  } catch (const CException&) {
    // No list, no type.
  }
  return String();
}

P<CItemIDList> CShellFolder::parseDisplayName(HWND owner, const String& name) {
  LPITEMIDLIST parsed = nullptr;
  // ParseDisplayName takes a writable buffer, hence the copy of the name.
  std::wstring text = toStdWString(name);
  HRESULT result = folder_->ParseDisplayName(owner, nullptr, text.data(), nullptr, &parsed, nullptr);
  if (FAILED(result)) {
    const String retry = withoutParsePrefix(name);
    if (!retry->isNull()) {
      std::wstring retryText = toStdWString(retry);
      result = folder_->ParseDisplayName(owner, nullptr, retryText.data(), nullptr, &parsed, nullptr);
    }
  }
  // After a retry, this is the result of the second attempt.
  if (FAILED(result)) {
    throw CError("Error obtaining ITEMIDLIST from path or name:" + name +
                 " result:" + String(std::to_string(static_cast<long>(result)).c_str()));
  }
  return makeObject<CItemIDList>(parsed, false);
}

}  // namespace zorp::win32
