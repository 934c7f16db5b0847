/*
 * Tests the manager that joins several file systems into one, mostly on real files in a temporary
 * folder. Some cases register file systems that merely write down their calls, to see which one is
 * asked and when the manager listens for volumes. The others use the Windows file system with
 * switches for failing copies, unreadable folders and links, so that the manager's own copying,
 * moving and clean-up can be observed. The thread through the move cases is that a source may be
 * deleted only after everything in it has reached the target.
 */
#include <windows.h>
#include <dbt.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/NullFileSystem.h"
#include "support/TempFolder.h"
#include "support/linkedFolders.h"
#include "support/text.h"
#include "support/uris.h"
#include "zorp/CFileSystemManager.h"
#include "zorp/CMemoryIOStream.h"
#include "zorp/CObjectError.h"
#include "zorp/CURI.h"
#include "zorp/CURIError.h"
#include "zorp/IConstEnum.h"
#include "zorp/ICopyProgressListener.h"
#include "zorp/IFileInformation.h"
#include "zorp/IFileObject.h"
#include "zorp/IFileSystemVolume.h"
#include "zorp/IFileSystemVolumeListener.h"
#include "zorp/IFileTimes.h"
#include "zorp/stringConv.h"
#include "zorp/win32/CFileSystem.h"
#include "zorp/win32/CFileSystemFolderCursor.h"
#include "zorp/win32/CItemIDList.h"
#include "zorp/win32/shellURI.h"

namespace zorp {
namespace {

using test::TempFolder;

using test::uriOf;

// The Windows file system with faults to order: copies that fail or cannot be made, and folders that cannot be read.
class CFaultyFileSystem : public win32::CFileSystem {
 public:
  void copyFile(const IURI* source, const IURI* target, bool overwrite, ICopyProgressListener* listener) override {
    ++copies;
    // This error type is the signal to copy through streams instead. The CError on the next line
    // is an ordinary failure, which the manager must report.
    if (copiesThroughStreams) throw CMethodNotImplementedError("CFaultyFileSystem::copyFile");
    if (failCopyOf && source->getName() == failCopyOf) throw CError("the disk is full");
    win32::CFileSystem::copyFile(source, target, overwrite, listener);
  }

  P<IFileObjectCursor> openFolderCursor(const IURI* folder, const String& pattern) override {
    // The name is that of the folder being opened, so its parent still lists normally and the move
    // fails only on reaching it. An unreadable folder takes precedence over links.
    if (unreadable && folder->getName() == unreadable) return makeObject<CUnreadableCursor>(folder, pattern);
    if (links) return makeObject<CLinkingCursor>(folder, pattern, links);
    return win32::CFileSystem::openFolderCursor(folder, pattern);
  }

  int copies = 0;
  bool copiesThroughStreams = false;
  // Null switches each of these three off. Only the pointer is kept, so the text must outlive its
  // use; the cases assign string literals.
  const char* failCopyOf = nullptr;
  const char* unreadable = nullptr;
  const char* links = nullptr;

 private:
  // A folder in which the entry of that name is a link to a folder elsewhere.
  class CLinkingCursor : public win32::CFileSystemFolderCursor {
   public:
    CLinkingCursor(const IURI* folder, const String& pattern, const char* link)
        : CFileSystemFolderCursor(folder, pattern), link_(link) {}
    // Makes a real folder pass for a link by its name, so the case need not create one on disk.
    bool isLink() override { return getName() == link_; }

   private:
    const char* link_;
  };

  // A folder whose listing breaks off: it shows nothing and says so.
  class CUnreadableCursor : public win32::CFileSystemFolderCursor {
   public:
    using CFileSystemFolderCursor::CFileSystemFolderCursor;
    // False from next() alone would look like an empty folder. Only hasListingFailed() lets a move
    // notice that there may be entries it has not copied.
    bool next() override { return false; }
    bool hasListingFailed() override { return true; }
  };
};

// A file system that serves one scheme, writes down what it is asked, and holds nothing.
class CRecordingFileSystem : public test::CNullFileSystem {
 public:
  // The log is held by reference, so several file systems can write to one list and their calls
  // appear in the order made. It must outlive them.
  CRecordingFileSystem(const char* scheme, std::vector<std::string>& log, const char* name)
      : CNullFileSystem(scheme), log_(log), name_(name) {}

