#pragma once

#include <shlobj.h>

#include <vector>

#include "zorp/CObject.h"
#include "zorp/IFileObject.h"
#include "zorp/win32/CItemIDList.h"
#include "zorp/win32/CItemIcons.h"
#include "zorp/win32/CShellFolder.h"
#include "zorp/win32/resources.h"

// The shell's items as file objects. COM must be initialised on the calling thread on real Windows.
namespace zorp::win32 {

/// One item of a shell folder. An item in the file system has its "file" URI, and its size and times are read from
/// disk on first use; any other keeps its "shellid" URI, answers -1 for size and times, and refuses the setters
/// with CReadOnlyError. Not locked.
class CShellFileObject : public CObject, public virtual IFileObject {
 public:
  /// With a null parent the object stays empty. Throws the shell folder's CError when the item cannot be described.
  CShellFileObject(CShellFolder* parent, const CItemIDList* child);

  int32_t getKind() override;
  bool isFile() override;
  bool isFolder() override;
  bool isContainer() override;
  bool isFileSystemAncestor() override;
  String getName() override;
  int64_t getSize() override;
  int64_t getLastAccessTime() override;
  int64_t getLastWriteTime() override;
  int64_t getCreationTime() override;
  void setCreationTime(int64_t microseconds) override;
  int32_t getAttributes() override;
  void setAttributes(int32_t attributes) override;
  P<IURI> getURI() override;
  P<IURI> getIconURI(bool open) override;
  String getTypeName() override;

 protected:
  /// Describes `child` of `parent`; false when the item has none of the attributes asked for.
  bool init(CShellFolder* parent, const CItemIDList* child);

  P<CShellFolder> parent_;

 private:
  /// Size and times are read from disk on first use.
  void loadSizeAndTimes();
  int64_t loaded(int64_t CShellFileObject::*value);

  int32_t kind_ = -1;
  P<CItemIDList> child_;
  P<IURI> shellURI_;
  P<IURI> fileURI_;
  P<IURI> uri_;
  String name_ = String::getEmpty();
  int32_t attributes_ = 0;
  bool container_ = false;
  bool fileSystemAncestor_ = false;
  int64_t size_ = -1;
  int64_t lastAccess_ = -1;
  int64_t lastWrite_ = -1;
  int64_t creation_ = -1;
  bool timesLoaded_ = false;
  CItemIcons icons_;
};

/// A walk over the items of a shell folder, hidden ones included; the computer and network folders come first.
/// Call next() before reading the first item.
class CShellFolderCursor : public CShellFileObject, public virtual IFileObjectCursor {
 public:
  /// A "file" or "shellid" folder URI. Throws CURITypeNotSupportedError for another scheme and the shell folder's
  /// CError when it cannot be bound; a folder that cannot be enumerated gives an empty cursor.
  explicit CShellFolderCursor(const IURI* folder);

  bool next() override;
  /// Throws CError "Error binding to shell folder." for an item that is no folder.
  P<IFileObjectCursor> openChildCursor() override;

 private:
  void loadItems();

  TComPtr<IEnumIDList> enumerator_;
  int32_t index_ = 0;
  bool itemsLoaded_ = false;
  std::vector<P<CItemIDList>> items_;
  /// The texts of the computer and network folders' URIs, in the order they come first.
  std::vector<String> specials_;
};

/// The root of the shell's namespace.
class CDesktopFileObject : public CObject, public virtual IFileObject {
 public:
  /// Throws CError "Error obtaining information about the shell's root item." when the shell cannot describe it.
  CDesktopFileObject();

  int32_t getKind() override { return 1; }
  bool isFile() override { return false; }
  bool isFolder() override { return true; }
  bool isContainer() override { return hasSubFolders_; }
  bool isFileSystemAncestor() override { return fileSystemAncestor_; }
  String getName() override { return name_; }
  int64_t getSize() override { return -1; }
  int64_t getLastAccessTime() override { return -1; }
  int64_t getLastWriteTime() override { return -1; }
  int64_t getCreationTime() override { return -1; }
  /// Throws CReadOnlyError.
  void setCreationTime(int64_t microseconds) override;
  int32_t getAttributes() override { return 0; }
  /// Throws CReadOnlyError.
  void setAttributes(int32_t attributes) override;
  /// shellid:/
  P<IURI> getURI() override { return uri_; }
  P<IURI> getIconURI(bool open) override;
  String getTypeName() override { return String(); }

 private:
  P<CItemIDList> list_;
  String name_;
  P<IURI> uri_;
  bool hasSubFolders_ = false;
  bool fileSystemAncestor_ = false;
};

}  // namespace zorp::win32
