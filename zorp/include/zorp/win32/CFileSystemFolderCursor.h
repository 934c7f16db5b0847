#pragma once

#include "zorp/CURI.h"
#include "zorp/win32/CFileSystemFileObject.h"
#include "zorp/win32/resources.h"

namespace zorp::win32 {

/// A walk over the entries of a local folder, without "." and "..". The first entry is read when the cursor is made,
/// so the getters answer for it before the first next(), which then does not move. Not locked.
class CFileSystemFolderCursor : public CFindDataFileObject,
                                public virtual IFileObjectCursor,
                                public virtual IFileObjectCursorDetails {
 public:
  /// A folder that is missing or cannot be read, or a pattern that matches nothing, gives an empty cursor. The null
  /// or empty pattern matches all. The folder's last name is taken as written, also where it ends in a dot or a
  /// blank.
  CFileSystemFolderCursor(const IURI* folder, const String& pattern);

  bool next() override;
  /// A cursor over all entries of the current one. Throws CError when it is no folder.
  P<IFileObjectCursor> openChildCursor() override;
  /// The entry's URI in the folder; a folder's ends with "/".
  P<IURI> getURI() override;
  /// The null string: a cursor does not look up types.
  String getTypeName() override;
  bool hasListingFailed() override { return listingFailed_; }
  /// The current entry is a reparse point.
  bool isLink() override;

  /// Whether a search that ended with the code failed to list the folder, whatever the code says: a folder that is
  /// there but cannot be searched is no empty one. The end of the entries is no failure, nor a folder that is not
  /// there at all, nor one in which nothing matched (ERROR_FILE_NOT_FOUND, as in an empty root).
  static bool isListingFailure(DWORD code, bool folderMissing);

 private:
  void skipDotEntries();
  void step();

  CURI folder_;
  UniqueFindHandle search_;
  bool firstStep_ = true;
  bool listingFailed_ = false;
};

}  // namespace zorp::win32
