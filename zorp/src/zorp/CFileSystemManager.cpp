#include "zorp/CFileSystemManager.h"

#include <vector>

#include "zorp/CArray.h"
#include "zorp/CFileTimes.h"
#include "zorp/CMutexLock.h"
#include "zorp/CObjectError.h"
#include "zorp/CURIError.h"
#include "zorp/ICopyProgressListener.h"
#include "zorp/IFileInformation.h"
#include "zorp/IFileObject.h"
#include "zorp/IFileSystemVolume.h"
#include "zorp/IStreamFactory.h"
#include "zorp/IURI.h"
#include "zorp/localize.h"

namespace zorp {
namespace {

constexpr int32_t kCopyBlockSize = 65536;

bool isFolderURI(const IURI* uri) { return uri->hasTrailingSlash(); }

// Tells whether the listener of a copy, if any, cancelled it.
class CCancelWatch : public CObject, public virtual ICopyProgressListener {
 public:
  explicit CCancelWatch(ICopyProgressListener* listener) : listener_(listener) {}

  bool onProgress(int64_t bytesDone, int64_t bytesTotal) override {
    const bool goOn = !listener_ || listener_->onProgress(bytesDone, bytesTotal);
    cancelled_ = cancelled_ || !goOn;
    return goOn;
  }
  bool cancelled() const { return cancelled_; }

