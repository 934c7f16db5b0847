#pragma once

#include <functional>

#include "zorp/CObject.h"
#include "zorp/IArray.h"
#include "zorp/IFileSystemManager.h"
#include "zorp/IFileSystemVolumeListener.h"
#include "zorp/IMutex.h"
#include "zorp/IStream.h"
#include "zorp/TFrailArray.h"

namespace zorp {

/// Copies the input to its end in blocks (65536 bytes for a size of 0 or less), asking the listener after each read
/// and before that block is written; false when the listener cancelled. Throws CException "Input stream read error"
/// for a negative count.
bool copyStream(IInStream* input, IOutStream* output, ICopyProgressListener* listener, int32_t blockSize);

/// The file-system manager of IFileSystemManager. Every forwarded operation holds the manager's mutex, which the
/// same thread may take again. Volume events of every file system reach its own listeners, with the manager as the
/// file system; it registers with the file systems while it has listeners.
class CFileSystemManager : public CObject, public virtual IFileSystemManager, public virtual IFileSystemVolumeListener {
 public:
  CFileSystemManager();
  /// Leaves no pointer to itself in file systems that outlive it.
  ~CFileSystemManager() override;

  void registerFileSystem(IFileSystem* fileSystem) override;
  void unregisterFileSystem(IFileSystem* fileSystem) override;
  int64_t getFileSize(const IURI* uri) override;
  P<IFileTimes> getFileTimes(const IURI* uri) override;
  bool isFile(const IURI* uri) override;
  bool isFolder(const IURI* uri) override;
  /// Keeps the source when the copy did not complete, and gives false then.
  bool moveFile(const IURI* source, const IURI* target, bool overwrite, ICopyProgressListener* listener) override;
  bool moveFile(const IURI* source, const IURI* target, bool overwrite) override;
  /// Refuses, before anything changes, a source that is no folder and a target that is the source or lies inside
  /// or around it. A folder that cannot be listed, or a link to a folder in it, fails the move, which then deletes
  /// nothing; with `overwrite` the old target is replaced, not merged.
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

  void volumeArrived(IFileSystem* fileSystem, const IURI* root) override;
  void volumeRemoved(IFileSystem* fileSystem, const IURI* root) override;

 private:
  void addListener(IFileSystemVolumeListener* listener, bool strong);
  /// Registers or unregisters the manager on every file system, the last registered first.
  void listenToFileSystems(bool listen);
  template <class Call>
  void fanOut(Call&& call);
  void copyFolder(const IURI* source, const IURI* target, bool overwrite);
  /// The first file system that accepts, the most recently registered first or last; null when none does.
  IFileSystem* find(const std::function<bool(IFileSystem*)>& accepts, bool newestFirst);
  IFileSystem* serving(const IURI* uri, bool newestFirst);
  /// What `list` gives for every file system, the first registered first, under the mutex.
  P<IConstEnum> gather(const std::function<P<IConstEnum>(IFileSystem*)>& list);
  IFileSystem* servingOrThrow(const IURI* uri, bool newestFirst);
  /// The operation of the first file system that serves the URI, under the mutex; CURITypeNotSupportedError when none
  /// does.
  template <class Result, class... Params, class... Args>
  Result forward(bool newestFirst, Result (IFileSystem::*operation)(const IURI*, Params...), const IURI* uri,
                 Args&&... args);
  /// A deletion by the first registered file system that serves the URI; false when none does.
  bool forwardOrFalse(bool (IFileSystem::*operation)(const IURI*, bool), const IURI* uri, bool undoable);
  P<IFileObject> tryGetFileObject(const IURI* uri);
  /// Whether one URI is the other or lies inside it: as the file system that serves `inner` tells, however their
  /// places are spelt or named, else by their text.
  bool isWithin(const IURI* inner, const IURI* outer);
  /// False when the listener cancelled.
  bool copyThroughStreams(const IURI* source, const IURI* target, bool overwrite, ICopyProgressListener* listener);

  const P<IMutex> mutex_;
  const P<IArray> fileSystems_;
  const P<TFrailArray<IFileSystemVolumeListener>> listeners_;
};

}  // namespace zorp
