/*
 * Checks where a source URI lands below a target root, and how a file from a foreign file system
 * is copied to a local one. The mapping cases need no files. For the copies, a fake file system
 * names the file and a fake stream factory supplies its bytes, both answering to the scheme
 * "fake". The fixture registers the two with the shared managers before a test and removes them
 * after it, so the system object under test finds them by URI. Results are then read back from a
 * temporary folder without help from the library.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <regex>
#include <string>

#include "support/TempFolder.h"
#include "support/text.h"
#include "support/uris.h"
#include "zorp/CObjectError.h"
#include "zorp/CURI.h"
#include "zorp/CURIError.h"
#include "zorp/IConstEnum.h"
#include "zorp/IFileInformation.h"
#include "zorp/IFileObject.h"
#include "zorp/IFileSystemManager.h"
#include "zorp/IFileSystemVolume.h"
#include "zorp/ILocalCopyProgressListener.h"
#include "zorp/IStream.h"
#include "zorp/IStreamFactory.h"
#include "zorp/win32/CSystem.h"

namespace zorp::win32 {
namespace {

using test::TempFolder;
using test::text;

using test::uriOf;

// A refused mapping comes back as a null pointer and is turned into "<null>", so that refusals and
// URIs can share one table.
std::string mapped(CSystem& system, const char* source, const char* sourceRoot, const char* targetRoot) {
  const P<IURI> result = system.mapToTargetURI(uriOf(source), uriOf(sourceRoot), uriOf(targetRoot));
  return result ? text(result->toString()) : "<null>";
}

// A character that Windows forbids shows up as an underscore and its hex code: ":" gives "_3A" and
// the decoded "%3F" gives "_3F". A percent sign that belongs to the name, written "%25", becomes a
// bare underscore. The fragment of the target root is carried over behind the mapped path. In the
// last case "%5C" is a backslash once decoded, so the single segment would climb two folders on
// Windows.
TEST(MapToTargetURI, FindsTheSamePlaceBelowTheTargetRootAndCleansForeignNamesForWindows) {
  const P<CSystem> system = makeObject<CSystem>();
  const struct {
    const char *source, *sourceRoot, *targetRoot, *expected;
  } cases[] = {
      {"file:///C:/src/a/b.txt", "file:///C:/src/", "file:///D:/dst/", "file:///D:/dst/a/b.txt"},
      {"wpd://phone/music/a:b/c%3F.txt", "wpd://phone/music/", "file:///D:/dst/", "file:///D:/dst/a_3Ab/c_3F.txt"},
      {"wpd://phone/music/100%25.txt", "wpd://phone/music/", "file:///D:/dst/", "file:///D:/dst/100_.txt"},
      {"a/b.txt", "", "wpd://phone/store/#folder-id", "wpd://phone/store/a/b.txt#folder-id"},
      {"a/b.txt", "", "wpd://phone/store/", "wpd://phone/store/a/b.txt"},
      // Roots must be absolute folders, and the source must lie below its own.
      {"file:///C:/src/a.txt", "file:///C:/src/", "file:///D:/dst", "<null>"},
      {"file:///C:/src/a.txt", "file:///C:/src", "file:///D:/dst/", "<null>"},
      {"file:///C:/src/a.txt", "wpd://phone/", "file:///D:/dst/", "<null>"},
      {"", "file:///C:/src/", "file:///D:/dst/", "<null>"},
      // What would climb out of the target root is refused.
      {"file:///C:/other/a.txt", "file:///C:/src/", "file:///D:/dst/", "<null>"},
      {"../a.txt", "", "file:///D:/dst/", "<null>"},
      {"file:///C:/src/..%5C..%5Cx.txt", "file:///C:/src/", "file:///D:/dst/", "<null>"},
  };
  for (const auto& c : cases) EXPECT_EQ(mapped(*system, c.source, c.sourceRoot, c.targetRoot), c.expected) << c.source;
}

// A file system of the scheme "fake" with one file, and the streams that read it.
class CFakeFile : public CObject, public virtual IFileObject {
 public:
  explicit CFakeFile(String name) : name_(std::move(name)) {}
  int32_t getKind() override { return 0; }
  bool isFile() override { return true; }
  bool isFolder() override { return false; }
  bool isContainer() override { return false; }
  bool isFileSystemAncestor() override { return false; }
  String getName() override { return name_; }
  // The size is given as unknown here, so the total of 3 that the progress test expects cannot
  // come from the file object.
  int64_t getSize() override { return -1; }
  int64_t getLastAccessTime() override { return -1; }
  int64_t getLastWriteTime() override { return -1; }
  int64_t getCreationTime() override { return -1; }
  void setCreationTime(int64_t) override {}
  int32_t getAttributes() override { return 0; }
  void setAttributes(int32_t) override {}
  P<IURI> getURI() override { return nullptr; }
  P<IURI> getIconURI(bool) override { return nullptr; }
  String getTypeName() override { return String(); }

 private:
  String name_;
};

class CFakeFileSystem : public CObject, public virtual IFileSystem {
 public:
  // Tests change this between copies; it decides the name of the file, whatever the URI says.
  String name = "report.pdf";

  // Claims the one scheme only, so that "file" URIs are left to other file systems.
  bool supportsURI(const IURI* uri) override { return uri->isScheme("fake"); }
  bool isVolumeID(const String&) override { return false; }
  P<IFileSystemVolume> getVolumeForURI(const IURI*) override { return nullptr; }
  P<IFileSystemVolume> getVolume(const String&) override { return nullptr; }
  P<IConstEnum> getVolumeIDs(const String&) override { return nullptr; }
  void addFrailVolumeListener(IFileSystemVolumeListener*) override {}
  void addVolumeListener(IFileSystemVolumeListener*) override {}
  void removeVolumeListener(IFileSystemVolumeListener*) override {}
  int64_t getFreeSpace(const IURI*) override { return 0; }
  P<IConstEnum> getRootURIs() override { return nullptr; }
  P<IConstEnum> getAncestorURIs(const IURI*) override { return nullptr; }
  P<IFileObjectCursor> openFolderCursor(const IURI*, const String&) override { return nullptr; }
  P<IFileObjectCursor> openShellFolderCursor(const IURI*) override { return nullptr; }
  bool isVirtual(const IURI*) override { return true; }
  // Makes a new object at each call, so a changed name takes effect with the next copy.
  P<IFileObject> getFileObject(const IURI*) override { return makeObject<CFakeFile>(name); }
  P<IURI> getIconURI() override { return nullptr; }
  P<IBase> getOptionalObject(IBase*) override { return nullptr; }
  P<IFileInformation> getFileInformation(const IURI*) override { return nullptr; }
  bool deleteFile(const IURI*, bool) override { return false; }
  bool deleteFolder(const IURI*, bool) override { return false; }
  bool deleteFolderRecursive(const IURI*, bool) override { return false; }
  bool createFolder(const IURI*, bool) override { return false; }
};

// Gives its bytes in blocks, after a first read that gives nothing when it is slow, as a device that is not ready.
class CSlowStream : public CObject, public virtual IInStream {
 public:
  // Starting the count at 1 skips the empty first read, because only a count of 0 triggers it.
  CSlowStream(std::string bytes, bool slow) : bytes_(std::move(bytes)), reads_(slow ? 0 : 1) {}
  int64_t getPosition() override { return position_; }
  int64_t getSize() override { return static_cast<int64_t>(bytes_.size()); }
  bool isClosed() override { return false; }
  void close() override {}
  P<IURI> getURI() override { return nullptr; }
  // Hands out the smaller of what is left and what is asked for. With 3 bytes and a larger buffer,
  // the first productive read gives 3 and the next gives 0. A result of 0 can therefore mean
  // "nothing yet" or "at the end", and only isEof() tells the two apart.
  int32_t read(void* buffer, int32_t count) override {
    if (reads_++ == 0) return 0;
    const size_t n = std::min(bytes_.size() - position_, static_cast<size_t>(count));
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return static_cast<int32_t>(n);
  }
  int32_t skip(int32_t) override { return 0; }
  // Stays false after the empty first read, since the position has not moved; a caller can see
  // from this that it must ask again.
  bool isEof() override { return position_ >= bytes_.size(); }

 private:
  std::string bytes_;
  size_t position_ = 0;
  int reads_;
};

// Opens plain input streams only. The other kinds give null, so a copy from "fake" has to read
// forward, and one to "fake" gets no output stream from here.
class CFakeStreams : public CObject, public virtual IStreamFactory {
 public:
  std::string bytes = "pdf";
  bool slow = false;

  // Each opening starts a new stream at position 0, so the empty first read of a slow source
  // happens once per opening.
  P<IInStream> tryOpenInStream(IURI* uri, int32_t) override {
    return uri->isScheme("fake") ? makeObject<CSlowStream>(bytes, slow) : nullptr;
  }
  P<IResetableInStream> tryOpenResetableInStream(IURI*, int32_t) override { return nullptr; }
  P<ISeekableInStream> tryOpenSeekableInStream(IURI*, int32_t) override { return nullptr; }
  P<IOutStream> tryOpenOutStream(IURI*, int32_t, int32_t, bool) override { return nullptr; }
  P<IResetableOutStream> tryOpenResetableOutStream(IURI*, int32_t, int32_t, bool) override { return nullptr; }
  P<ISeekableOutStream> tryOpenSeekableOutStream(IURI*, int32_t, int32_t, bool) override { return nullptr; }
  P<IIOStream> tryOpenIOStream(IURI*, int32_t, int32_t, bool) override { return nullptr; }
  P<IResetableIOStream> tryOpenResetableIOStream(IURI*, int32_t, int32_t, bool) override { return nullptr; }
  P<ISeekableIOStream> tryOpenSeekableIOStream(IURI*, int32_t, int32_t, bool) override { return nullptr; }
};

// Lives on the test's stack and is handed over as a plain pointer, so it must outlast the copy it
// listens to.
class CProgress : public ILocalCopyProgressListener {
 public:
  explicit CProgress(bool goOn) : goOn_(goOn) {}
  // Appends every report to one string, as in "report.pdf 3/3;", so a single comparison covers the
  // number, order and values of the calls. The result tells the copy whether to go on.
  bool onLocalCopyProgress(const String& fileName, int64_t position, int64_t size) override {
    calls += text(fileName) + " " + std::to_string(position) + "/" + std::to_string(size) + ";";
    return goOn_;
  }
  std::string calls;

 private:
  bool goOn_;
};

// Each test gets its own fakes and its own folder, while the managers are shared between tests.
class LocalCopies : public ::testing::Test {
 protected:
  void SetUp() override {
    getFileSystemManager()->registerFileSystem(fileSystem);
    getStreamManager()->registerFactory(streams);
  }
  // Without this the managers would still know the fakes of a finished test, and a later copy
  // could be served by them.
  void TearDown() override {
    getFileSystemManager()->unregisterFileSystem(fileSystem);
    getStreamManager()->unregisterFactory(streams);
  }

  // Copies the same URI under the given name and returns the name the copy received. Copies stay
  // in the folder for the rest of the test, so asking twice for one name tests what happens when
  // it is taken.
  std::string copiedName(const String& name) {
    fileSystem->name = name;
    const P<IURI> copy = system->copyToLocalFile(target, uriOf("fake://phone/x"), nullptr);
    return copy ? text(copy->getName()) : "<null>";
  }

  const P<CSystem> system = makeObject<CSystem>();
  const P<CFakeFileSystem> fileSystem = makeObject<CFakeFileSystem>();
  const P<CFakeStreams> streams = makeObject<CFakeStreams>();
  TempFolder folder;
  // Must be declared after the folder, because members are initialized in that order and this one
  // asks the folder for its URI. The folder "in" is not made here; the copy has to make it.
  const P<IURI> target = makeObject<CURI>(String(folder.uri("in/").c_str()));
};

// The URI itself is the answer, and the target folder is not even created.
TEST_F(LocalCopies, ALocalFileIsItsOwnCopy) {
  const P<IURI> local = uriOf("file:///C:/x/a.txt");
  const P<IURI> copy = system->copyToLocalFile(target, local, nullptr);
  EXPECT_EQ(text(copy->toString()), "file:///C:/x/a.txt");
  EXPECT_FALSE(folder.exists("in"));
}

TEST_F(LocalCopies, BringsAForeignFileIntoTheFolderUnderANameThatIsFree) {
  CProgress progress(true);
  const P<IURI> copy = system->copyToLocalFile(target, uriOf("fake://phone/x"), &progress);
  EXPECT_EQ(text(copy->getName()), "report.pdf");
  EXPECT_EQ(folder.read("in/report.pdf"), "pdf");
  // The three bytes fit into one block, so exactly one report is expected, with the size taken as
  // known.
  EXPECT_EQ(progress.calls, "report.pdf 3/3;");
  // A taken name gets a number before its extension.
  const struct {
    const char *name, *pattern;
  } cases[] = {
      {"report.pdf", "report-[0-9]{1,5}\\.pdf"},
      {"a:b.txt", "a_b\\.txt"},
      {"a:b.txt", "a_b-[0-9]{1,5}\\.txt"},
      {"archive.tar.gz", "archive\\.tar\\.gz"},
      {"archive.tar.gz", "archive\\.tar-[0-9]{1,5}\\.gz"},
      {"README", "README"},
      {"README", "README-[0-9]{1,5}"},
  };
  // The rows depend on their order and on the copy above: "report.pdf" is already there, so the
  // first row must get a number. Later names come in pairs, first free and then taken. Only the
  // last extension counts, so "archive.tar.gz" is numbered before ".gz".
  for (const auto& c : cases) {
    const std::string name = copiedName(c.name);
    EXPECT_TRUE(std::regex_match(name, std::regex(c.pattern))) << c.name << " became " << name;
  }
}

// These names hold characters with a meaning in URIs. Read as URI text, "#" would start a fragment
// and "%5C" would decode to a backslash, putting "escape.txt" beside "in" instead of inside it.
// The name ".." stands for the parent folder and cannot be kept, so it becomes "_".
TEST_F(LocalCopies, TakesAForeignNameAsOneLiteralNameInTheFolder) {
  EXPECT_EQ(copiedName("a#b.txt"), "a#b.txt");
  EXPECT_TRUE(folder.exists("in/a#b.txt"));
  EXPECT_EQ(copiedName("100%.txt"), "100%.txt");
  EXPECT_EQ(copiedName("..%5Cescape.txt"), "..%5Cescape.txt");
  EXPECT_TRUE(folder.exists("in/..%5Cescape.txt"));
  EXPECT_FALSE(folder.exists("escape.txt"));
  EXPECT_EQ(copiedName(".."), "_");
}

// The first read gives 0 bytes although the end is not reached. A copy that took this for the end
// would leave an empty file.
TEST_F(LocalCopies, AsksASourceThatHasNothingYetAgain) {
  streams->slow = true;
  EXPECT_EQ(copiedName("slow.bin"), "slow.bin");
  EXPECT_EQ(folder.read("in/slow.bin"), "pdf");
}

// The listener is asked after the block is written, so the file stays although the result is null.
// It holds all three bytes only because they fit into the first block.
TEST_F(LocalCopies, AListenerThatCancelsLeavesTheFirstBlockAndGivesNull) {
  CProgress progress(false);
  EXPECT_EQ(system->copyToLocalFile(target, uriOf("fake://phone/x"), &progress), nullptr);
  EXPECT_EQ(folder.read("in/report.pdf"), "pdf");
}

}  // namespace
}  // namespace zorp::win32

namespace zorp::win32 {
namespace {

// The two URIs are separate objects with the same text, so they must be compared by value.
// Overwriting is allowed here, which rules out an existing target as the reason for the refusal.
TEST_F(LocalCopies, AStreamCopyOfAFileOntoItselfIsRefusedBeforeTheTargetIsOpened) {
  EXPECT_THROW(system->copyFile(uriOf("fake://phone/x"), uriOf("fake://phone/x"), true), CInvalidArgError);
}

// The same copy is tried twice, so the overwrite flag alone decides between an error that leaves
// the old bytes and a replacement.
TEST_F(LocalCopies, AStreamCopyKeepsAnExistingLocalTargetWithoutOverwrite) {
  folder.write("kept.txt", "old");
  const P<IURI> local = makeObject<CURI>(String(folder.uri("kept.txt").c_str()));
  EXPECT_THROW(system->copyFile(uriOf("fake://phone/x"), local, false), CFileError);
  EXPECT_EQ(folder.read("kept.txt"), "old");
  EXPECT_TRUE(system->copyFile(uriOf("fake://phone/x"), local, true));
  EXPECT_EQ(folder.read("kept.txt"), "pdf");
}

}  // namespace
}  // namespace zorp::win32