  // Both ways of adding leave the same entry, so a log shows that the manager registered, not
  // which way it chose.
  void addFrailVolumeListener(IFileSystemVolumeListener*) override { record("addListener"); }
  void addVolumeListener(IFileSystemVolumeListener*) override { record("addListener"); }
  void removeVolumeListener(IFileSystemVolumeListener*) override { record("removeListener"); }
  P<IFileObject> getFileObject(const IURI*) override {
    record("getFileObject");
    return nullptr;
  }
  P<IFileObjectCursor> openFolderCursor(const IURI*, const String&) override {
    record("openFolderCursor");
    return nullptr;
  }
  // The true from record() becomes 1 here; in the operations below it stands for success.
  int64_t getFreeSpace(const IURI*) override { return record("getFreeSpace"); }
  bool isVirtual(const IURI*) override { return record("isVirtual"); }
  P<IFileInformation> getFileInformation(const IURI*) override {
    record("getFileInformation");
    return nullptr;
  }
  bool deleteFile(const IURI*, bool) override { return record("deleteFile"); }
  bool deleteFolder(const IURI*, bool) override { return record("deleteFolder"); }
  bool deleteFolderRecursive(const IURI*, bool) override { return record("deleteFolderRecursive"); }
  bool createFolder(const IURI*, bool) override { return record("createFolder"); }

 private:
  bool record(const char* operation) {
    log_.push_back(name_ + std::string(":") + operation);
    return true;
  }

  std::vector<std::string>& log_;
  std::string name_;
};

class CListener : public CObject, public virtual IFileSystemVolumeListener {
 public:
  CListener(std::vector<std::string>& log, const char* name) : log_(log), name_(name) {}
  // Writes its entry before it runs onEvent, so the entry is there and in order even if the
  // callback changes the list of listeners.
  void volumeArrived(IFileSystem* fileSystem, const IURI* root) override {
    log_.push_back(name_ + " arrived " + test::text(root->toString()));
    seenFileSystem = fileSystem;
    if (onEvent) onEvent();
  }
  void volumeRemoved(IFileSystem*, const IURI* root) override {
    log_.push_back(name_ + " removed " + test::text(root->toString()));
  }
  std::function<void()> onEvent;
  // Kept without a reference, to be compared by address.
  IFileSystem* seenFileSystem = nullptr;

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

class CCancelAfter : public CObject, public virtual ICopyProgressListener {
 public:
  // The given number is the call that cancels: with 2 the first call leaves 1 and returns true,
  // the second leaves 0 and returns false, as do later ones.
  explicit CCancelAfter(int calls) : calls_(calls) {}
  bool onProgress(int64_t, int64_t) override { return --calls_ > 0; }

 private:
  int calls_;
};

class FileSystemManager : public testing::Test {
 protected:
  // Registers the faulty file system alone, so every operation of the cases on this fixture passes
  // through its switches. The members are initialized before this body runs.
  FileSystemManager() { manager->registerFileSystem(fileSystem); }

  bool moveFolder(const char* from, const char* to, bool overwrite) {
    return manager->moveFolder(uriOf(folder.uri(from)), uriOf(folder.uri(to)), overwrite);
  }

