/*
 * Presents items of the Windows shell namespace as file objects and walks the children of a
 * folder. A single init() fills an object from a parent folder and a child item list. The cursor
 * calls init() on itself for each item, so its getters describe the current item until next()
 * moves on. Size and times are read on first request, through the file system. The desktop object
 * has no parent folder and takes its data from the root item list instead.
 */
#include "zorp/win32/CShellFileObject.h"

#include <shellapi.h>

#include "zorp/CError.h"
#include "zorp/CURIError.h"
#include "zorp/IPathes.h"
#include "zorp/stringConv.h"
#include "zorp/win32/CFileSystemFileObject.h"
#include "zorp/win32/localPaths.h"
#include "zorp/win32/resources.h"
#include "zorp/win32/shellURI.h"

namespace zorp::win32 {
namespace {

constexpr SFGAOF kItemMask =
    SFGAO_READONLY | SFGAO_HIDDEN | SFGAO_BROWSABLE | SFGAO_FILESYSANCESTOR | SFGAO_FOLDER | SFGAO_FILESYSTEM;
constexpr SHCONTF kAllItems = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN;

}  // namespace

// A null parent leaves the object empty. The cursor starts this way, since its folder is bound
// only in its own constructor.
CShellFileObject::CShellFileObject(CShellFolder* parent, const CItemIDList* child) {
  if (parent) init(parent, child);
}

// Refills the per-item fields, so one object can serve many items in turn. False means that the
// item has none of the bits in kItemMask; the fields are overwritten even then.
bool CShellFileObject::init(CShellFolder* parent, const CItemIDList* child) {
  parent_ = parent;
  // The shell can answer with more bits than it was asked for. They are cut off here, or the final
  // test against 0 could pass because of them.
  const SFGAOF attributes = parent->getAttributesOf(child, kItemMask) & kItemMask;
  // A browsable folder (a zip file, say) is a file to the library.
  const bool folder = (attributes & (SFGAO_FOLDER | SFGAO_BROWSABLE)) == SFGAO_FOLDER;
  kind_ = folder ? 1 : 0;
  container_ = folder;
  fileSystemAncestor_ = folder && (attributes & SFGAO_FILESYSANCESTOR);
  // Bit 0x1 is hidden and 0x2 is read-only, so an item that is both gives 3.
  attributes_ = ((attributes & SFGAO_HIDDEN) ? 0x1 : 0) | ((attributes & SFGAO_READONLY) ? 0x2 : 0);
  try {
    name_ = parent->getDisplayNameOf(child, SHGDN_INFOLDER);
  } catch (const CError&) {
    name_ = parent->getDisplayNameOf(child, SHGDN_FORPARSING | SHGDN_INFOLDER);
  }
  String path;
  // Only file system items get a path; for others it stays null, and so does fileURI_, which makes
  // the setters refuse. A folder path ends in a separator: "C:\Temp" becomes "C:\Temp\", while
  // "C:\" stays as it is.
  if (attributes & SFGAO_FILESYSTEM) {
    path = parent->getDisplayNameOf(child, SHGDN_FORPARSING);
    if (folder && !endsWithSeparator(path)) path += "\\";
  }
  // child_ must be set before the next line, which builds the absolute list from it. Icon and type
  // name lookups use it later too.
  CItemIDList::clone(child_, child);
  shellURI_ = itemIDListToShellURI(parent->getChildIDList(child_)->get(), folder);
  fileURI_ = path->isNull() ? nullptr : getPathes()->localPathToURI(path);
  uri_ = fileURI_ ? fileURI_ : shellURI_;
  // Both caches still belong to the previous item; without this, a cursor would report the old
  // size and icon for the new one.
  timesLoaded_ = false;
  icons_.forget();
  return attributes != 0;
}

// -1 stands for an unknown value. The flag is set even after a failure, so the file is not asked
// again until init() clears it.
void CShellFileObject::loadSizeAndTimes() {
  if (timesLoaded_) return;
  size_ = lastAccess_ = lastWrite_ = creation_ = -1;
  if (fileURI_) {
    try {
      const P<CFileSystemFileObject> file = makeObject<CFileSystemFileObject>(fileURI_);
      size_ = file->getSize();
      lastAccess_ = file->getLastAccessTime();
      lastWrite_ = file->getLastWriteTime();
      creation_ = file->getCreationTime();
    } catch (const CException&) {
      // A getter may throw after earlier ones have succeeded, so the whole set goes back to -1
      // rather than staying half filled.
      size_ = lastAccess_ = lastWrite_ = creation_ = -1;
    }
  }
  timesLoaded_ = true;
}

int32_t CShellFileObject::getKind() { return kind_; }
bool CShellFileObject::isFile() { return kind_ == 0; }
bool CShellFileObject::isFolder() { return kind_ == 1; }
bool CShellFileObject::isContainer() { return container_; }
bool CShellFileObject::isFileSystemAncestor() { return fileSystemAncestor_; }
String CShellFileObject::getName() { return name_; }
// Takes a pointer to the member, not its value: an argument passed by value would be read before
// the load has run.
int64_t CShellFileObject::loaded(int64_t CShellFileObject::*value) {
  loadSizeAndTimes();
  return this->*value;
}
int64_t CShellFileObject::getSize() { return loaded(&CShellFileObject::size_); }
int64_t CShellFileObject::getLastAccessTime() { return loaded(&CShellFileObject::lastAccess_); }
int64_t CShellFileObject::getLastWriteTime() { return loaded(&CShellFileObject::lastWrite_); }
int64_t CShellFileObject::getCreationTime() { return loaded(&CShellFileObject::creation_); }
int32_t CShellFileObject::getAttributes() { return attributes_; }
P<IURI> CShellFileObject::getURI() { return uri_; }

void CShellFileObject::setCreationTime(int64_t microseconds) {
  if (!fileURI_) throw CReadOnlyError(uri_ ? uri_->toString() : String());
  setFileCreationTime(fileURI_, microseconds);
  // Before the first load there is nothing to update; the load will read the new time from the
  // file.
  if (timesLoaded_) creation_ = microseconds;
}

void CShellFileObject::setAttributes(int32_t attributes) {
  if (!fileURI_) throw CReadOnlyError(uri_ ? uri_->toString() : String());
  setFileAttributeFlags(fileURI_, attributes);
  attributes_ = attributes;
}

P<IURI> CShellFileObject::getIconURI(bool open) {
  if (!parent_) return nullptr;  // an empty object
  return icons_.get(open, [this](bool state) { return parent_->getIconURI(child_, state); });
}

String CShellFileObject::getTypeName() { return parent_ ? parent_->getTypeName(child_) : String(); }

// Accepts "file" and "shellid" URIs. A folder that cannot be bound throws, whereas one that cannot
// be enumerated gives an empty cursor.
CShellFolderCursor::CShellFolderCursor(const IURI* folder) : CShellFileObject(nullptr, nullptr) {
  // The order of these two entries is the order in which loadItems() puts them at the front.
  specials_.push_back(specialFolderToShellURI(CSIDL_DRIVES)->toASCIIString());
  specials_.push_back(specialFolderToShellURI(CSIDL_NETWORK)->toASCIIString());
  P<CItemIDList> list;
  if (folder->isScheme(String::borrow("file"))) {
    list = pathToItemIDList(getPathes()->uriToLocalPath(folder, false));
  } else if (folder->isScheme(String::borrow("shellid"))) {
    list = shellURIToItemIDList(folder);
  } else {
    throw CURITypeNotSupportedError(folder);
  }
  parent_ = makeObject<CShellFolder>(list);
  try {
    enumerator_.reset(parent_->enumObjects(nullptr, kAllItems));
  } catch (const CException&) {
    // Nothing to walk: the cursor is empty.
  }
}

// Reads the whole enumeration before the first item is given out, because the special folders may
// turn up anywhere in it. Documents, Network, Computer comes out as Computer, Network, Documents.
void CShellFolderCursor::loadItems() {
  std::vector<P<CItemIDList>> slots(specials_.size());
  LPITEMIDLIST item = nullptr;
  while (enumerator_->Next(1, &item, nullptr) == S_OK) {
    const P<CItemIDList> owned = makeObject<CItemIDList>(item, false);
    item = nullptr;
    // This text comes from the child's relative list. Directly below the desktop that equals the
    // absolute list, which is what the special folders' texts are made from.
    const String text = itemIDListToShellURI(owned->get(), true)->toASCIIString();
    bool special = false;
    for (size_t i = 0; i < specials_.size() && !special; ++i) {
      if (text->compareIgnoreCase(*specials_[i]) == 0 && text->getLength() == specials_[i]->getLength()) {
        slots[i] = owned;
        special = true;
      }
    }
    if (!special) items_.push_back(owned);
  }
  std::vector<P<CItemIDList>> front;
  // A special folder that was not met left its slot null, and is dropped here so that items_ holds
  // no null entry.
  for (const P<CItemIDList>& slot : slots) {
    if (slot) front.push_back(slot);
  }
  items_.insert(items_.begin(), front.begin(), front.end());
  itemsLoaded_ = true;
}

bool CShellFolderCursor::next() {
  if (!enumerator_) return false;
  if (!itemsLoaded_) loadItems();
  while (index_ < static_cast<int32_t>(items_.size())) {
    // The index moves on before init() runs, so an item that is rejected or throws is not tried
    // again.
    const P<CItemIDList> item = items_[static_cast<size_t>(index_++)];
    if (init(parent_, item)) return true;
  }
  return false;
}

// Needs a current item, so next() must have returned true before.
P<IFileObjectCursor> CShellFolderCursor::openChildCursor() { return makeObject<CShellFolderCursor>(getURI()); }

CDesktopFileObject::CDesktopFileObject() : list_(getSpecialFolderItemIDList(CSIDL_DESKTOP)) {
  if (!list_) {
    list_ = makeObject<CItemIDList>();
    list_->appendList(nullptr);
  }
  SHFILEINFOW info{};
  // With SHGFI_ATTR_SPECIFIED this field is also input: the shell works out only the attributes
  // named here.
  info.dwAttributes = SFGAO_HASSUBFOLDER | SFGAO_FILESYSANCESTOR;
  if (!::SHGetFileInfoW(reinterpret_cast<LPCWSTR>(list_->get()), 0, &info, sizeof info,
                        SHGFI_PIDL | SHGFI_DISPLAYNAME | SHGFI_ATTRIBUTES | SHGFI_ATTR_SPECIFIED)) {
    throw CError("Error obtaining information about the shell's root item.");
  }
  name_ = toWCharString(info.szDisplayName, -1);
  hasSubFolders_ = (info.dwAttributes & SFGAO_HASSUBFOLDER) != 0;
  fileSystemAncestor_ = (info.dwAttributes & SFGAO_FILESYSANCESTOR) != 0;
  uri_ = itemIDListToShellURI(list_->get(), true);
}

void CDesktopFileObject::setCreationTime(int64_t) { throw CReadOnlyError("desktop"); }
void CDesktopFileObject::setAttributes(int32_t) { throw CReadOnlyError("desktop"); }

P<IURI> CDesktopFileObject::getIconURI(bool open) { return CShellFolder::getIconURIOfIDList(list_, open); }

}  // namespace zorp::win32
