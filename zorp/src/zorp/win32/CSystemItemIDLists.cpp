// The shell's item-ID lists: copies and splits through the shell allocator, binding to folders and UI objects,
// shortcuts, and paths. The lists that these operations return belong to the caller.

#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstring>

#include "itemIDListBytes.h"
#include "zorp/IURI.h"
#include "zorp/win32/CSystem.h"
#include "zorp/win32/WideText.h"
#include "zorp/win32/localPaths.h"
#include "zorp/win32/resources.h"

namespace zorp::win32 {
namespace {

using namespace itemIDListBytes;

// A copy is the items and a two-byte terminator; the allocation has one byte more.
constexpr UINT kCopySlack = kTerminatorSize + 1;

// {645FF040-5081-101B-9F08-00AA002F954E}
constexpr CLSID kRecycleBin = {0x645FF040, 0x5081, 0x101B, {0x9F, 0x08, 0x00, 0xAA, 0x00, 0x2F, 0x95, 0x4E}};

bool isEmptyList(const ITEMIDLIST* list) { return !list || itemSizeAt(bytesOf(list)) == 0; }

// The items, then a terminator, in memory of the shell's allocator; null when it has none to give.
ITEMIDLIST* copyOfItems(IWin32System& system, const BYTE* items, UINT count) {
  auto* copy = static_cast<BYTE*>(system.shellAlloc(count + kCopySlack));
  if (!copy) return nullptr;
  if (count > 0) std::memcpy(copy, items, count);
  std::memset(copy + count, 0, kCopySlack);
  return reinterpret_cast<ITEMIDLIST*>(copy);
}

}  // namespace

void* CSystem::shellAlloc(size_t size) {
  TComPtr<IMalloc> allocator;
  if (FAILED(::SHGetMalloc(allocator.put()))) return nullptr;
  return allocator->Alloc(size);
}

void CSystem::shellFree(void* memory) {
  TComPtr<IMalloc> allocator;
  if (SUCCEEDED(::SHGetMalloc(allocator.put()))) allocator->Free(memory);
}

ITEMIDLIST* CSystem::cloneIDList(const ITEMIDLIST* list) { return copyOfItems(*this, bytesOf(list), itemsSize(list)); }

ITEMIDLIST* CSystem::splitIDList(const ITEMIDLIST* list, ITEMIDLIST** last) {
  const UINT size = itemsSize(list);
  const UINT offset = lastItemOffset(list);
  if (last) *last = copyOfItems(*this, bytesOf(list) + offset, size - offset);
  return copyOfItems(*this, bytesOf(list), offset);
}

IShellFolder* CSystem::getDesktopShellFolder() {
  IShellFolder* desktop = nullptr;
  if (FAILED(::SHGetDesktopFolder(&desktop))) return nullptr;
  return desktop;
}

void* CSystem::bindToObject(const ITEMIDLIST* list, REFIID iid) {
  const TComPtr<IShellFolder> desktop(getDesktopShellFolder());
  if (!desktop) return nullptr;
  void* object = nullptr;
  const HRESULT result =
      isEmptyList(list) ? desktop->QueryInterface(iid, &object) : desktop->BindToObject(list, nullptr, iid, &object);
  return SUCCEEDED(result) ? object : nullptr;
}

void* CSystem::bindToParent(const ITEMIDLIST* list, REFIID iid, ITEMIDLIST** last) {
  if (last) *last = nullptr;
  ITEMIDLIST* item = nullptr;
  ITEMIDLIST* const parent = splitIDList(list, &item);
  // Without its parent list the bind would reach the desktop in its place.
  void* folder = parent ? bindToObject(parent, iid) : nullptr;
  shellFree(parent);
  if (!folder || !last) {
    shellFree(item);
    item = nullptr;
  }
  if (last) *last = item;
  return folder;
}

void* CSystem::getUIObjectOf(const ITEMIDLIST* list, REFIID iid, HWND owner) {
  ITEMIDLIST* item = nullptr;
  const TComPtr<IShellFolder> folder(static_cast<IShellFolder*>(bindToParent(list, IID_IShellFolder, &item)));
  void* object = nullptr;
  if (folder) {
    LPCITEMIDLIST items[] = {item};
    if (FAILED(folder->GetUIObjectOf(owner, 1, items, iid, nullptr, &object))) object = nullptr;
  }
  shellFree(item);
  return object;
}

ITEMIDLIST* CSystem::getLinkTarget(const ITEMIDLIST* list, bool orSelf) {
  const TComPtr<IShellLinkW> link(static_cast<IShellLinkW*>(getUIObjectOf(list, IID_IShellLinkW, nullptr)));
  ITEMIDLIST* target = nullptr;
  if (link && SUCCEEDED(link->GetIDList(&target)) && target) return target;
  return orSelf ? cloneIDList(list) : nullptr;
}

String CSystem::idListToPath(const ITEMIDLIST* list, bool resolveLink) {
  ITEMIDLIST* const target = resolveLink ? getLinkTarget(list, true) : nullptr;
  const ITEMIDLIST* const item = target ? target : list;
  const bool isFolder =
      TComPtr<IShellFolder>(static_cast<IShellFolder*>(bindToObject(item, IID_IShellFolder))).get() != nullptr;
  wchar_t buffer[521] = {};
  const BOOL found = ::SHGetPathFromIDListW(item, buffer);
  shellFree(target);
  if (!found || buffer[0] == 0) return String();
  String path(buffer);
  if (isFolder && !endsWithSeparator(path)) path += "\\";
  return path;
}

P<IURI> CSystem::idListToURI(const ITEMIDLIST* list, bool resolveLink) {
  const String path = idListToPath(list, resolveLink);
  if (path->isNull()) return nullptr;
  return pathes_->localPathToURI(path);
}

bool CSystem::isRecycleBin(const IURI* uri) {
  const String path = pathes_->uriToLocalPath(uri, false);
  if (path->isNull()) return false;
  TUniqueTaskMemory<ITEMIDLIST> list;
  if (FAILED(::SHParseDisplayName(WideText(path), nullptr, list.put(), 0, nullptr))) return false;
  TComPtr<IShellFolder> parent;
  PCUITEMID_CHILD item = nullptr;
  if (FAILED(::SHBindToParent(list.get(), IID_IShellFolder, reinterpret_cast<void**>(parent.put()), &item))) {
    return false;
  }
  SHDESCRIPTIONID description{};
  if (FAILED(::SHGetDataFromIDListW(parent.get(), item, SHGDFIL_DESCRIPTIONID, &description, sizeof description))) {
    return false;
  }
  return IsEqualCLSID(description.clsid, kRecycleBin);
}

}  // namespace zorp::win32