  TempFolder folder;
  const P<CFaultyFileSystem> fileSystem = makeObject<CFaultyFileSystem>();
  const P<CFileSystemManager> manager = makeObject<CFileSystemManager>();
};

TEST(FileSystemManagerForwarding, AsksEachOperationsFileSystemsInItsOwnOrder) {
  std::vector<std::string> log;
  const P<CFileSystemManager> manager = makeObject<CFileSystemManager>();
  // Both serve the same scheme, so either could answer and the log shows which one the manager
  // preferred.
  manager->registerFileSystem(makeObject<CRecordingFileSystem>("fake", log, "first"));
  manager->registerFileSystem(makeObject<CRecordingFileSystem>("fake", log, "second"));
  const P<IURI> uri = uriOf("fake:/a");
  manager->getFileObject(uri);
  manager->openFolderCursor(uri, String());
  manager->getFreeSpace(uri);
  manager->createFolder(uri, false);
  manager->deleteFile(uri, false);
  manager->deleteFolderRecursive(uri, false);
  manager->getFileInformation(uri);
  manager->isVirtual(uri);
  // The file system registered last is asked for objects, cursors and free space, the one
  // registered first for the rest. There is one entry for each operation: the other file system is
  // not asked as well.
  EXPECT_EQ(log, (std::vector<std::string>{"second:getFileObject", "second:openFolderCursor", "second:getFreeSpace",
                                           "first:createFolder", "first:deleteFile", "first:deleteFolderRecursive",
                                           "first:getFileInformation", "first:isVirtual"}));

  const P<IURI> registry = uriOf("registry:HKEY_CURRENT_USER/x");
  // Neither file system serves this scheme. Asking for an object then throws, while a delete just
  // reports that nothing was deleted.
  EXPECT_EQ(test::thrownText<CURITypeNotSupportedError>([&] { manager->getFileObject(registry); }),
            "This type of URI ('registry:HKEY_CURRENT_USER/x') is not supported.");
  EXPECT_FALSE(manager->deleteFile(registry, false));
}

TEST(FileSystemManagerForwarding, TellsFilesFromFoldersByTheClosingSlashBeforeAskingAnyFileSystem) {
  std::vector<std::string> log;
  const P<CFileSystemManager> manager = makeObject<CFileSystemManager>();
  manager->registerFileSystem(makeObject<CRecordingFileSystem>("fake", log, "fs"));
  // The closing slash settles both questions: with it the name cannot be a file, without it it
  // cannot be a folder. The empty log shows that no file system was consulted.
  EXPECT_FALSE(manager->isFile(uriOf("fake:/dir/")));
  EXPECT_FALSE(manager->isFolder(uriOf("fake:/dir")));
  EXPECT_TRUE(log.empty());
}

TEST(FileSystemManagerListeners, RegistersWithTheFileSystemsWhileItHasListenersAndNotAfterItIsGone) {
  std::vector<std::string> log, events;
  const P<CRecordingFileSystem> fileSystem = makeObject<CRecordingFileSystem>("fake", log, "fs");
  {
    const P<CFileSystemManager> manager = makeObject<CFileSystemManager>();
    manager->registerFileSystem(fileSystem);
    const P<CListener> a = makeObject<CListener>(events, "a");
    const P<CListener> b = makeObject<CListener>(events, "b");
    manager->addVolumeListener(a);
    manager->addFrailVolumeListener(b);
    // The second listener adds no entry: the manager registers itself once, with its first
    // listener, and withdraws when the last one goes, so removing a leaves the log unchanged.
    EXPECT_EQ(log, (std::vector<std::string>{"fs:addListener"}));
    manager->removeVolumeListener(a);
    manager->removeVolumeListener(b);
    EXPECT_EQ(log, (std::vector<std::string>{"fs:addListener", "fs:removeListener"}));
    // Leaves a listener in place at the end of the block, so the manager's destructor has to
    // withdraw the registration itself.
    manager->addVolumeListener(a);
  }
  // The file system outlives the manager, and must not keep a pointer to it.
  EXPECT_EQ(log.back(), "fs:removeListener");
}

TEST(FileSystemManagerListeners, TellsEveryListenerOfTheEventEvenWhenOneRemovesAnother) {
  std::vector<std::string> events;
  const P<CFileSystemManager> manager = makeObject<CFileSystemManager>();
  const P<CListener> first = makeObject<CListener>(events, "first");
  const P<CListener> last = makeObject<CListener>(events, "last");
  manager->addVolumeListener(first);
  manager->addVolumeListener(last);
  // Removes itself and the listener whose turn is still to come. The manager must therefore walk a
  // list that these removals cannot change, and the local pointers keep both listeners alive
  // meanwhile.
  last->onEvent = [&] {
    manager->removeVolumeListener(last);
    manager->removeVolumeListener(first);
  };
  // The caller passes no file system; the listeners must get the manager instead, through which
  // they can use the volume. They are told newest first.
  manager->volumeArrived(nullptr, uriOf("file:///E:/"));
  EXPECT_EQ(events, (std::vector<std::string>{"last arrived file:///E:/", "first arrived file:///E:/"}));
  EXPECT_EQ(first->seenFileSystem, static_cast<IFileSystem*>(manager.get()));
}

TEST(FileSystemManagerListeners, HearTheDrivesOfTheWindowsFileSystemWithTheManagerAsTheirFileSystem) {
  std::vector<std::string> events;
  const P<CFileSystemManager> manager = makeObject<CFileSystemManager>();
  const P<win32::CFileSystem> windows = makeObject<win32::CFileSystem>();
  manager->registerFileSystem(windows);
  const P<CListener> listener = makeObject<CListener>(events, "l");
  manager->addVolumeListener(listener);
  DEV_BROADCAST_VOLUME record{};
  record.dbcv_size = sizeof record;
  record.dbcv_devicetype = DBT_DEVTYP_VOLUME;
  // Bit 0 of the mask stands for drive A, so bit 4 is E. The message is handed straight to the
  // file system, so no drive has to arrive.
  record.dbcv_unitmask = 1u << 4;
  windows->onMessage(WM_DEVICECHANGE, DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(&record));
  EXPECT_EQ(events, (std::vector<std::string>{"l arrived file:///E:/"}));
  EXPECT_EQ(listener->seenFileSystem, static_cast<IFileSystem*>(manager.get()));
  manager->removeVolumeListener(listener);
  // The same message again: with its only listener removed the manager passes nothing on, and the
  // count stays at 1.
  windows->onMessage(WM_DEVICECHANGE, DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(&record));
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(FileSystemManager, CopiesThroughStreamsWhenTheFileSystemCannotAndHonoursOverwrite) {
  fileSystem->copiesThroughStreams = true;
  folder.write("a.txt", "source");
  folder.write("b.txt", "target");
  // The refusal must name both files and come before the target is opened for writing, since
  // opening it could already empty it.
  EXPECT_EQ(
      test::thrownText<CFileError>(
          [&] { manager->copyFile(uriOf(folder.uri("a.txt")), uriOf(folder.uri("b.txt")), false, nullptr); }),
      "Error copying file '" + folder.uri("a.txt") + "' to '" + folder.uri("b.txt") + "'. The file already exists.");
  EXPECT_EQ(folder.read("b.txt"), "target");
  manager->copyFile(uriOf(folder.uri("a.txt")), uriOf(folder.uri("b.txt")), true, nullptr);
  EXPECT_EQ(folder.read("b.txt"), "source");
}

TEST_F(FileSystemManager, AStreamCopyNeverEmptiesATargetItCannotFillAndNeverCopiesAFileOntoItself) {
  fileSystem->copiesThroughStreams = true;
  folder.write("kept.txt", "kept");
  // Overwriting is allowed here, so only the order of steps protects the target: the source has to
  // be opened first, and its absence must end the copy before the target is touched.
  EXPECT_THROW(manager->copyFile(uriOf(folder.uri("missing.txt")), uriOf(folder.uri("kept.txt")), true, nullptr),
               CFileNotFoundError);
  EXPECT_EQ(folder.read("kept.txt"), "kept");
  // The names differ in case alone and mean one file on Windows. Opening it as the target would
  // empty the source before a byte was read.
  EXPECT_THROW(manager->copyFile(uriOf(folder.uri("kept.txt")), uriOf(folder.uri("KEPT.txt")), true, nullptr),
               CFileError);
  EXPECT_EQ(folder.read("kept.txt"), "kept");
  // The same file named by its shell item: the file system that serves both names tells.
  const P<win32::CItemIDList> item = win32::pathToItemIDList(toWCharString(folder.path("kept.txt").c_str()));
  const P<IURI> shellItem = win32::itemIDListToShellURI(item->get(), false);
  // A shell item and a file URI share no text, so comparing the two as strings would not find the
  // match.
  EXPECT_NE(test::thrownText<CFileError>([&] {
              manager->copyFile(shellItem, uriOf(folder.uri("kept.txt")), true, nullptr);
            }).find("The source is the target."),
            std::string::npos);
  EXPECT_EQ(folder.read("kept.txt"), "kept");
}

TEST_F(FileSystemManager, ACancelledStreamCopyLeavesNoTargetAndAMoveKeepsItsSource) {
  fileSystem->copiesThroughStreams = true;
  folder.write("big.bin", std::string(3 * 65536, 'x'));
  // The second progress call cancels, so the copy has to report progress at least twice for this
  // case to work; the file is made large for that reason.
  const P<CCancelAfter> cancel = makeObject<CCancelAfter>(2);
  // Cancelling is reported as false, not as an error. The part already written must be deleted,
  // and the move must not go on to delete the source.
  EXPECT_FALSE(manager->moveFile(uriOf(folder.uri("big.bin")), uriOf(folder.uri("moved.bin")), false, cancel));
  EXPECT_FALSE(folder.exists("moved.bin"));
  EXPECT_EQ(folder.read("big.bin").size(), 3u * 65536);
}

TEST_F(FileSystemManager, MovesAFileAndDeletesTheSourceOnlyOnceTheTargetIsThere) {
  folder.write("a.txt", "a");
  EXPECT_TRUE(manager->moveFile(uriOf(folder.uri("a.txt")), uriOf(folder.uri("b.txt")), false));
  EXPECT_FALSE(folder.exists("a.txt"));
  EXPECT_EQ(folder.read("b.txt"), "a");
  folder.write("c.txt", "c");
  // The target left by the first move is in the way and overwriting is off, so the move throws,
  // and the source must still be there.
  EXPECT_THROW(manager->moveFile(uriOf(folder.uri("c.txt")), uriOf(folder.uri("b.txt")), false), CFileError);
  EXPECT_EQ(folder.read("c.txt"), "c");
}

TEST_F(FileSystemManager, MovesAFolderTreeWithNamesThatLookLikeURISyntax) {
  folder.write("from/plain.txt", "1");
  // In a URI a bare % begins an escape and a bare # a fragment. The names found in the listing
  // must be escaped when the URIs of the entries are built, or the move would look for other
  // files.
  folder.write("from/50% #2.txt", "2");
  folder.write("from/sub #x/deep.txt", "3");
  EXPECT_TRUE(moveFolder("from/", "to/", false));
  EXPECT_FALSE(folder.exists("from"));
  EXPECT_EQ(folder.read("to/plain.txt"), "1");
  EXPECT_EQ(folder.read("to/50% #2.txt"), "2");
  EXPECT_EQ(folder.read("to/sub #x/deep.txt"), "3");
}

TEST_F(FileSystemManager, MovingOntoAnExistingFolderNeedsOverwriteAndThenReplacesIt) {
  folder.write("from/new.txt", "new");
  folder.write("to/old.txt", "old");
  EXPECT_NE(test::thrownText<CFileError>([&] { moveFolder("from/", "to/", false); }).find("The folder already exists."),
            std::string::npos);
  // The refusal comes before anything has moved.
  EXPECT_TRUE(folder.exists("from/new.txt"));
  EXPECT_TRUE(moveFolder("from/", "to/", true));
  EXPECT_EQ(folder.read("to/new.txt"), "new");
  // Overwriting replaces the folder rather than merging into it: a file that only the old target
  // had is gone.
  EXPECT_FALSE(folder.exists("to/old.txt"));
}

TEST_F(FileSystemManager, RefusesAMoveThatWouldDeleteItsOwnSourceBeforeAnythingChanges) {
  folder.write("data/file.txt", "keep");
  folder.write("target/file.txt", "keep too");
  // Overwriting clears the target and moving deletes the source, so where one folder is the other
  // or lies inside it, going ahead could destroy the only copy. The last pair would give up an
  // existing target for a source that does not exist.
  const struct {
    const char *from, *to;
  } cases[] = {
      {"data/", "data/"},            // the same folder
      {"data/", "DATA/"},            // the same folder, spelt otherwise
      {"data/", "data/inner/"},      // one inside the other
      {"target/inner/", "target/"},  // a missing source must not cost the target
  };
  for (const auto& c : cases) {
    EXPECT_THROW(moveFolder(c.from, c.to, true), CFileError) << c.from << " -> " << c.to;
    // Both files are read after each pair, so a refusal that came too late is pinned to the pair
    // that caused it.
    EXPECT_EQ(folder.read("data/file.txt"), "keep") << c.from << " -> " << c.to;
    EXPECT_EQ(folder.read("target/file.txt"), "keep too") << c.from << " -> " << c.to;
  }
  // The same folder named in other ways: escaped, with a dot segment, or by its shell item.
  const P<win32::CItemIDList> item = win32::pathToItemIDList(toWCharString(folder.path("data").c_str()));
  // Here %61 is the escape for the letter a, so d%61ta is data, and ./ stays in the same folder.
  // None of the three equals the plain URI as text, so the manager has to compare the places they
  // name.
  const P<IURI> others[] = {uriOf(folder.uri() + "d%61ta/"), uriOf(folder.uri() + "data/./"),
                            win32::itemIDListToShellURI(item->get(), true)};
  // Each spelling is tried as target and as source, because the check must hold whichever side has
  // the unusual name.
  for (const P<IURI>& other : others) {
    EXPECT_THROW(manager->moveFolder(uriOf(folder.uri("data/")), other, true), CFileError)
        << test::text(other->toString());
    EXPECT_THROW(manager->moveFolder(other, uriOf(folder.uri("data/")), true), CFileError)
        << test::text(other->toString());
    EXPECT_EQ(folder.read("data/file.txt"), "keep") << test::text(other->toString());
  }
}

TEST_F(FileSystemManager, AMoveThatCannotCopyEverythingKeepsTheWholeSource) {
  folder.write("from/a.txt", "a");
  folder.write("from/b.txt", "b");
  folder.write("from/locked/c.txt", "c");
  // Three obstacles follow, one at a time: a file that fails to copy, a folder that cannot be
  // listed, and a folder that is a link. Each must keep the source whole, including files that
  // were copied already.
  fileSystem->failCopyOf = "b.txt";
  // The error of the single file is not what comes out: the move reports itself, with both
  // folders.
  EXPECT_EQ(test::thrownText<CFileError>([&] { moveFolder("from/", "to/", false); }),
            "Error moving folder '" + folder.uri("from/") + "' to '" + folder.uri("to/") + "'.");
  fileSystem->failCopyOf = nullptr;
  fileSystem->unreadable = "locked";
  // Each attempt has a new target. If an earlier one had left its folder behind, that alone would
  // make a move without overwrite throw, and the obstacle would go untested.
  EXPECT_THROW(moveFolder("from/", "to2/", false), CFileError);
  fileSystem->unreadable = nullptr;
  fileSystem->links = "locked";
  // Going on would mean either to skip what is behind the link or to follow it out of the folder,
  // and then to delete the source; the move refuses instead.
  EXPECT_THROW(moveFolder("from/", "to3/", false), CFileError);
  for (const char* name : {"from/a.txt", "from/b.txt", "from/locked/c.txt"}) EXPECT_TRUE(folder.exists(name)) << name;
}

TEST_F(FileSystemManager, AMoveWithOverwriteComparesThePlacesThatLinksLeadTo) {
  // The shared helper sets up the links and calls back with pairs of names; this case adds only
  // that every move is made with overwrite on, where a mistaken comparison would cost the target.
  test::expectMovesThroughLinksRefused(folder, [&](const char* from, const char* to) { moveFolder(from, to, true); });
}

TEST_F(FileSystemManager, AFolderURIWhoseLastNameWindowsWouldTrimNamesThatFolderAlone) {
  folder.write("src/a.txt", "a");
  // Windows drops dots and blanks at the end of a name in ordinary paths, so each of these could
  // end up at src, which exists. None of them exists under its own name, so the move must throw
  // and the delete must return false.
  for (const char* trimmed : {"src /", "src../", "src. /"}) {
    EXPECT_THROW(moveFolder(trimmed, "new/", false), CFileError) << trimmed;
    EXPECT_FALSE(manager->deleteFolderRecursive(uriOf(folder.uri(trimmed)), true)) << trimmed;
    EXPECT_EQ(folder.read("src/a.txt"), "a") << trimmed;
    // The missing source has to be noticed before the target folder is made.
    EXPECT_FALSE(folder.exists("new")) << trimmed;
  }
  // The folder of that very name is copied; the recycle bin cannot take it by its name, so it stays.
  folder.write("src /b.txt", "b");
  // The copy is complete when deleting the source is refused, so both folders hold the file
  // afterwards. That is the harmless way for a move to end half done.
  EXPECT_THROW(moveFolder("src /", "new/", false), CInvalidArgError);
  EXPECT_EQ(folder.read("new/b.txt"), "b");
  // Had the name been trimmed, a.txt from src would have been copied here.
  EXPECT_FALSE(folder.exists("new/a.txt"));
  EXPECT_EQ(folder.read("src /b.txt"), "b");
  EXPECT_EQ(folder.read("src/a.txt"), "a");
}

TEST_F(FileSystemManager, MovesAndDeletesEntriesWhoseNamesEndInADotOrABlankAsListed) {
  // The names come in pairs that trimming would make equal, x with x. and sb with sb and a blank.
  // Each file has its own contents, so one landing on the other would show; the last entry tries
  // the same with a folder.
  const std::pair<const char*, const char*> entries[] = {
      {"x", "x"}, {"x.", "x and a dot"}, {"sb", "sb"}, {"sb ", "sb and a blank"}, {"sub2./deep.txt", "deep"}};
  for (const auto& [name, bytes] : entries) folder.write(std::string("from/") + name, bytes);
  // Success needs the names untouched twice, when copying and when the source is deleted; a
  // trimmed delete would leave entries behind and from would still exist.
  EXPECT_TRUE(moveFolder("from/", "to/", false));
  EXPECT_FALSE(folder.exists("from"));
  for (const auto& [name, bytes] : entries) EXPECT_EQ(folder.read(std::string("to/") + name), bytes) << name;

  P<IURI> dotted;
  for (const P<IFileObjectCursor> entry = manager->openFolderCursor(uriOf(folder.uri("to/")), String());
       entry->next();) {
    // Takes the URI that the listing gives, so this also checks that an entry can be addressed by
    // what its own cursor returns.
    if (entry->getName() == "x.") dotted = entry->getURI();
  }
  // Stops the case if the listing does not contain x. at all, since the deletes below need a URI.
  ASSERT_NE(dotted, nullptr);
  EXPECT_THROW(manager->deleteFile(dotted, true), CInvalidArgError);  // the recycle bin cannot take it by its name
  EXPECT_TRUE(manager->deleteFile(dotted, false));
  EXPECT_FALSE(folder.exists("to/x."));
  // The neighbour without the dot has to survive, which shows that the delete did not trim the
  // name.
  EXPECT_EQ(folder.read("to/x"), "x");
}

TEST(FileSystemManagerForwarding, MergesTheListsOfEveryFileSystemInRegistrationOrder) {
  const P<CFileSystemManager> manager = makeObject<CFileSystemManager>();
  // Without file systems the manager still returns an enumerator, an empty one, so callers can
  // walk it without a check for null.
  EXPECT_FALSE(manager->getRootURIs()->hasMore());
  const P<win32::CFileSystem> windows = makeObject<win32::CFileSystem>();
  int32_t volumes = 0;
  // Counts what one Windows file system gives; the number depends on the machine, so the
  // expectation below is built from it.
  for (const P<IConstEnum> ids = windows->getVolumeIDs(String()); ids->hasMore(); ids->next()) ++volumes;
  manager->registerFileSystem(windows);
  manager->registerFileSystem(makeObject<win32::CFileSystem>());
  int32_t roots = 0, merged = 0;
  for (const P<IConstEnum> all = manager->getRootURIs(); all->hasMore(); all->next()) ++roots;
  for (const P<IConstEnum> all = manager->getVolumeIDs(String()); all->hasMore(); all->next()) ++merged;
  EXPECT_EQ(roots, 2);
  // The second file system reports the same volumes again and the manager does not remove
  // duplicates, so the total is exactly twice the count.
  EXPECT_EQ(merged, 2 * volumes);
}

TEST_F(FileSystemManager, GivesSizesOfFilesAloneAndTimesOfAnythingNamedWithoutItsSlash) {
  folder.write("dir/f.txt", "abc");
  EXPECT_EQ(manager->getFileSize(uriOf(folder.uri("dir/f.txt"))), 3);
  const std::string dir = folder.uri("dir/");
  // Cuts off the closing slash, which leaves a URI of file form that names an existing folder.
  const P<IURI> dirWithoutSlash = uriOf(dir.substr(0, dir.size() - 1));
  // A folder has no size under either spelling, so both count as a file not found. The times below
  // are given even without the slash, and fail only where nothing of that name exists.
  EXPECT_THROW(manager->getFileSize(dirWithoutSlash), CFileNotFoundError);
  EXPECT_THROW(manager->getFileSize(uriOf(dir)), CFileNotFoundError);
  EXPECT_NE(manager->getFileTimes(dirWithoutSlash), nullptr);
  EXPECT_THROW(manager->getFileTimes(uriOf(folder.uri("missing.txt"))), CFileNotFoundError);
  EXPECT_TRUE(manager->isFolder(uriOf(dir)));
  // The folder exists, yet without its slash the answer is no, in keeping with the rule that the
  // form of the name decides.
  EXPECT_FALSE(manager->isFolder(dirWithoutSlash));
}

TEST(CopyStream, RefusesANegativeCountAndAsksTheListenerBeforeEachBlockIsWritten) {
  // Claims ten bytes and no end of stream but returns -1 from each read. Taken for a count, that
  // would be passed on to the write or keep the loop from ending, so copyStream has to treat it as
  // an error.
  class CBrokenInStream : public CObject, public virtual IInStream {
   public:
    int64_t getPosition() override { return 0; }
    int64_t getSize() override { return 10; }
    bool isClosed() override { return false; }
    void close() override {}
    P<IURI> getURI() override { return nullptr; }
    int32_t read(void*, int32_t) override { return -1; }
    int32_t skip(int32_t) override { return 0; }
    bool isEof() override { return false; }
  };
  const P<CMemoryIOStream> output = makeObject<CMemoryIOStream>();
  EXPECT_EQ(test::thrownText([&] { copyStream(makeObject<CBrokenInStream>(), output, nullptr, 0); }),
            "Input stream read error");

  const P<CMemoryIOStream> input = makeObject<CMemoryIOStream>();
  input->write("0123456789", 10);
  // The write leaves the position at the end, and a copy from there would find nothing.
  input->seek(0);
  // With blocks of 4 the first call lets 0123 through and the second refuses before 4567 is
  // written. The copy returns false and the output holds 4 bytes, not 8; as the stream is the one
  // used above, that also shows the failed read wrote nothing.
  EXPECT_FALSE(copyStream(input, output, makeObject<CCancelAfter>(2), 4));
  EXPECT_EQ(output->getSize(), 4);
}

}  // namespace
}  // namespace zorp
