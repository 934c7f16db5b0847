#pragma once

#include <windows.h>

#include <cstdint>

#include "zorp/CObject.h"
#include "zorp/IFileObject.h"
#include "zorp/IURI.h"
#include "zorp/win32/CItemIcons.h"

namespace zorp::win32 {

/// What a local file object and a folder cursor share: the answers read from one Windows find record, and the icons
/// of the item, looked up once per state. Not locked.
class CFindDataFileObject : public CObject, public virtual IFileObject {
 public:
  int32_t getKind() override;
  bool isFile() override;
  bool isFolder() override;
  /// As isFolder().
  bool isContainer() override;
  /// As isFolder().
  bool isFileSystemAncestor() override;
  String getName() override;
  int64_t getSize() override;
  int64_t getLastAccessTime() override;
  int64_t getLastWriteTime() override;
  int64_t getCreationTime() override;
  /// Sets the item's creation time on disk, then in the record.
  void setCreationTime(int64_t microseconds) override;
  int32_t getAttributes() override;
  /// Sets the hidden and read-only bits on disk, then in the record.
  void setAttributes(int32_t attributes) override;
  /// The small shell icon of the item, or null.
  P<IURI> getIconURI(bool open) override;

 protected:
  CFindDataFileObject();
  WIN32_FIND_DATAW record_;
  CItemIcons icons_;
};

/// One local file or folder, read once when it is made: a snapshot that only its two setters refresh.
class CFileSystemFileObject : public CFindDataFileObject {
 public:
  /// Throws CFileNotFoundError when the item is not there (a name with a wildcard names no item), and CError when
  /// Windows cannot read it. A drive root is named after its label, "System (C:)", and has the size and times of
  /// its volume device, 0 when that cannot be opened.
  explicit CFileSystemFileObject(const IURI* uri);

  P<IURI> getURI() override;
  /// The name of the type of the item's extension, or the null string.
  String getTypeName() override;

 private:
  const P<IURI> uri_;
};

/// The library's attribute word (bit 0 hidden, bit 1 read-only) set on the item; gives the Windows attributes now
/// set. Throws what the system reports.
int32_t setFileAttributeFlags(const IURI* uri, int32_t word);
/// Sets the creation time alone, of a file or a folder. Throws what the system reports.
void setFileCreationTime(const IURI* uri, int64_t microseconds);

}  // namespace zorp::win32
