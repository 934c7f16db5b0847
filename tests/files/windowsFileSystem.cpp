#include <windows.h>
#include <dbt.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "support/text.h"
#include "support/uris.h"
#include "zorp/CObjectError.h"
#include "zorp/CURI.h"
#include "zorp/CURIError.h"
#include "zorp/IConstEnum.h"
#include "zorp/IFileInformation.h"
#include "zorp/IFileObject.h"
#include "zorp/IFileSystemVolumeListener.h"
#include "zorp/IFileTimes.h"
#include "zorp/IString.h"
#include "zorp/stringConv.h"
#include "zorp/win32/CFileInformation.h"
#include "zorp/win32/CFileSystem.h"
#include "zorp/win32/CFileSystemFolderCursor.h"
#include "zorp/win32/CFileSystemVolume.h"
#include "zorp/win32/CItemIDList.h"
#include "zorp/win32/localPaths.h"
#include "zorp/win32/shellURI.h"
#include "zorp/win32/systemError.h"

namespace zorp::win32 {
namespace {

using test::TempFolder;

using test::uriOf;

std::vector<std::string> textsOf(IConstEnum* elements) {
  std::vector<std::string> texts;
  while (elements->hasMore()) {
    const PC<IBase> next = elements->next();
    if (const auto* uri = dynamic_cast<const IURI*>(next.get())) {
      texts.push_back(test::text(uri->toString()));
    } else if (const auto* string = dynamic_cast<const IString*>(next.get())) {
      texts.push_back(test::text(String(string)));
    }
  }
  return texts;
}

class WindowsFileSystem : public testing::Test {
 protected:
  P<IURI> at(const char* relative) const { return uriOf(folder.uri(relative)); }

