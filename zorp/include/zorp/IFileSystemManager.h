#pragma once

#include <cstdint>

#include "zorp/IFileSystem.h"

namespace zorp {

class IFileTimes;

/// The process-wide front of the file systems: each request goes to the first registered file system that serves its
/// URI. Copies, cursors, file objects, free space, ancestors and volumes ask the most recently registered first;
/// folder creation, deletions, file information and the virtual-location test the first registered. Any thread may
/// call.
class IFileSystemManager : public virtual IFileSystem {
 public:
  /// Kept with a reference; asked before those registered earlier.
  virtual void registerFileSystem(IFileSystem* fileSystem) = 0;
  virtual void unregisterFileSystem(IFileSystem* fileSystem) = 0;
  /// Throws CFileNotFoundError for a folder URI or what is not a file.
  virtual int64_t getFileSize(const IURI* uri) = 0;
  virtual P<IFileTimes> getFileTimes(const IURI* uri) = 0;
  /// False for a URI that ends in "/".
  virtual bool isFile(const IURI* uri) = 0;
  /// False for a URI that does not end in "/".
  virtual bool isFolder(const IURI* uri) = 0;
  /// A copy and a deletion of the source; false when the target is not there afterwards.
  virtual bool moveFile(const IURI* source, const IURI* target, bool overwrite, ICopyProgressListener* listener) = 0;
  virtual bool moveFile(const IURI* source, const IURI* target, bool overwrite) = 0;
  virtual bool moveFolder(const IURI* source, const IURI* target, bool overwrite) = 0;
};

/// The process-wide file-system manager, with the Windows file system registered.
const P<IFileSystemManager>& getFileSystemManager();

}  // namespace zorp
