/*
 * Exercises the file operations of CSystem against a real temporary folder: making, telling apart,
 * sizing, copying, deleting and describing files and folders. Items are usually prepared or
 * inspected through the TempFolder or direct Windows calls and acted on through CSystem with URIs,
 * so that one side checks the other. Several tests use names ending in a dot or a blank, or
 * containing wildcards, which Windows would otherwise resolve to a different item. Failures are
 * checked by exception type, by message text or by a false result, depending on the operation.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/TempFolder.h"
#include "support/text.h"
#include "support/uris.h"
#include "zorp/CError.h"
#include "zorp/CObjectError.h"
#include "zorp/CURI.h"
#include "zorp/CURIError.h"
#include "zorp/ICopyProgressListener.h"
#include "zorp/IFileInformation.h"
#include "zorp/IFileTimes.h"
#include "zorp/stringConv.h"
#include "zorp/win32/CFileVersion.h"
#include "zorp/win32/CItemIDList.h"
#include "zorp/win32/CSystem.h"
#include "zorp/win32/resources.h"
#include "zorp/win32/shellURI.h"
#include "zorp/win32/systemError.h"

namespace zorp::win32 {
namespace {

using test::TempFolder;
using test::text;
using test::thrownText;

using test::uriOf;

// A drive letter that names no drive here.
char missingDrive() {
  // Bit 0 stands for A, so Q is bit 16. If Q to Y are all in use the result is 0, which the caller
  // has to check before building a path from it.
  const DWORD drives = ::GetLogicalDrives();
  for (char letter = 'Q'; letter <= 'Y'; ++letter) {
    if (!(drives & (1u << (letter - 'A')))) return letter;
  }
  return 0;
}

// Ignores the byte counts and answers true each time, so that a copy with a listener runs to its
// end.
class CGoOn : public CObject, public virtual ICopyProgressListener {
 public:
  bool onProgress(int64_t, int64_t) override { return true; }
};

// The test framework builds a new fixture for each test, so no test sees the files or the
// temporary-file list of another.
class SystemFiles : public ::testing::Test {
 protected:
  const P<CSystem> system = makeObject<CSystem>();
  TempFolder folder;
};

// Neither "new" nor "deeper" exists beforehand. The name is the prefix, eight upper-case hex
// digits and the suffix, as in pre-0012ABCD.txt.
TEST_F(SystemFiles, MakesAUniqueFileInAFolderThatItCreatesFirst) {
  const P<IURI> inside = uriOf(folder.uri("new/deeper/"));
  const P<IURI> file = system->createUniqueFile(inside, "pre-", ".txt");
  const std::string name = text(file->getName());
  EXPECT_TRUE(std::regex_match(name, std::regex("pre-[0-9A-F]{8}\\.txt"))) << name;
  EXPECT_EQ(folder.read("new/deeper/" + name), "");

  const P<IURI> unique = system->createUniqueFolder(inside, "dir", "");
  EXPECT_TRUE(unique->hasTrailingSlash());
  EXPECT_TRUE(system->isFolder(unique));
  // The same prefix and suffix a second time must give a different folder.
  EXPECT_NE(text(unique->toString()), text(system->createUniqueFolder(inside, "dir", "")->toString()));
}

TEST_F(SystemFiles, ThreadsMakingUniqueFilesInOneFolderGetDistinctFiles) {
  const P<IURI> inside = uriOf(folder.uri());
  // Sized before the threads start, so the vectors never move. Each thread appends only to its own
  // one and needs no lock.
  std::vector<std::vector<std::string>> names(4);
  std::vector<std::thread> threads;
  for (auto& made : names) {
    threads.emplace_back([&] {
      for (int i = 0; i < 50; ++i) made.push_back(text(system->createUniqueFile(inside, "t", "")->getName()));
    });
  }
  // Joining first makes the names complete and safe to read from this thread.
  for (std::thread& thread : threads) thread.join();
  std::set<std::string> distinct;
  for (const auto& made : names) distinct.insert(made.begin(), made.end());
  // 4 threads with 50 files each; a name handed out twice would make the set smaller than 200.
  EXPECT_EQ(distinct.size(), 200u);
}

// The parent is a file, so no folder can be made inside it, and the message must carry that reason
// after its fixed beginning.
TEST_F(SystemFiles, AUniqueFolderThatCannotBeMadeTellsWhy) {
  folder.write("file", "");
  const std::string why = thrownText<CError>([&] { system->createUniqueFolder(uriOf(folder.uri("file/")), "x", ""); });
  EXPECT_EQ(why.rfind("Error creating unique folder name. ", 0), 0u) << why;
  EXPECT_NE(why.find("not a folder"), std::string::npos) << why;
  // The text for success would show up here if the error code had been reset before the message
  // was put together.
  EXPECT_EQ(why.find(text(getErrorText(ERROR_SUCCESS))), std::string::npos) << why;
}

TEST_F(SystemFiles, DeletesItsTemporaryFilesEvenWhenOneIsGoneAlready) {
  const P<IURI> first = system->createTempFile("zorp-temp-", ".tmp");
  const P<IURI> second = system->createTempFile("zorp-temp-", ".tmp");
  ASSERT_TRUE(system->fileExists(first));
  // Removes the first file without the system object knowing, so its list still names a file that
  // is gone. The second file must be deleted all the same.
  ASSERT_TRUE(::DeleteFileW(toStdWString(system->uriToLocalPath(first, false)).c_str()));
  system->deleteTempFiles();
  EXPECT_FALSE(system->fileExists(second));
  system->deleteTempFiles();  // the list is empty now
}

TEST(TemporaryFiles, StayOnDiskWhenTheSystemObjectGoesWithoutDeletingThem) {
  P<CSystem> system = makeObject<CSystem>();
  const std::wstring path = toStdWString(system->uriToLocalPath(system->createTempFile("zorp-kept-", ".tmp"), false));
  // Drops the only reference held here. The path was taken beforehand because the object is needed
  // to convert the URI.
  system = nullptr;
  EXPECT_NE(::GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
  ::DeleteFileW(path.c_str());
}

TEST_F(SystemFiles, TellsFilesFromFolders) {
  folder.write("a.txt", "abc");
  folder.makeFolder("dir");
  EXPECT_TRUE(system->fileExists(uriOf(folder.uri("a.txt"))));
  EXPECT_FALSE(system->fileExists(uriOf(folder.uri("dir"))));
  EXPECT_FALSE(system->isFolder(uriOf(folder.uri("a.txt"))));
  EXPECT_TRUE(system->isFolder(uriOf(folder.uri("dir"))));
  EXPECT_TRUE(system->isFolder(uriOf(folder.uri("dir/"))));
  EXPECT_FALSE(system->isFolder(uriOf(folder.uri("missing/"))));
  EXPECT_TRUE(system->isFolder(uriOf("file:///C:/")));
  // A path long enough for the long-path prefix is asked without its closing separator.
  const std::string longName(250 - folder.path().size(), 'n');
  folder.makeFolder(longName);
  EXPECT_TRUE(system->isFolder(uriOf(folder.uri(longName + "/"))));
}

TEST_F(SystemFiles, ReadsTheWholeSizeOfAFileAndNoOtherFilesSize) {
  folder.write("small.txt", "12345");
  EXPECT_EQ(system->getFileSize(uriOf(folder.uri("small.txt"))), 5);
  // A wildcard names no file, though a search would find one.
  EXPECT_THROW(system->getFileSize(uriOf(folder.uri("*.txt"))), CFileNotFoundError);
  // A missing file is reported by an exception, not by a size such as 0 or -1.
  EXPECT_THROW(system->getFileSize(uriOf(folder.uri("missing.txt"))), CFileNotFoundError);

  // This handle shares nothing and stays open to the end, so the size must be found without
  // opening the file for reading.
  const UniqueHandle big(::CreateFileW(folder.path("big.bin").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD returned = 0;
  ::DeviceIoControl(big.get(), FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
  LARGE_INTEGER fiveGiB;
  // 5 GiB needs more than 32 bits: the low half alone would read as 1 GiB. Since the file is
  // sparse, it does not take up that much disk space.
  fiveGiB.QuadPart = 5LL << 30;
  ASSERT_TRUE(::SetFilePointerEx(big.get(), fiveGiB, nullptr, FILE_BEGIN) && ::SetEndOfFile(big.get()));
  EXPECT_EQ(system->getFileSize(uriOf(folder.uri("big.bin"))), 5LL << 30);
}

// The folder holds the files "a", "a." and "b" and the folders "d" and "e ". Each case must be
// answered for the exact name: "b." is no file although "b" exists, and "e/" is no folder although
// "e /" is.
TEST_F(SystemFiles, TellsAndSizesExactlyTheItemNamedAlsoWhereItsNameEndsInADotOrABlank) {
  folder.write("a", "four");
  folder.write("a.", "dot");
  folder.write("b", "b");
  folder.makeFolder("d");
  folder.makeFolder("e ");
  const struct {
    const char* name;
    bool file, isFolder;
    int64_t size;  // -1: no file
  } cases[] = {
      {"a", true, false, 4},     {"a.", true, false, 3},    {"b.", false, false, -1}, {"b ", false, false, -1},
      {"d./", false, false, -1}, {"d /", false, false, -1}, {"e /", false, true, -1}, {"e/", false, false, -1},
  };
  for (const auto& c : cases) {
    const P<IURI> uri = uriOf(folder.uri(c.name));
    EXPECT_EQ(system->fileExists(uri), c.file) << c.name;
    EXPECT_EQ(system->isFolder(uri), c.isFolder) << c.name;
    // Sizes are compared only for files. For a name that is neither file nor folder the call must
    // throw; for the folder "e " the size is not asked.
    if (c.size >= 0) {
      EXPECT_EQ(system->getFileSize(uri), c.size) << c.name;
    } else if (!c.isFolder) {
      EXPECT_THROW(system->getFileSize(uri), CFileNotFoundError) << c.name;
    }
  }
}

// With the usual trimming, "d./sub /" would end up in the existing "d" as "sub", and "f." would
// collide with the file "f". The checks look both for the new items and for the untouched
// neighbours.
TEST_F(SystemFiles, MakesExactlyTheFolderOrFileNamedAlsoWhereItsNameEndsInADotOrABlank) {
  folder.makeFolder("d");
  folder.write("f", "file");
  system->createFolders(uriOf(folder.uri("d./sub /")), false);
  system->createFolder(uriOf(folder.uri("f.")), true);  // a folder beside the file "f"
  EXPECT_TRUE(system->isFolder(uriOf(folder.uri("d./sub /"))));
  EXPECT_TRUE(system->isFolder(uriOf(folder.uri("f./"))));
  EXPECT_FALSE(folder.exists("d/sub"));
  EXPECT_EQ(folder.read("f"), "file");

  for (const char* suffix : {".", " "}) {
    const P<IURI> unique = system->createUniqueFile(uriOf(folder.uri("u/")), "u", suffix);
    const std::string name = text(unique->getName());
    ASSERT_EQ(name.back(), suffix[0]) << name;
    EXPECT_EQ(folder.read("u/" + name), "") << name;
    // The name without its last character must not exist, otherwise the file was made under the
    // trimmed name.
    EXPECT_FALSE(folder.exists("u/" + name.substr(0, name.size() - 1))) << name;
    // Deleting has to use the exact name as well, or it would find nothing to delete.
    EXPECT_TRUE(system->deleteFile(unique)) << name;
  }
}

TEST_F(SystemFiles, MakesEveryMissingFolderOnTheWayAndSaysWhenItCannot) {
  folder.makeFolder("a");
  system->createFolders(uriOf(folder.uri("a/b/c/")), false);
  EXPECT_TRUE(folder.exists("a/b/c"));

  // Under a file, and on a drive that is not there, nothing can be made.
  folder.write("file", "");
  // "file" is a file, so the folder "x" cannot be made below it.
  EXPECT_THROW(system->createFolders(uriOf(folder.uri("file/x/y/")), false), CError);
  const char missing = missingDrive();
  ASSERT_NE(missing, 0);
  const std::string onMissingDrive = std::string("file:///") + missing + ":/x/y/";
  // thrownText gives this marker when the call returns normally, so the comparison only asks that
  // some CError was thrown.
  EXPECT_NE(thrownText<CError>([&] { system->createFolders(uriOf(onMissingDrive), false); }), "<nothing thrown>");
  // The root of a drive that is not there, which no parent stands above.
  const P<IURI> root = uriOf(std::string("file:///") + missing + ":/");
  EXPECT_NE(thrownText<CError>([&] { system->createFolder(root, false); }).find("Error creating folder"),
            std::string::npos);
  EXPECT_NE(thrownText<CError>([&] { system->createFolders(root, false); }).find("Error creating folder"),
            std::string::npos);
}

// The call makes missing parents too. The second argument decides about a folder that is already
// there: false accepts it silently, true makes it an error. A file in its place is refused even
// with false, with or without a closing slash in the URI.
TEST_F(SystemFiles, CreatesAFolderOnceAndRefusesAFileInItsPlace) {
  system->createFolder(uriOf(folder.uri("n/a/b/")), false);
  EXPECT_TRUE(folder.exists("n/a/b"));
  system->createFolder(uriOf(folder.uri("n/a/b/")), false);
  EXPECT_NE(thrownText<CError>([&] {
              system->createFolder(uriOf(folder.uri("n/a/b/")), true);
            }).find("Error creating folder"),
            std::string::npos);
  folder.write("f", "");
  EXPECT_NE(thrownText<CError>([&] { system->createFolder(uriOf(folder.uri("f")), false); }).find("is not a folder"),
            std::string::npos);
  EXPECT_NE(thrownText<CError>([&] { system->createFolder(uriOf(folder.uri("f/")), false); }).find("is not a folder"),
            std::string::npos);
}

TEST_F(SystemFiles, CopiesAndDeletesLocalFiles) {
  folder.write("from.txt", "data");
  folder.write("to.txt", "old");
  const P<IURI> from = uriOf(folder.uri("from.txt")), to = uriOf(folder.uri("to.txt"));
  // With false as the last argument an existing target is an error, and the message contains the
  // system's own text for it.
  const std::string exists = thrownText<CFileError>([&] { system->copyFile(from, to, false); });
  EXPECT_NE(exists.find(text(getErrorText(ERROR_FILE_EXISTS))), std::string::npos) << exists;
  EXPECT_TRUE(system->copyFile(from, to, true));
  EXPECT_EQ(folder.read("to.txt"), "data");
  // New and longer contents, so that the next check cannot pass on what the first copy left
  // behind.
  folder.write("from.txt", "more data");
  EXPECT_TRUE(system->copyFile(from, to, true, makeObject<CGoOn>()));
  EXPECT_EQ(folder.read("to.txt"), "more data");

  ::SetFileAttributesW(folder.path("to.txt").c_str(), FILE_ATTRIBUTE_READONLY);
  // DeleteFileW alone refuses a read-only file, so deleteFile has to deal with the attribute
  // first. Deleting it again, or deleting an empty URI, gives false and does not throw.
  EXPECT_TRUE(system->deleteFile(to));
  EXPECT_FALSE(system->deleteFile(to));
  EXPECT_FALSE(system->deleteFile(makeObject<CURI>()));

  folder.write("tree/a/b.txt", "b");
  folder.write("tree/c.txt", "c");
  // The plain delete must refuse a folder that still has contents; only the recursive one takes
  // the tree with it.
  EXPECT_THROW(system->deleteFolder(uriOf(folder.uri("tree/"))), CError);
  EXPECT_TRUE(system->deleteFolderRecursive(uriOf(folder.uri("tree"))));  // no closing "/" needed
  EXPECT_FALSE(folder.exists("tree"));
}

// The shell's own delete operation expands wildcards, so "*.txt" could take both files. It must be
// rejected as an argument before anything is touched, which the next check confirms.
TEST_F(SystemFiles, SendsFilesToTheRecycleBinByTheirNameAlone) {
  folder.write("bin/a.txt", "a");
  folder.write("bin/b.txt", "b");
  EXPECT_THROW(system->deleteFileUndoable(uriOf(folder.uri("bin/*.txt"))), CInvalidArgError);
  EXPECT_TRUE(folder.exists("bin/a.txt") && folder.exists("bin/b.txt"));
  EXPECT_TRUE(system->deleteFileUndoable(uriOf(folder.uri("bin/a.txt"))));
  EXPECT_FALSE(folder.exists("bin/a.txt"));
  EXPECT_TRUE(folder.exists("bin/b.txt"));
  // The file is already gone, which is reported as false, as with deleteFile.
  EXPECT_FALSE(system->deleteFileUndoable(uriOf(folder.uri("bin/a.txt"))));
  // "b.txt" is still inside, so a folder goes to the bin together with its contents.
  EXPECT_TRUE(system->deleteFolderUndoable(uriOf(folder.uri("bin/"))));
  EXPECT_FALSE(folder.exists("bin"));
}

// A file without a version resource still has a size and times; its version is null and its texts
// are empty. Only a missing file throws.
TEST_F(SystemFiles, DescribesAFileWithItsVersionResource) {
  folder.write("plain.txt", "12345");
  const P<IFileInformation> plain = system->getFileInformation(uriOf(folder.uri("plain.txt")));
  EXPECT_FALSE(plain->hasVersion());
  EXPECT_EQ(plain->getVersion(), nullptr);
  EXPECT_EQ(text(plain->getCompanyName()), "");
  EXPECT_EQ(plain->getSize(), 5);
  EXPECT_GT(plain->getFileTimes()->getLastWriteTimeMillis(), 0);

  wchar_t library[MAX_PATH];
  ::GetModuleFileNameW(::GetModuleHandleW(L"kernel32.dll"), library, MAX_PATH);
  // kernel32.dll is loaded in every Windows process and carries a version resource, so its path
  // can be asked from the module itself.
  const P<IFileInformation> described = system->getFileInformation(system->localPathToURI(String(library)));
  EXPECT_TRUE(described->hasVersion());
  EXPECT_GT(described->getVersion()->getMajor(), 0);
  EXPECT_FALSE(described->getFileDescription()->isEmpty());
  EXPECT_THROW(system->getFileInformation(uriOf(folder.uri("missing.txt"))), CFileNotFoundError);
}

TEST_F(SystemFiles, ReadsTheTimesOfAShellItemThroughTheFileSystemManager) {
  folder.write("timed.txt", "x");
  const P<IURI> file = uriOf(folder.uri("timed.txt"));
  EXPECT_GT(system->getFileTimes(file)->getLastWriteTimeMillis(), 0);
  // The temporary that owns the item ID list lives until the end of this statement, so the raw
  // pointer from get() stays valid during the call.
  const P<IURI> item = itemIDListToShellURI(pathToItemIDList(system->uriToLocalPath(file, false))->get(), false);
  ASSERT_TRUE(item->isScheme("shellid")) << text(item->toString());
  EXPECT_GT(system->getFileTimes(item)->getLastWriteTimeMillis(), 0);
}

TEST_F(SystemFiles, SendsACopyToAnotherSchemeToTheFileSystemManager) {
  folder.write("from.txt", "data");
  // Neither file system can copy to a shell item without a path (the computer folder); the manager tries streams,
  // which have no such target.
  const std::string computer = text(win32::specialFolderToShellURI(CSIDL_DRIVES)->toString());
  // The source exists, so the exception can only be about the target.
  EXPECT_THROW(system->copyFile(uriOf(folder.uri("from.txt")), uriOf(computer.substr(0, computer.size() - 1)), true),
               CFileNotFoundError);
}

TEST_F(SystemFiles, KnowsTheCurrentAndTheWindowsFolder) {
  const std::string current = text(system->getCurrentFolder()->toString());
  EXPECT_EQ(current.back(), '/');
  wchar_t path[MAX_PATH];
  ::GetCurrentDirectoryW(MAX_PATH, path);
  // Windows closes only a root with a separator: "C:\" stays as it is, while "C:\Work" needs one
  // added to match the folder URI's path.
  EXPECT_EQ(text(system->uriToLocalPath(system->getCurrentFolder(), false)),
            text(String(path)) + (std::wstring(path).ends_with(L'\\') ? "" : "\\"));
  EXPECT_TRUE(system->isFolder(system->getWindowsFolder()));
  EXPECT_TRUE(system->getWindowsFolder()->hasTrailingSlash());
  // Depends on the name of the test program; renaming that program means changing this line.
  EXPECT_EQ(text(system->getExecutableURI()->getName()), "system_tests.exe");
  EXPECT_EQ(text(system->getLineSeparator()), "\r\n");
}

}  // namespace
}  // namespace zorp::win32