  TempFolder folder;
  const P<CFileSystem> fileSystem = makeObject<CFileSystem>();
};

TEST_F(WindowsFileSystem, ServesFileAndShellURIsInAnyCaseAndOnlyShellOnesAreVirtual) {
  EXPECT_TRUE(fileSystem->supportsURI(uriOf("FILE:///C:/")));
  EXPECT_TRUE(fileSystem->supportsURI(uriOf("shellid:/")));
  EXPECT_FALSE(fileSystem->supportsURI(uriOf("registry:HKEY_CURRENT_USER/x")));
  EXPECT_TRUE(fileSystem->isVirtual(uriOf("shellid:/ab")));
  EXPECT_FALSE(fileSystem->isVirtual(uriOf("file:///C:/")));
  EXPECT_TRUE(fileSystem->isVolumeID("osfs:C:\\"));
  EXPECT_FALSE(fileSystem->isVolumeID("OSFS:C:\\"));
  EXPECT_THROW(fileSystem->getVolume("C:\\"), CInvalidVolumeIDError);
}

TEST_F(WindowsFileSystem, ListsVolumeIdsForTheFileSchemeAlone) {
  const std::vector<std::string> all = textsOf(fileSystem->getVolumeIDs(String()));
  ASSERT_FALSE(all.empty());
  for (const std::string& id : all) EXPECT_EQ(id.rfind("osfs:", 0), 0u) << id;
  EXPECT_EQ(textsOf(fileSystem->getVolumeIDs("file")), all);
  EXPECT_TRUE(textsOf(fileSystem->getVolumeIDs(String::getEmpty())).empty());
  EXPECT_TRUE(textsOf(fileSystem->getVolumeIDs("File")).empty());
}

TEST_F(WindowsFileSystem, FindsTheVolumeOfAPathAndARootForPathsWindowsCannotResolve) {
  const P<IFileSystemVolume> volume = fileSystem->getVolumeForURI(uriOf("file:///C:/windows/notepad.exe"));
  EXPECT_EQ(test::text(dynamic_cast<CFileSystemVolume*>(volume.get())->getRoot()), "C:\\");
  EXPECT_GT(fileSystem->getFreeSpace(at("")), 0);
  const struct {
    const wchar_t *path, *root;
  } cases[] = {
      {L"\\\\server\\share\\dir\\file", L"\\\\server\\share"},
      {L"\\\\server", L"\\\\server"},
      {L"Q:\\dir", L"Q:"},
  };
  for (const auto& c : cases) EXPECT_EQ(toStdWString(CFileSystem::fallbackVolumeRoot(c.path)), c.root);
  EXPECT_THROW(CFileSystem::fallbackVolumeRoot(L"relative\\dir"), CURITypeNotSupportedError);
}

TEST_F(WindowsFileSystem, DeletesAFolderTreeGivenWithoutItsClosingSlashAndNothingBesideIt) {
  folder.write("tree/a.txt", "a");
  folder.write("tree/sub/b.txt", "b");
  folder.write("treehouse.txt", "beside");  // what "tree*" would also match
  std::wstring readOnly = folder.path("tree/sub/b.txt");
  ::SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_TRUE(fileSystem->deleteFolderRecursive(at("tree"), false));  // no closing "/"
  EXPECT_FALSE(folder.exists("tree"));
  EXPECT_EQ(folder.read("treehouse.txt"), "beside");
  EXPECT_FALSE(fileSystem->deleteFolderRecursive(at("tree/"), false));
}

TEST_F(WindowsFileSystem, DeletesOnlyFileURIsAndSaysWhenTheItemWasNotThere) {
  folder.write("full/x.txt", "x");
  EXPECT_FALSE(fileSystem->deleteFile(uriOf("registry:HKEY_CURRENT_USER/x"), false));
  EXPECT_FALSE(fileSystem->deleteFile(at("missing.txt"), false));
  EXPECT_NE(
      test::thrownText<CError>([&] { fileSystem->deleteFolder(at("full/"), false); }).find("Error deleting folder '"),
      std::string::npos);
  EXPECT_TRUE(folder.exists("full/x.txt"));
}

TEST_F(WindowsFileSystem, AnUndoableDeleteRefusesWildcardsAndZeroCharactersAndRemovesTheItemNamed) {
  folder.write("a1.txt", "1");
  folder.write("a2.txt", "2");
  EXPECT_THROW(fileSystem->deleteFile(uriOf(folder.uri() + "a%3F.txt"), true), CInvalidArgError);
  EXPECT_THROW(fileSystem->deleteFile(at("a*.txt"), true), CInvalidArgError);
  EXPECT_THROW(fileSystem->deleteFile(uriOf(folder.uri() + "a1.txt%00a2.txt"), true), CInvalidArgError);
  EXPECT_TRUE(folder.exists("a1.txt"));
  EXPECT_TRUE(folder.exists("a2.txt"));
  EXPECT_FALSE(fileSystem->deleteFile(at("missing.txt"), true));

  // Undoable or not, deleting a file takes no folder.
  folder.write("tree/kept.txt", "kept");
  EXPECT_THROW(fileSystem->deleteFile(at("tree"), true), CError);
  EXPECT_EQ(folder.read("tree/kept.txt"), "kept");
}

TEST_F(WindowsFileSystem, CreatesEveryFolderOnTheWayAndRefusesAFileInTheWay) {
  EXPECT_TRUE(fileSystem->createFolder(at("new/a/b/"), false));
  EXPECT_TRUE(folder.exists("new/a/b"));
  EXPECT_TRUE(fileSystem->createFolder(at("new/a/b/"), false));
  EXPECT_THROW(fileSystem->createFolder(at("new/a/b/"), true), CError);
  folder.write("file", "x");
  EXPECT_EQ(test::thrownText<CError>([&] { fileSystem->createFolder(at("file"), false); }),
            "Error creating folder '" + folder.uri("file") + "' - the URI specified is not a folder.");
  EXPECT_TRUE(fileSystem->createFolder(uriOf("file:///C:/"), false));
}

TEST_F(WindowsFileSystem, CopiesAndDescribesAShellItemInTheFileSystemAsItsFileAndLeavesOtherSchemesToTheStreams) {
  folder.write("a.txt", "shell");
  const P<CItemIDList> item = pathToItemIDList(toWCharString(folder.path("a.txt").c_str()));
  const P<IURI> shellURI = itemIDListToShellURI(item->get(), false);
  fileSystem->copyFile(shellURI, at("b.txt"), false, nullptr);
  EXPECT_EQ(folder.read("b.txt"), "shell");
  EXPECT_EQ(fileSystem->getFileInformation(shellURI)->getSize(), 5);
  EXPECT_TRUE(fileSystem->isPlaceWithin(shellURI, at("a.txt")));
  EXPECT_FALSE(fileSystem->isPlaceWithin(shellURI, at("b.txt")));
  EXPECT_THROW(fileSystem->copyFile(uriOf("registry:HKEY_CURRENT_USER/x"), at("c.txt"), false, nullptr),
               CMethodNotImplementedError);
  EXPECT_FALSE(folder.exists("c.txt"));
}

TEST_F(WindowsFileSystem, DescribesAFileAndRefusesAWildcardThatWouldNameAnother) {
  folder.write("data.txt", "12345");
  const P<IFileObject> file = fileSystem->getFileObject(at("data.txt"));
  EXPECT_TRUE(file->isFile());
  EXPECT_EQ(file->getKind(), 0);
  EXPECT_EQ(test::text(file->getName()), "data.txt");
  EXPECT_EQ(file->getSize(), 5);
  EXPECT_GT(file->getLastWriteTime(), 0);
  EXPECT_THROW(fileSystem->getFileObject(at("*.txt")), CFileNotFoundError);
  EXPECT_THROW(fileSystem->getFileObject(at("missing.txt")), CFileNotFoundError);
  const P<IFileObject> sub = fileSystem->getFileObject(at(""));
  EXPECT_TRUE(sub->isFolder());
  EXPECT_TRUE(sub->isContainer());
}

TEST_F(WindowsFileSystem, SetsTheAttributeWordWithItsBitsCrossedToWindowsOnes) {
  folder.write("flags.txt", "x");
  ::SetFileAttributesW(folder.path("flags.txt").c_str(), FILE_ATTRIBUTE_READONLY);
  const P<IFileObject> file = fileSystem->getFileObject(at("flags.txt"));
  EXPECT_EQ(file->getAttributes(), 2);
  file->setAttributes(1);
  EXPECT_EQ(file->getAttributes(), 1);
  const DWORD attributes = ::GetFileAttributesW(folder.path("flags.txt").c_str());
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_FALSE(attributes & FILE_ATTRIBUTE_READONLY);
}

TEST_F(WindowsFileSystem, SetsTheCreationTimeOfFoldersAsWellAsFilesAndLeavesTheLastWrite) {
  folder.write("dir/f.txt", "x");
  for (const char* name : {"dir/", "dir/f.txt"}) {
    const P<IFileObject> item = fileSystem->getFileObject(at(name));
    const int64_t written = item->getLastWriteTime();
    EXPECT_NO_THROW(item->setCreationTime(written - 3'600'000'000)) << name;
    EXPECT_EQ(item->getCreationTime(), written - 3'600'000'000) << name;
    EXPECT_EQ(fileSystem->getFileObject(at(name))->getLastWriteTime(), written) << name;
  }
}

TEST_F(WindowsFileSystem, ACursorListsTheEntriesInsideTheFolderWithOrWithoutItsClosingSlash) {
  folder.write("list/b #1.txt", "b");
  folder.write("list/a.log", "a");
  folder.makeFolder("list/sub");
  folder.write("list/sub/c.txt", "c");
  for (const std::string& uri : {folder.uri("list/"), folder.uri("list/").substr(0, folder.uri("list/").size() - 1)}) {
    const P<IFileObjectCursor> cursor = fileSystem->openFolderCursor(uriOf(uri), "*.txt");
    EXPECT_EQ(test::text(cursor->getName()), "b #1.txt") << "before the first step";
    std::vector<std::string> entries;
    while (cursor->next()) entries.push_back(test::text(cursor->getURI()->toString()));
    EXPECT_EQ(entries, (std::vector<std::string>{folder.uri("list/b #1.txt")})) << uri;
  }
  const P<IFileObjectCursor> all = fileSystem->openFolderCursor(at("list/"), String());
  std::vector<std::string> names;
  while (all->next()) {
    names.push_back(test::text(all->getURI()->getName()) + (all->isFolder() ? "/" : ""));
    if (all->isFolder()) {
      const P<IFileObjectCursor> child = all->openChildCursor();
      ASSERT_TRUE(child->next());
      EXPECT_EQ(test::text(child->getName()), "c.txt");
    } else {
      EXPECT_THROW(all->openChildCursor(), CError);
    }
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.log", "b #1.txt", "sub/"}));

  // A folder named by its shell item is listed as its file folder.
  const P<CItemIDList> item = pathToItemIDList(toWCharString(folder.path("list").c_str()));
  const P<IFileObjectCursor> shell = fileSystem->openFolderCursor(itemIDListToShellURI(item->get(), true), "*.log");
  ASSERT_TRUE(shell->next());
  EXPECT_EQ(test::text(shell->getURI()->toString()), folder.uri("list/a.log"));
}

TEST_F(WindowsFileSystem, ACursorOverAnEmptyOrMissingFolderEndsAtOnce) {
  folder.makeFolder("empty");
  EXPECT_FALSE(fileSystem->openFolderCursor(at("empty/"), String())->next());
  const P<IFileObjectCursor> missing = fileSystem->openFolderCursor(at("missing/"), String());
  EXPECT_FALSE(missing->next());
  EXPECT_FALSE(missing->next());
  EXPECT_FALSE(dynamic_cast<IFileObjectCursorDetails*>(missing.get())->hasListingFailed());
}

TEST(ExactLocalPaths, KeepADriveRelativeNameOnItsOwnDrive) {
  // "C:x." is "x." in the current folder of drive C:, wherever the process's own current folder is.
  for (const char* path : {"C:x.", "C:x ", "C:sub.\\x"}) {
    const std::string exact = toStdString(exactLocalPath(String(path)));
    EXPECT_TRUE(exact.starts_with("\\\\?\\C:\\")) << path << " -> " << exact;
    EXPECT_TRUE(exact.ends_with(std::string(path).substr(2))) << path << " -> " << exact;
    EXPECT_EQ(exact.find("C:", 6), std::string::npos) << path << " -> " << exact;
  }
}

TEST(FolderListing, FailsWhateverTheCodeUnlessTheFolderIsMissingOrNothingMatched) {
  const struct {
    DWORD code;
    bool folderMissing, failed;
  } cases[] = {
      {ERROR_NO_MORE_FILES, false, false},   // the end of the entries
      {ERROR_FILE_NOT_FOUND, false, false},  // nothing matched, as in an empty root
      {ERROR_PATH_NOT_FOUND, true, false},   // no folder at all
      {ERROR_PATH_NOT_FOUND, false, true},   // a folder that is there, searched under a name that Windows trimmed
      {ERROR_ACCESS_DENIED, false, true},   {ERROR_INVALID_NAME, false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CFileSystemFolderCursor::isListingFailure(c.code, c.folderMissing), c.failed)
        << c.code << (c.folderMissing ? " missing" : "");
  }
}

TEST_F(WindowsFileSystem, ReadsTheVersionResourceOfAProgramAndNoneOfATextFile) {
  folder.write("plain.txt", "abc");
  const P<IFileInformation> text = fileSystem->getFileInformation(at("plain.txt"));
  EXPECT_FALSE(text->hasVersion());
  EXPECT_EQ(test::text(text->getCompanyName()), "");
  EXPECT_EQ(text->getSize(), 3);
  EXPECT_NE(text->getFileTimes(), nullptr);
  const P<IFileInformation> program = fileSystem->getFileInformation(uriOf("file:///C:/windows/system32/kernel32.dll"));
  EXPECT_TRUE(program->hasVersion());
  EXPECT_FALSE(program->getFileDescription()->isEmpty());
  EXPECT_THROW(fileSystem->getFileInformation(at("missing.txt")), CFileNotFoundError);
}

TEST_F(WindowsFileSystem, DescribesExactlyTheFileNamedAlsoWhereItsNameEndsInADotOrABlank) {
  wchar_t library[MAX_PATH];
  ::GetModuleFileNameW(::GetModuleHandleW(L"kernel32.dll"), library, MAX_PATH);
  // A program and a text file under each other's names; "gone" has no twin.
  for (const char* program : {"prog.", "text", "blank "}) {
    ASSERT_TRUE(::CopyFileW(library, (L"\\\\?\\" + folder.path(program)).c_str(), FALSE)) << program;
  }
  folder.write("prog", "abc");
  folder.write("text.", "abcde");
  folder.write("blank", "ab");
  folder.write("gone", "abcd");
  // The version resource of a file whose name Windows would trim reads as none: Windows can read it only by a name
  // that it trims, which names another file.
  const struct {
    const char* name;
    bool hasVersion;
    int64_t size;  // -1: the program's
  } cases[] = {{"prog.", false, -1}, {"prog", false, 3},    {"text", true, -1},
               {"text.", false, 5},  {"blank ", false, -1}, {"blank", false, 2}};
  WIN32_FILE_ATTRIBUTE_DATA libraryData{};
  ASSERT_TRUE(::GetFileAttributesExW(library, GetFileExInfoStandard, &libraryData));
  const int64_t programSize = (int64_t{libraryData.nFileSizeHigh} << 32) | libraryData.nFileSizeLow;
  for (const auto& c : cases) {
    const P<IFileInformation> information = fileSystem->getFileInformation(at(c.name));
    EXPECT_EQ(information->hasVersion(), c.hasVersion) << c.name;
    EXPECT_EQ(information->getFileDescription()->isEmpty(), !c.hasVersion) << c.name;
    EXPECT_EQ(information->getSize(), c.size < 0 ? programSize : c.size) << c.name;
    EXPECT_GT(information->getFileTimes()->getLastWriteTimeMillis(), 0) << c.name;
  }
  EXPECT_THROW(fileSystem->getFileInformation(at("gone.")), CFileNotFoundError);
  EXPECT_THROW(fileSystem->getFileInformation(at("gone ")), CFileNotFoundError);
}

class CVolumeLog : public CObject, public virtual IFileSystemVolumeListener {
 public:
  explicit CVolumeLog(std::vector<std::string>& log, const char* name) : log_(log), name_(name) {}
  void volumeArrived(IFileSystem*, const IURI* root) override {
    log_.push_back(name_ + "+" + test::text(root->toString()));
  }
  void volumeRemoved(IFileSystem*, const IURI* root) override {
    log_.push_back(name_ + "-" + test::text(root->toString()));
  }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

DEV_BROADCAST_VOLUME volumeRecord(DWORD units) {
  DEV_BROADCAST_VOLUME record{};
  record.dbcv_size = sizeof record;
  record.dbcv_devicetype = DBT_DEVTYP_VOLUME;
  record.dbcv_unitmask = units;
  return record;
}

TEST_F(WindowsFileSystem, TellsEachListenerOfEveryDriveOfADeviceChangeTheLastAddedFirst) {
  std::vector<std::string> log;
  const P<CVolumeLog> first = makeObject<CVolumeLog>(log, "first");
  const P<CVolumeLog> second = makeObject<CVolumeLog>(log, "second");
  fileSystem->addVolumeListener(first);
  fileSystem->addFrailVolumeListener(second);
  DEV_BROADCAST_VOLUME record = volumeRecord((1u << 3) | (1u << 5));  // D: and F:
  fileSystem->onMessage(WM_DEVICECHANGE, DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(&record));
  record = volumeRecord(1u << 4);
  fileSystem->onMessage(WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE, reinterpret_cast<LPARAM>(&record));
  EXPECT_EQ(log, (std::vector<std::string>{"second+file:///D:/", "first+file:///D:/", "second+file:///F:/",
                                           "first+file:///F:/", "second-file:///E:/", "first-file:///E:/"}));
  fileSystem->removeVolumeListener(second);
  fileSystem->removeVolumeListener(first);
  log.clear();
  fileSystem->onMessage(WM_DEVICECHANGE, DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(&record));
  EXPECT_TRUE(log.empty());
}

TEST(DeviceChanges, OnlyArrivalsAndRemovalsOfVolumesNameDrives) {
  DEV_BROADCAST_VOLUME volume = volumeRecord(1u << 25);
  DEV_BROADCAST_HDR port{};
  port.dbch_size = sizeof port;
  port.dbch_devicetype = DBT_DEVTYP_PORT;
  EXPECT_EQ(CFileSystem::drivesOfDeviceChange(DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(&volume)).size(), 1u);
  EXPECT_EQ(toStdWString(CFileSystem::drivesOfDeviceChange(DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(&volume))[0]),
            L"Z:\\");
  EXPECT_TRUE(CFileSystem::drivesOfDeviceChange(DBT_DEVICEQUERYREMOVE, reinterpret_cast<LPARAM>(&volume)).empty());
  EXPECT_TRUE(CFileSystem::drivesOfDeviceChange(DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(&port)).empty());
  EXPECT_TRUE(CFileSystem::drivesOfDeviceChange(DBT_DEVICEARRIVAL, 0).empty());
}

}  // namespace
}  // namespace zorp::win32

namespace zorp::win32 {
namespace {

TEST(DriveRoots, AreNamedAfterTheirLabelAndHaveNoSizeOfAFailedQuery) {
  const P<IFileObject> root = makeObject<CFileSystem>()->getFileObject(uriOf("file:///C:/"));
  wchar_t label[MAX_PATH + 1] = {};
  ::GetVolumeInformationW(L"C:\\", label, MAX_PATH, nullptr, nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(toStdWString(root->getName()), label[0] ? std::wstring(label) + L" (C:)" : L"C:");
  EXPECT_TRUE(root->isFolder());
  EXPECT_NE(root->getSize(), 0xFFFFFFFF);
}

}  // namespace
}  // namespace zorp::win32
