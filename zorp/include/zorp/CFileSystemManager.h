#pragma once

#include <functional>

#include "zorp/CObject.h"
#include "zorp/IArray.h"
#include "zorp/IFileSystemManager.h"
#include "zorp/IMutex.h"

namespace zorp {

/// The file-system manager of IFileSystemManager. Every forwarded operation holds the manager's mutex, which the
/// same thread may take again.
class CFileSystemManager : public CObject, public virtual IFileSystemManager {
 public:
  CFileSystemManager();

  void registerFileSystem(IFileSystem* fileSystem) override;
  void unregisterFileSystem(IFileSystem* fileSystem) override;
  int64_t getFileSize(const IURI* uri) override;
  P<IFileTimes> getFileTimes(const IURI* uri) override;
  bool isFile(const IURI* uri) override;
  bool isFolder(const IURI* uri) override;
  /// Keeps the source when the copy did not complete, and gives false then.
  bool moveFile(const IURI* source, const IURI* target, bool overwrite, ICopyProgressListener* listener) override;
  bool moveFile(const IURI* source, const IURI* target, bool overwrite) override;
  bool moveFolder(const IURI* source, const IURI* target, bool overwrite) override;

  bool supportsURI(const IURI* uri) override;
  bool isVolumeID(const String& id) override;
  P<IFileSystemVolume> getVolumeForURI(const IURI* uri) override;
  P<IFileSystemVolume> getVolume(const String& id) override;
  P<IConstEnum> getVolumeIDs(const String& scheme) override;
  void addFrailVolumeListener(IFileSystemVolumeListener* listener) override;
  void addVolumeListener(IFileSystemVolumeListener* listener) override;
  void removeVolumeListener(IFileSystemVolumeListener* listener) override;
  int64_t getFreeSpace(const IURI* uri) override;
  P<IConstEnum> getRootURIs() override;
  P<IConstEnum> getAncestorURIs(const IURI* uri) override;
  P<IFileObjectCursor> openFolderCursor(const IURI* folder, const String& pattern) override;
  P<IFileObjectCursor> openShellFolderCursor(const IURI* folder) override;
  bool isVirtual(const IURI* uri) override;
  P<IFileObject> getFileObject(const IURI* uri) override;
  /// Null: the manager has no icon of its own.
  P<IURI> getIconURI() override;
  P<IBase> getOptionalObject(IBase* argument) override;
  P<IFileInformation> getFileInformation(const IURI* uri) override;
  /// With no file system that copies to the target by itself, a copy through streams; a cancelled one deletes the
  /// partial target.
  void copyFile(const IURI* source, const IURI* target, bool overwrite, ICopyProgressListener* listener) override;
  bool deleteFile(const IURI* uri, bool undoable) override;
  bool deleteFolder(const IURI* uri, bool undoable) override;
  bool deleteFolderRecursive(const IURI* uri, bool undoable) override;
  bool createFolder(const IURI* uri, bool failIfExists) override;

 private:
  /// The first file system that accepts, the most recently registered first or last; null when none does.
  IFileSystem* find(const std::function<bool(IFileSystem*)>& accepts, bool newestFirst);
  IFileSystem* serving(const IURI* uri, bool newestFirst);
  IFileSystem* servingOrThrow(const IURI* uri, bool newestFirst);
  P<IFileObject> tryGetFileObject(const IURI* uri);
  /// False when the listener cancelled.
  bool copyThroughStreams(const IURI* source, const IURI* target, bool overwrite, ICopyProgressListener* listener);

  const P<IMutex> mutex_;
  const P<IArray> fileSystems_;
};

}  // namespace zorp
