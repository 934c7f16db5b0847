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
  /// or empty pattern matches all.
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

  /// Whether a search that ended with the code met a failure; the ends of a listing are none.
  static bool isListingFailure(DWORD code);

 private:
  void skipDotEntries();
  void step();

  CURI folder_;
  UniqueFindHandle search_;
  bool firstStep_ = true;
  bool listingFailed_ = false;
};

}  // namespace zorp::win32
