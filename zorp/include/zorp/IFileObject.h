#pragma once

#include <cstdint>

#include "zorp/IBase.h"
#include "zorp/P.h"
#include "zorp/String.h"

namespace zorp {

class IURI;

/// The uniform view of one file, folder or shell item, as it was when read: later changes on disk do not show.
/// Times are microseconds since 1900-01-01 00:00; an item outside the file system answers -1 for sizes and
/// times and refuses the setters with CReadOnlyError. The attribute word has bit 0 hidden and bit 1 read-only. Not
/// locked: one thread at a time.
class IFileObject : public virtual IBase {
 public:
  /// 0 file, 1 folder.
  virtual int32_t getKind() = 0;
  virtual bool isFile() = 0;
  virtual bool isFolder() = 0;
  /// The item holds other items.
  virtual bool isContainer() = 0;
  /// The item is a folder that holds, or leads to, items of the file system.
  virtual bool isFileSystemAncestor() = 0;
  virtual String getName() = 0;
  virtual int64_t getSize() = 0;
  virtual int64_t getLastAccessTime() = 0;
  virtual int64_t getLastWriteTime() = 0;
  virtual int64_t getCreationTime() = 0;
  /// Sets the creation time on disk and in the snapshot; the other times stay.
  virtual void setCreationTime(int64_t microseconds) = 0;
  virtual int32_t getAttributes() = 0;
  /// Sets the hidden and read-only bits of the word on disk and in the snapshot; other attributes stay.
  virtual void setAttributes(int32_t attributes) = 0;
  virtual P<IURI> getURI() = 0;
  /// The small icon of the item, open (as an open folder) or not; null when none is found.
  virtual P<IURI> getIconURI(bool open) = 0;
  /// The name of the item's type, or the null string.
  virtual String getTypeName() = 0;
};

/// A walk over the entries of a folder; the cursor itself is the current entry. Call next() before reading the first
/// entry.
class IFileObjectCursor : public virtual IFileObject {
 public:
  /// Steps to the next entry; true while there is one, false for good once the walk has ended.
  virtual bool next() = 0;
  /// A cursor over the current entry, which must be a folder.
  virtual P<IFileObjectCursor> openChildCursor() = 0;
};

/// What a folder cursor of the file system can tell beyond the entries: whether the walk met a folder that it could
/// not list, and whether the current entry is a link to a folder elsewhere (a junction or a symbolic link). Copies
/// and moves ask it, so that they never take an unreadable folder for an empty one.
class IFileObjectCursorDetails : public virtual IBase {
 public:
  /// The folder could not be read to its end; a missing folder or one that holds nothing is no failure.
  virtual bool hasListingFailed() = 0;
  virtual bool isLink() = 0;
};

}  // namespace zorp