 private:
  const P<ICopyProgressListener> listener_;
  bool cancelled_ = false;
};

[[noreturn]] void raiseNotBuilt(const char* method) { throw CMethodNotImplementedError(method); }

}  // namespace

CFileSystemManager::CFileSystemManager() : mutex_(createMutex()), fileSystems_(makeObject<CArray>()) {}

IFileSystem* CFileSystemManager::find(const std::function<bool(IFileSystem*)>& accepts, bool newestFirst) {
  const int32_t count = fileSystems_->getCount();
  for (int32_t i = 0; i < count; ++i) {
    auto* const fileSystem = dynamic_cast<IFileSystem*>(fileSystems_->get(newestFirst ? count - 1 - i : i));
    if (fileSystem && accepts(fileSystem)) return fileSystem;
  }
  return nullptr;
}

IFileSystem* CFileSystemManager::serving(const IURI* uri, bool newestFirst) {
  return find([uri](IFileSystem* fileSystem) { return fileSystem->supportsURI(uri); }, newestFirst);
}

IFileSystem* CFileSystemManager::servingOrThrow(const IURI* uri, bool newestFirst) {
  IFileSystem* const fileSystem = serving(uri, newestFirst);
  if (!fileSystem) throw CURITypeNotSupportedError(uri);
  return fileSystem;
}

void CFileSystemManager::registerFileSystem(IFileSystem* fileSystem) {
  const CMutexLock lock(mutex_);
  fileSystems_->add(fileSystem);
}

void CFileSystemManager::unregisterFileSystem(IFileSystem* fileSystem) {
  const CMutexLock lock(mutex_);
  fileSystems_->remove(fileSystem);
}

bool CFileSystemManager::supportsURI(const IURI* uri) {
  const CMutexLock lock(mutex_);
  return serving(uri, true) != nullptr;
}

bool CFileSystemManager::isVolumeID(const String& id) {
  const CMutexLock lock(mutex_);
  return find([&id](IFileSystem* fileSystem) { return fileSystem->isVolumeID(id); }, true) != nullptr;
}

P<IFileSystemVolume> CFileSystemManager::getVolumeForURI(const IURI* uri) {
  const CMutexLock lock(mutex_);
  return servingOrThrow(uri, true)->getVolumeForURI(uri);
}

P<IFileSystemVolume> CFileSystemManager::getVolume(const String& id) {
  const CMutexLock lock(mutex_);
  IFileSystem* const fileSystem = find([&id](IFileSystem* f) { return f->isVolumeID(id); }, true);
  if (!fileSystem) throw CInvalidVolumeIDError(id);
  return fileSystem->getVolume(id);
}

P<IConstEnum> CFileSystemManager::getVolumeIDs(const String&) { raiseNotBuilt("CFileSystemManager::getVolumeIDs"); }
P<IConstEnum> CFileSystemManager::getRootURIs() { raiseNotBuilt("CFileSystemManager::getRootURIs"); }
void CFileSystemManager::addFrailVolumeListener(IFileSystemVolumeListener*) {
  raiseNotBuilt("CFileSystemManager::addFrailVolumeListener");
}
void CFileSystemManager::addVolumeListener(IFileSystemVolumeListener*) {
  raiseNotBuilt("CFileSystemManager::addVolumeListener");
}
void CFileSystemManager::removeVolumeListener(IFileSystemVolumeListener*) {
  raiseNotBuilt("CFileSystemManager::removeVolumeListener");
}
bool CFileSystemManager::moveFolder(const IURI*, const IURI*, bool) { raiseNotBuilt("CFileSystemManager::moveFolder"); }

int64_t CFileSystemManager::getFreeSpace(const IURI* uri) {
  const CMutexLock lock(mutex_);
  return servingOrThrow(uri, true)->getFreeSpace(uri);
}

P<IConstEnum> CFileSystemManager::getAncestorURIs(const IURI* uri) {
  const CMutexLock lock(mutex_);
  return servingOrThrow(uri, true)->getAncestorURIs(uri);
}

P<IFileObjectCursor> CFileSystemManager::openFolderCursor(const IURI* folder, const String& pattern) {
  const CMutexLock lock(mutex_);
  return servingOrThrow(folder, true)->openFolderCursor(folder, pattern);
}

P<IFileObjectCursor> CFileSystemManager::openShellFolderCursor(const IURI* folder) {
  const CMutexLock lock(mutex_);
  return servingOrThrow(folder, true)->openShellFolderCursor(folder);
}

bool CFileSystemManager::isVirtual(const IURI* uri) {
  const CMutexLock lock(mutex_);
  return servingOrThrow(uri, false)->isVirtual(uri);
}

P<IFileObject> CFileSystemManager::getFileObject(const IURI* uri) {
  const CMutexLock lock(mutex_);
  return servingOrThrow(uri, true)->getFileObject(uri);
}

P<IURI> CFileSystemManager::getIconURI() { return nullptr; }

P<IBase> CFileSystemManager::getOptionalObject(IBase*) { return nullptr; }

P<IFileInformation> CFileSystemManager::getFileInformation(const IURI* uri) {
  const CMutexLock lock(mutex_);
  return servingOrThrow(uri, false)->getFileInformation(uri);
}

bool CFileSystemManager::deleteFile(const IURI* uri, bool undoable) {
  const CMutexLock lock(mutex_);
  IFileSystem* const fileSystem = serving(uri, false);
  return fileSystem && fileSystem->deleteFile(uri, undoable);
}

bool CFileSystemManager::deleteFolder(const IURI* uri, bool undoable) {
  const CMutexLock lock(mutex_);
  IFileSystem* const fileSystem = serving(uri, false);
  return fileSystem && fileSystem->deleteFolder(uri, undoable);
}

bool CFileSystemManager::deleteFolderRecursive(const IURI* uri, bool undoable) {
  const CMutexLock lock(mutex_);
  IFileSystem* const fileSystem = serving(uri, false);
  return fileSystem && fileSystem->deleteFolderRecursive(uri, undoable);
}

bool CFileSystemManager::createFolder(const IURI* uri, bool failIfExists) {
  const CMutexLock lock(mutex_);
  return servingOrThrow(uri, false)->createFolder(uri, failIfExists);
}

P<IFileObject> CFileSystemManager::tryGetFileObject(const IURI* uri) {
  try {
    return getFileObject(uri);
  } catch (const CError&) {
    return nullptr;
  }
}

bool CFileSystemManager::isFile(const IURI* uri) {
  if (uri->isEmpty() || isFolderURI(uri)) return false;
  const P<IFileObject> object = tryGetFileObject(uri);
  return object && object->isFile();
}

bool CFileSystemManager::isFolder(const IURI* uri) {
  if (uri->isEmpty() || !isFolderURI(uri)) return false;
  const P<IFileObject> object = tryGetFileObject(uri);
  return object && object->isFolder();
}

int64_t CFileSystemManager::getFileSize(const IURI* uri) {
  const P<IFileObject> object = uri->isEmpty() || isFolderURI(uri) ? nullptr : tryGetFileObject(uri);
  if (!object || object->isFolder()) throw CFileNotFoundError(uri);
  return object->getSize();
}

P<IFileTimes> CFileSystemManager::getFileTimes(const IURI* uri) {
  const P<IFileObject> object = uri->isEmpty() || isFolderURI(uri) ? nullptr : tryGetFileObject(uri);
  if (!object) throw CFileNotFoundError(uri);
  return makeObject<CFileTimes>(object->getCreationTime() / 1000, object->getLastAccessTime() / 1000,
                                object->getLastWriteTime() / 1000, false);
}

void CFileSystemManager::copyFile(const IURI* source, const IURI* target, bool overwrite,
                                  ICopyProgressListener* listener) {
  if (source->isEmpty() || isFolderURI(source) || target->isEmpty() || isFolderURI(target)) throw CInvalidArgError();
  bool cancelled = false;
  {
    const CMutexLock lock(mutex_);
    if (IFileSystem* const fileSystem = serving(target, true)) {
      try {
        fileSystem->copyFile(source, target, overwrite, listener);
        return;
      } catch (const CMethodNotImplementedError&) {
        // It cannot copy by itself: the streams can.
      }
    }
    cancelled = !copyThroughStreams(source, target, overwrite, listener);
  }
  if (cancelled) deleteFile(target, false);
}

bool CFileSystemManager::copyThroughStreams(const IURI* source, const IURI* target, bool overwrite,
                                            ICopyProgressListener* listener) {
  if (!overwrite && isFile(target)) {
    throw CFileError(localize("zorp.CFileSystemManager.CopyFile.Error.FileExists",
                              "Error copying file '%SRC%' to '%DEST%'. The file already exists.")
                         .replace("%SRC%", source->toString())
                         .replace("%DEST%", target->toString()));
  }
  // The source first, so that a source that cannot be read leaves the target as it was.
  const P<IStreamManager>& streams = getStreamManager();
  const P<IInStream> input = streams->openInStream(const_cast<IURI*>(source), kShareRead);
  const P<IOutStream> output = streams->openOutStream(const_cast<IURI*>(target), kShareNone, kCreateAlways, false);
  std::vector<uint8_t> buffer(kCopyBlockSize);
  const int64_t total = input->getSize();
  bool completed = true;
  while (!input->isEof()) {
    const int32_t count = input->read(buffer.data(), kCopyBlockSize);
    if (count < 0) throw CException("Input stream read error");
    if (listener && !listener->onProgress(input->getPosition(), total)) {
      completed = false;
      break;
    }
    if (count > 0) output->write(buffer.data(), count);
  }
  input->close();
  output->close();
  return completed;
}

bool CFileSystemManager::moveFile(const IURI* source, const IURI* target, bool overwrite,
                                  ICopyProgressListener* listener) {
  if (source->isEmpty() || isFolderURI(source) || target->isEmpty() || isFolderURI(target)) throw CInvalidArgError();
  // After a cancelled copy the source stays, whatever the target holds.
  const P<CCancelWatch> watch = makeObject<CCancelWatch>(listener);
  copyFile(source, target, overwrite, watch);
  if (watch->cancelled() || !isFile(target)) return false;
  return deleteFile(source, true);
}

bool CFileSystemManager::moveFile(const IURI* source, const IURI* target, bool overwrite) {
  return moveFile(source, target, overwrite, nullptr);
}

}  // namespace zorp
