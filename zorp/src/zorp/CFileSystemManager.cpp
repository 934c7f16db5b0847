/*
 * Presents all registered file systems as one. A call goes, under `mutex_`, to the first file
 * system that accepts the URI or volume ID, asked from the newest or the oldest registration on.
 * Volume events travel the other way: the manager subscribes to the file systems while it has
 * listeners and passes events on in its own name. File copies that the target's file system does
 * not implement run through streams, and a folder move is a recursive copy followed by a deletion
 * of the source.
 */
#include "zorp/CFileSystemManager.h"

#include <vector>

#include "zorp/CArray.h"
#include "zorp/CConstArray.h"
#include "zorp/CFileTimes.h"
#include "zorp/CMutexLock.h"
#include "zorp/CObjectError.h"
#include "zorp/CURI.h"
#include "zorp/CURIError.h"
#include "zorp/ICopyProgressListener.h"
#include "zorp/IFileInformation.h"
#include "zorp/IFileObject.h"
#include "zorp/IFileSystemVolume.h"
#include "zorp/IPathes.h"
#include "zorp/IStreamFactory.h"
#include "zorp/IURI.h"
#include "zorp/cancelWatch.h"
#include "zorp/localize.h"

namespace zorp {
namespace {

constexpr int32_t kCopyBlockSize = 65536;
// The order in which an operation asks the file systems.
constexpr bool kNewestFirst = true;
constexpr bool kOldestFirst = false;

// The URI's text alone decides; no file system is asked.
bool isFolderURI(const IURI* uri) { return uri->hasTrailingSlash(); }

// Replaces the marks after localisation, so a translated text must use the same %SRC% and %DEST%.
String withNames(const String& text, const IURI* source, const IURI* target) {
  return text.replace("%SRC%", source->toString()).replace("%DEST%", target->toString());
}

[[noreturn]] void raiseMoveFolderError(const char* key, const char* text, const IURI* source, const IURI* target) {
  throw CFileError(withNames(localize(key, text), source, target));
}

[[noreturn]] void raiseMoveFolderFailed(const IURI* source, const IURI* target) {
  raiseMoveFolderError("zorp.CFileSystemManager.MoveFolderFailed", "Error moving folder '%SRC%' to '%DEST%'.", source,
                       target);
}

// Both URIs must name files (folders): not empty, and ending in a slash only for folders.
void requireURIKinds(const IURI* source, const IURI* target, bool folders) {
  if (source->isEmpty() || isFolderURI(source) != folders || target->isEmpty() || isFolderURI(target) != folders) {
    throw CInvalidArgError();
  }
}

// The entry's URI under another folder: the folder and the entry's name, a literal segment.
P<IURI> entryIn(const IURI* folder, const String& name, bool isFolder) {
  const P<IURI> entry =
      makeObject<CURI>(String(), isFolder ? name + "/" : name, String(), String(), String(), String(), String());
  entry->resolve(folder);
  return entry;
}

}  // namespace

// Returns false only when the listener cancels, and leaves closing both streams to the caller. An
// input of 150,000 bytes, read in full blocks of 65,536, reports 65,536, 131,072 and 150,000. The
// total is whatever the input gives as its size, which is -1 for a stream such as CBase64InStream.
bool copyStream(IInStream* input, IOutStream* output, ICopyProgressListener* listener, int32_t blockSize) {
  const int32_t size = blockSize > 0 ? blockSize : kCopyBlockSize;
  std::vector<uint8_t> buffer(static_cast<size_t>(size));
  const int64_t total = input->getSize();
  while (!input->isEof()) {
    const int32_t count = input->read(buffer.data(), size);
    if (count < 0) throw CException("Input stream read error");
    // Asked between reading and writing, so a cancelled copy lacks the block just read. A read of
    // 0 bytes is reported too, but writes nothing.
    if (listener && !listener->onProgress(input->getPosition(), total)) return false;
    if (count > 0) output->write(buffer.data(), count);
  }
  return true;
}

// The mutex must allow the same thread to lock it again: copyFile() holds it while its helpers
// call isFile(), which locks it in forward().
CFileSystemManager::CFileSystemManager()
    : mutex_(createMutex()),
      fileSystems_(makeObject<CArray>(10)),
      listeners_(makeObject<TFrailArray<IFileSystemVolumeListener>>()) {}

CFileSystemManager::~CFileSystemManager() {
  if (listeners_->getCount() > 0) {
    try {
      // The file systems would otherwise keep calling a manager that no longer exists.
      listenToFileSystems(false);
    } catch (...) {
      // A destructor must not throw; the file systems hold the manager without a reference.
    }
  }
}

// Expects the caller to hold `mutex_` where other threads can still reach the manager, as
// addListener() and removeVolumeListener() do.
void CFileSystemManager::listenToFileSystems(bool listen) {
  for (int32_t i = fileSystems_->getCount() - 1; i >= 0; --i) {
    if (auto* const fileSystem = dynamic_cast<IFileSystem*>(fileSystems_->get(i))) {
      if (listen) {
        fileSystem->addFrailVolumeListener(this);
      } else {
        fileSystem->removeVolumeListener(this);
      }
    }
  }
}

// The result carries no reference, so callers hold `mutex_` for as long as they use it. With A
// registered before B, newest first asks B and then A; the first that accepts wins, and null means
// that none did.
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

// A yes from the file system settles it. A no, or a file system that cannot tell, leads on to the
// comparison of the URIs.
bool CFileSystemManager::isWithin(const IURI* inner, const IURI* outer) {
  {
    const CMutexLock lock(mutex_);
    auto* const places = dynamic_cast<IFileSystemPlaces*>(serving(inner, kNewestFirst));
    if (places && places->isPlaceWithin(inner, outer)) return true;
  }
  // What any file system's URIs tell by their text alone.
  if (getPathes()->isSameLocation(inner, outer)) return true;
  const P<IURI> innerFolder = inner->hasTrailingSlash() ? inner->clone() : makeObject<CURI>(inner->toString() + "/");
  return getPathes()->isSameLocation(innerFolder, outer);
}

IFileSystem* CFileSystemManager::servingOrThrow(const IURI* uri, bool newestFirst) {
  IFileSystem* const fileSystem = serving(uri, newestFirst);
  if (!fileSystem) throw CURITypeNotSupportedError(uri);
  return fileSystem;
}

template <class Result, class... Params, class... Args>
Result CFileSystemManager::forward(bool newestFirst, Result (IFileSystem::*operation)(const IURI*, Params...),
                                   const IURI* uri, Args&&... args) {
  // The lock lasts until the operation has returned, so the file system cannot be unregistered by
  // another thread meanwhile; other threads' calls wait for that long.
  const CMutexLock lock(mutex_);
  return (servingOrThrow(uri, newestFirst)->*operation)(uri, std::forward<Args>(args)...);
}

bool CFileSystemManager::forwardOrFalse(bool (IFileSystem::*operation)(const IURI*, bool), const IURI* uri,
                                        bool undoable) {
  const CMutexLock lock(mutex_);
  IFileSystem* const fileSystem = serving(uri, kOldestFirst);
  // A URI that no file system serves gives false here, where forward() throws.
  return fileSystem && (fileSystem->*operation)(uri, undoable);
}

void CFileSystemManager::registerFileSystem(IFileSystem* fileSystem) {
  const CMutexLock lock(mutex_);
  fileSystems_->add(fileSystem);
  // Catches up with the subscription that the other file systems got when the first listener came.
  if (listeners_->getCount() > 0) fileSystem->addFrailVolumeListener(this);
}

void CFileSystemManager::unregisterFileSystem(IFileSystem* fileSystem) {
  const CMutexLock lock(mutex_);
  const P<IFileSystem> keep = fileSystem;  // the list may hold the last reference
  // A file system that was not in the list is left alone. The subscription is ended even if none
  // was made.
  if (fileSystems_->remove(fileSystem)) fileSystem->removeVolumeListener(this);
}

void CFileSystemManager::addListener(IFileSystemVolumeListener* listener, bool strong) {
  const CMutexLock lock(mutex_);
  listeners_->add(listener, strong);
  // Only the step from none to one listener subscribes. A second listener must not, or the manager
  // would be added to each file system twice.
  if (listeners_->getCount() == 1) listenToFileSystems(true);
}

void CFileSystemManager::addFrailVolumeListener(IFileSystemVolumeListener* listener) { addListener(listener, false); }
void CFileSystemManager::addVolumeListener(IFileSystemVolumeListener* listener) { addListener(listener, true); }

void CFileSystemManager::removeVolumeListener(IFileSystemVolumeListener* listener) {
  const CMutexLock lock(mutex_);
  listeners_->remove(listener);
  // Also reached when the list was empty before, so unsubscribing must be harmless without a
  // subscription.
  if (listeners_->getCount() == 0) listenToFileSystems(false);
}

// Listeners are called with `mutex_` held, so they must not wait for another thread that needs the
// manager. The copy holds references: a listener removed during the round stays alive and still
// gets this event.
template <class Call>
void CFileSystemManager::fanOut(Call&& call) {
  const CMutexLock lock(mutex_);
  // A copy, so that a listener may add or remove listeners, itself included, while the event goes round.
  std::vector<P<IFileSystemVolumeListener>> listeners;
  for (int32_t i = listeners_->getCount() - 1; i >= 0; --i) {
    listeners.emplace_back(dynamic_cast<IFileSystemVolumeListener*>(listeners_->getAt(i)));
  }
  for (const P<IFileSystemVolumeListener>& listener : listeners) {
    if (listener) call(listener.get());
  }
}

void CFileSystemManager::volumeArrived(IFileSystem* /*fileSystem*/, const IURI* root) {
  // The listener is told of the manager as the source, not of the file system that reported the
  // volume.
  fanOut([this, root](IFileSystemVolumeListener* listener) { listener->volumeArrived(this, root); });
}

void CFileSystemManager::volumeRemoved(IFileSystem* /*fileSystem*/, const IURI* root) {
  fanOut([this, root](IFileSystemVolumeListener* listener) { listener->volumeRemoved(this, root); });
}

bool CFileSystemManager::supportsURI(const IURI* uri) {
  const CMutexLock lock(mutex_);
  return serving(uri, kNewestFirst) != nullptr;
}

bool CFileSystemManager::isVolumeID(const String& id) {
  const CMutexLock lock(mutex_);
  return find([&id](IFileSystem* fileSystem) { return fileSystem->isVolumeID(id); }, kNewestFirst) != nullptr;
}

P<IFileSystemVolume> CFileSystemManager::getVolumeForURI(const IURI* uri) {
  return forward(kNewestFirst, &IFileSystem::getVolumeForURI, uri);
}

P<IFileSystemVolume> CFileSystemManager::getVolume(const String& id) {
  const CMutexLock lock(mutex_);
  IFileSystem* const fileSystem = find([&id](IFileSystem* f) { return f->isVolumeID(id); }, kNewestFirst);
  if (!fileSystem) throw CInvalidVolumeIDError(id);
  return fileSystem->getVolume(id);
}

// Results come in order of registration, the oldest file system first, and equal entries from two
// file systems both stay. The enumerator works on the store of `all`, so the local list itself
// need not outlive the call.
P<IConstEnum> CFileSystemManager::gather(const std::function<P<IConstEnum>(IFileSystem*)>& list) {
  const CMutexLock lock(mutex_);
  const P<CConstArray> all = makeObject<CConstArray>();
  for (int32_t i = 0; i < fileSystems_->getCount(); ++i) {
    if (auto* const fileSystem = dynamic_cast<IFileSystem*>(fileSystems_->get(i))) all->addEnum(list(fileSystem));
  }
  return all->getConstEnum();
}

P<IConstEnum> CFileSystemManager::getVolumeIDs(const String& scheme) {
  return gather([&scheme](IFileSystem* fileSystem) { return fileSystem->getVolumeIDs(scheme); });
}

P<IConstEnum> CFileSystemManager::getRootURIs() {
  return gather([](IFileSystem* fileSystem) { return fileSystem->getRootURIs(); });
}

// The source is deleted only after copyFolder() has returned and the target is found to exist; an
// exception on the way leaves the source whole. The result is that of the deletion, so after false
// both folders may exist.
bool CFileSystemManager::moveFolder(const IURI* source, const IURI* target, bool overwrite) {
  requireURIKinds(source, target, true);
  // Before anything changes: overwriting would otherwise delete the target first, which may be the source itself or
  // hold it.
  if (!isFolder(source) || isWithin(source, target) || isWithin(target, source)) raiseMoveFolderFailed(source, target);
  copyFolder(source, target, overwrite);
  if (!isFolder(target)) return false;
  return deleteFolderRecursive(source, true);
}

// Calls itself for each subfolder. An error there passes through unchanged and so names the
// subfolder's URIs, not those of the first call. What was copied before an error stays in the
// target.
void CFileSystemManager::copyFolder(const IURI* source, const IURI* target, bool overwrite) {
  requireURIKinds(source, target, true);
  // The result can be ignored, because the next test catches a target that is still there, whether
  // it was not to be overwritten or could not be deleted.
  if (isFolder(target) && overwrite) deleteFolderRecursive(target, false);
  if (isFolder(target)) {
    raiseMoveFolderError("zorp.CFileSystemManager.MoveFolderFailed.FolderExists",
                         "Error moving folder '%SRC%' to '%DEST%'. The folder already exists.", source, target);
  }
  // The outcome is judged by looking for the folder afterwards, not by the returned value.
  createFolder(target, false);
  if (!isFolder(target)) {
    raiseMoveFolderError("zorp.CFileSystemManager.MoveFolderFailed.CreateFolder",
                         "Error moving folder '%SRC%' to '%DEST%'. Could not create the folder.", source, target);
  }
  const P<IFileObjectCursor> entries = openFolderCursor(source, String());
  // Optional: a cursor without this interface cannot report links or a failed listing, and both
  // tests are then left out.
  auto* const details = dynamic_cast<IFileObjectCursorDetails*>(entries.get());
  while (entries->next()) {
    // A link would copy what lies elsewhere, and deleting the source afterwards would not remove it.
    if (details && details->isLink()) raiseMoveFolderFailed(source, target);
    const bool entryIsFolder = entries->isFolder();
    const P<IURI> entry = entries->getURI();
    const P<IURI> entryTarget = entryIn(target, entry->getName(), entryIsFolder);
    if (entryIsFolder) {
      copyFolder(entry, entryTarget, overwrite);
      continue;
    }
    try {
      copyFile(entry, entryTarget, overwrite, nullptr);
    } catch (const CError&) {
      // The message names the two folders, not the file that failed.
      raiseMoveFolderFailed(source, target);
    }
    if (!isFile(entryTarget)) raiseMoveFolderFailed(source, target);  // a copy that did not complete
  }
  // An unreadable folder is not an empty one: the move must not delete what it could not copy.
  if (details && details->hasListingFailed()) raiseMoveFolderFailed(source, target);
}

int64_t CFileSystemManager::getFreeSpace(const IURI* uri) {
  return forward(kNewestFirst, &IFileSystem::getFreeSpace, uri);
}

P<IConstEnum> CFileSystemManager::getAncestorURIs(const IURI* uri) {
  return forward(kNewestFirst, &IFileSystem::getAncestorURIs, uri);
}

P<IFileObjectCursor> CFileSystemManager::openFolderCursor(const IURI* folder, const String& pattern) {
  return forward(kNewestFirst, &IFileSystem::openFolderCursor, folder, pattern);
}

P<IFileObjectCursor> CFileSystemManager::openShellFolderCursor(const IURI* folder) {
  return forward(kNewestFirst, &IFileSystem::openShellFolderCursor, folder);
}

// Asks the oldest registration first, as createFolder(), getFileInformation() and the deletions
// do. Where two file systems serve one URI, this may be another one than getFileObject() uses.
bool CFileSystemManager::isVirtual(const IURI* uri) { return forward(kOldestFirst, &IFileSystem::isVirtual, uri); }

P<IFileObject> CFileSystemManager::getFileObject(const IURI* uri) {
  return forward(kNewestFirst, &IFileSystem::getFileObject, uri);
}

P<IURI> CFileSystemManager::getIconURI() { return nullptr; }

P<IBase> CFileSystemManager::getOptionalObject(IBase*) { return nullptr; }

P<IFileInformation> CFileSystemManager::getFileInformation(const IURI* uri) {
  return forward(kOldestFirst, &IFileSystem::getFileInformation, uri);
}

bool CFileSystemManager::deleteFile(const IURI* uri, bool undoable) {
  return forwardOrFalse(&IFileSystem::deleteFile, uri, undoable);
}

bool CFileSystemManager::deleteFolder(const IURI* uri, bool undoable) {
  return forwardOrFalse(&IFileSystem::deleteFolder, uri, undoable);
}

bool CFileSystemManager::deleteFolderRecursive(const IURI* uri, bool undoable) {
  return forwardOrFalse(&IFileSystem::deleteFolderRecursive, uri, undoable);
}

bool CFileSystemManager::createFolder(const IURI* uri, bool failIfExists) {
  return forward(kOldestFirst, &IFileSystem::createFolder, uri, failIfExists);
}

// Turns each CError into null, so callers cannot tell a missing object from one that could not be
// reached.
P<IFileObject> CFileSystemManager::tryGetFileObject(const IURI* uri) {
  try {
    return getFileObject(uri);
  } catch (const CError&) {
    return nullptr;
  }
}

// The form of the URI comes first: one that ends with a slash is no file, whatever the file system
// holds.
bool CFileSystemManager::isFile(const IURI* uri) {
  if (uri->isEmpty() || isFolderURI(uri)) return false;
  const P<IFileObject> object = tryGetFileObject(uri);
  return object && object->isFile();
}

// An existing folder named without its closing slash gives false, so callers must pass the folder
// form.
bool CFileSystemManager::isFolder(const IURI* uri) {
  if (uri->isEmpty() || !isFolderURI(uri)) return false;
  const P<IFileObject> object = tryGetFileObject(uri);
  return object && object->isFolder();
}

int64_t CFileSystemManager::getFileSize(const IURI* uri) {
  const P<IFileObject> object = uri->isEmpty() || isFolderURI(uri) ? nullptr : tryGetFileObject(uri);
  // A folder counts as not found even when its URI lacks the slash and the lookup succeeded.
  if (!object || object->isFolder()) throw CFileNotFoundError(uri);
  return object->getSize();
}

P<IFileTimes> CFileSystemManager::getFileTimes(const IURI* uri) {
  const P<IFileObject> object = uri->isEmpty() || isFolderURI(uri) ? nullptr : tryGetFileObject(uri);
  if (!object) throw CFileNotFoundError(uri);
  // The division drops the remainder: 1,999 becomes 1.
  return makeObject<CFileTimes>(object->getCreationTime() / 1000, object->getLastAccessTime() / 1000,
                                object->getLastWriteTime() / 1000, false);
}

// A cancelled copy is no error and is not reported to the caller; moveFile() brings its own watch
// to learn of it.
void CFileSystemManager::copyFile(const IURI* source, const IURI* target, bool overwrite,
                                  ICopyProgressListener* listener) {
  requireURIKinds(source, target, false);
  bool cancelled = false;
  {
    const CMutexLock lock(mutex_);
    if (IFileSystem* const fileSystem = serving(target, kNewestFirst)) {
      try {
        // The file system of the target is chosen, whichever one serves the source. Only
        // CMethodNotImplementedError leads on to the streams; other exceptions reach the caller.
        fileSystem->copyFile(source, target, overwrite, listener);
        return;
      } catch (const CMethodNotImplementedError&) {
        // It cannot copy by itself: the streams can.
      }
    }
    cancelled = !copyThroughStreams(source, target, overwrite, listener);
  }
  // Removes the incomplete target for good, without undo. The streams are closed by now, and the
  // lock is released.
  if (cancelled) deleteFile(target, false);
}

// Returns false only for a cancelled copy. The checks have to come before the streams are opened,
// because opening the output empties an existing target.
bool CFileSystemManager::copyThroughStreams(const IURI* source, const IURI* target, bool overwrite,
                                            ICopyProgressListener* listener) {
  const P<IStreamManager>& streams = getStreamManager();
  // A target that no file system describes may still be there: the streams can tell.
  const auto targetExists = [&] {
    if (isFile(target)) return true;
    try {
      streams->openInStream(const_cast<IURI*>(target), kShareAll)->close();
      return true;
    } catch (const CError&) {
      return false;
    }
  };
  // With `overwrite` set, the target is not looked for at all.
  if (!overwrite && targetExists()) {
    throw CFileError(withNames(localize("zorp.CFileSystemManager.CopyFile.Error.FileExists",
                                        "Error copying file '%SRC%' to '%DEST%'. The file already exists."),
                               source, target));
  }
  // Opening the target would empty the source.
  if (source->isEqual(*target)) throw CInvalidArgError(target->toString(), "CFileSystemManager::copyFile");
  // Finds one file behind two different URIs, which the comparison above would miss.
  if (isWithin(source, target)) {
    throw CFileError(withNames(localize("zorp.CFileSystemManager.CopyFile.Error.SameFile",
                                        "Error copying file '%SRC%' to '%DEST%'. The source is the target."),
                               source, target));
  }
  // The source first, so that a source that cannot be read leaves the target as it was.
  const P<IInStream> input = streams->openInStream(const_cast<IURI*>(source), kShareRead);
  const P<IOutStream> output = streams->openOutStream(const_cast<IURI*>(target), kShareNone, kCreateAlways, false);
  const bool completed = copyStream(input, output, listener, kCopyBlockSize);
  // Both are closed after a cancelled copy too, since copyFile() then deletes the target, which
  // was opened with kShareNone.
  input->close();
  output->close();
  return completed;
}

bool CFileSystemManager::moveFile(const IURI* source, const IURI* target, bool overwrite,
                                  ICopyProgressListener* listener) {
  requireURIKinds(source, target, false);
  // After a cancelled copy the source stays, whatever the target holds.
  const P<CCancelWatch> watch = makeObject<CCancelWatch>(listener);
  // The watch takes the listener's place, because copyFile() returns nothing that tells of a
  // cancellation.
  copyFile(source, target, overwrite, watch);
  if (watch->cancelled() || !isFile(target)) return false;
  // Deletes with undo, and only once the copy is known to be there. False means that the source
  // may still exist beside the copy.
  return deleteFile(source, true);
}

bool CFileSystemManager::moveFile(const IURI* source, const IURI* target, bool overwrite) {
  return moveFile(source, target, overwrite, nullptr);
}

}  // namespace zorp
