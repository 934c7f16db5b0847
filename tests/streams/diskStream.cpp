/*
 * Opens real files through disk streams and checks how a URI becomes a path, how sharing,
 * disposition and access codes act, and how position, size and errors behave. The tests with files
 * use their own temporary folder, declared ahead of the streams so that these are closed before it
 * goes. Inner scopes and explicit calls to close matter, because an open stream can keep others
 * from the file. The last tests reach the same streams through the factory.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "support/TempFolder.h"
#include "support/text.h"
#include "support/uris.h"
#include "zorp/CError.h"
#include "zorp/CMemoryIOStream.h"
#include "zorp/CObjectError.h"
#include "zorp/CURI.h"
#include "zorp/CURIError.h"
#include "zorp/IStreamFactory.h"
#include "zorp/win32/CDiskIOStream.h"
#include "zorp/win32/CDiskStreamFactory.h"
#include "zorp/win32/resources.h"
#include "zorp/win32/systemError.h"

namespace zorp::win32 {
namespace {

using test::uriOf;

// Opens for both directions and shares with nobody, so the stream has to be released before the
// file is opened again. The last argument, false, keeps the file when the stream closes.
P<CDiskIOStream> openReadWrite(const test::TempFolder& folder, const std::string& name, int32_t disposition) {
  return CDiskIOStream::create(uriOf(folder.uri(name)), kShareNone, disposition, kAccessRead | kAccessWrite, false);
}

// Makes one read of up to 1024 bytes from the current position; anything longer would be cut off.
std::string readAll(IInStream* stream) {
  std::string bytes(1024, '\0');
  bytes.resize(static_cast<size_t>(stream->read(bytes.data(), static_cast<int32_t>(bytes.size()))));
  return bytes;
}

TEST(DiskStream, WritesAndReadsFilesWhateverTheirNames) {
  const test::TempFolder folder;
  // 250 characters even before the folder's path goes in front, enough to pass the 260 of
  // MAX_PATH.
  const std::string longName = std::string(120, 'd') + "/" + std::string(120, 'e') + "/file.bin";
  // Blank, percent sign and "#" have a meaning of their own in a URI. If "a#b.bin" were not
  // escaped and decoded properly, the part after "#" would be taken for a fragment.
  for (const std::string name : {"plain.bin", "with blank.bin", "100%.bin", "a#b.bin",
                                 "gr\xC3\xBC\xC3\x9F"
                                 "e.bin",
                                 "\xE6\x97\xA5\xE6\x9C\xAC.bin", longName.c_str()}) {
    // Opening a stream can create the file but not the folders above it.
    if (name == longName) folder.makeFolder(std::string(120, 'd') + "/" + std::string(120, 'e'));
    {
      const P<CDiskOutStream> out = CDiskOutStream::create(uriOf(folder.uri(name)), kShareNone, kCreateAlways, false);
      out->write(name.data(), static_cast<int32_t>(name.size()));
    }
    // The writer is gone by now, and with it the exclusive hold on the file. Each file contains
    // its own name, so a mix-up between names would show in the content.
    EXPECT_EQ(folder.read(name), name);
    const P<CDiskInStream> in = CDiskInStream::create(uriOf(folder.uri(name)), kShareRead);
    EXPECT_EQ(readAll(in), name);
  }
}

TEST(DiskStream, OpensARelativeReferenceFromTheCurrentFolder) {
  const test::TempFolder folder;
  folder.write("here.txt", "here");
  // The current folder belongs to the whole process. It is put back on both ways out, or later
  // tests would start from here and the temporary folder could not be removed.
  wchar_t before[MAX_PATH];
  ::GetCurrentDirectoryW(MAX_PATH, before);
  ASSERT_TRUE(::SetCurrentDirectoryW(folder.path().c_str()));
  std::string text;
  try {
    text = readAll(CDiskInStream::create(uriOf("here.txt"), kShareRead));
  } catch (...) {
    ::SetCurrentDirectoryW(before);
    // Passes the failure on once the folder is restored, so the test still reports its real cause.
    throw;
  }
  ::SetCurrentDirectoryW(before);
  EXPECT_EQ(text, "here");
}

TEST(DiskStream, OpensNothingThatNamesNoLocalFile) {
  const test::TempFolder folder;
  folder.write("a.exe", "program");
  // A foreign scheme, a server without a path, a name with a zero character in it, and a file that
  // is not there. The third would shrink to the existing "a.exe" if the name were cut at the zero,
  // which is why that file is created above.
  for (const std::string& uri : {std::string("registry:HKEY_CURRENT_USER/Software"), std::string("file://server"),
                                 folder.uri("a.exe%00.xml"), folder.uri("missing.txt")}) {
    EXPECT_THROW(CDiskInStream::create(uriOf(uri), kShareRead), CFileNotFoundError) << uri;
  }
  // The message shows the Windows path, not the URI that was passed in.
  EXPECT_EQ(test::thrownText<CFileNotFoundError>(
                [&] { CDiskInStream::create(uriOf(folder.uri("missing.txt")), kShareRead); }),
            "The file '" + test::text(String(folder.path("missing.txt").c_str())) + "' was not found.");
}

TEST(DiskStream, NamesAFileThatItMayNotOpen) {
  const test::TempFolder folder;
  folder.makeFolder("folder");  // a folder is no file that a stream can open
  // Windows answers an ordinary attempt to open a folder as a file with "access denied", and that
  // becomes an exception naming the path.
  EXPECT_EQ(test::thrownText<CFileAccessDeniedError>([&] {
              CDiskIOStream::create(uriOf(folder.uri("folder")), kShareNone, kOpenExisting, kAccessRead, false);
            }),
            "Access to the file '" + test::text(String(folder.path("folder").c_str())) + "' was denied.");
}

TEST(DiskStream, RefusesUnknownCodes) {
  const test::TempFolder folder;
  const P<IURI> uri = uriOf(folder.uri("x.bin"));
  // Each of the three calls has one code that is not accepted, first for sharing and then twice
  // for the disposition.
  EXPECT_THROW(CDiskIOStream::create(uri, 3, kCreateAlways, kAccessWrite, false), CInvalidArgError);
  EXPECT_THROW(CDiskIOStream::create(uri, kShareNone, 0, kAccessWrite, false), CInvalidArgError);
  EXPECT_THROW(CDiskIOStream::create(uri, kShareNone, 4, kAccessWrite, false), CInvalidArgError);
  // kCreateAlways would have made the file, so its absence shows that the codes were checked
  // before anything was opened.
  EXPECT_FALSE(folder.exists("x.bin"));
}

TEST(DiskStream, WaitsForAHeldFileOnlyWhenWriting) {
  // Opening is tried again when the stream writes and does not share everything. Sharing
  // everything or just reading gives no retries.
  EXPECT_EQ(CDiskIOStream::openRetries(kShareNone, kAccessWrite), 12);
  EXPECT_EQ(CDiskIOStream::openRetries(kShareRead, kAccessRead | kAccessWrite), 12);
  EXPECT_EQ(CDiskIOStream::openRetries(kShareAll, kAccessWrite), 0);
  EXPECT_EQ(CDiskIOStream::openRetries(kShareNone, kAccessRead), 0);

  const test::TempFolder folder;
  folder.write("held.txt", "held");
  // Opens with a share mode of 0, so any other attempt fails until this handle is closed.
  const UniqueHandle holder(::CreateFileW(folder.path("held.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(holder);
  // A reader does not wait: it fails with the system's own text for a sharing violation.
  EXPECT_EQ(test::thrownText<CError>([&] { CDiskInStream::create(uriOf(folder.uri("held.txt")), kShareRead); }),
            test::text(getErrorText(ERROR_SHARING_VIOLATION)));
}

TEST(DiskStream, LetsStreamsThatShareEverythingWorkOnOneFile) {
  const test::TempFolder folder;
  const P<IURI> uri = uriOf(folder.uri("shared.txt"));
  // Both streams have to share everything, since Windows checks the access of each one against
  // what the other allows.
  const P<CDiskIOStream> writer = CDiskIOStream::create(uri, kShareAll, kCreateAlways, kAccessWrite, false);
  const P<CDiskIOStream> reader = CDiskIOStream::create(uri, kShareAll, kOpenExisting, kAccessRead, false);
  writer->write("both", 4);
  // The reader sees the bytes although the writer was neither flushed nor closed.
  EXPECT_EQ(readAll(reader), "both");
}

TEST(DiskStream, SkipsUpToTheEndAndNoFurther) {
  const test::TempFolder folder;
  folder.write("ten.bin", "0123456789");
  const P<CDiskIOStream> stream = openReadWrite(folder, "ten.bin", kOpenExisting);
  EXPECT_EQ(stream->skip(3), 3);
  EXPECT_EQ(stream->skip(-2), -2);
  EXPECT_EQ(stream->getPosition(), 1);
  // The position was 3 and then 1, so 9 of the 10 bytes are left and the skip reports 9, not 100.
  EXPECT_EQ(stream->skip(100), 9);
  EXPECT_TRUE(stream->isEof());
  stream->seek(4);
  // The call throws but has already moved to the end, as the position shows.
  EXPECT_THROW(stream->skipFully(100), CEndOfStreamError);
  EXPECT_EQ(stream->getPosition(), 10);
  stream->seek(20);  // beyond the end
  // Behind the end there is nothing to skip. The result is 0, not the -10 that size minus position
  // would give, and the position does not jump back.
  EXPECT_EQ(stream->skip(5), 0);
  EXPECT_EQ(stream->getPosition(), 20);
  EXPECT_TRUE(stream->isEof());
}

TEST(DiskStream, ReportsAShortReadFully) {
  const test::TempFolder folder;
  folder.write("ten.bin", "0123456789");
  const P<CDiskIOStream> stream = openReadWrite(folder, "ten.bin", kOpenExisting);
  // From position 6 four bytes are left; they land in the buffer before the error is raised.
  stream->seek(6);
  char buffer[8] = {};
  EXPECT_EQ(test::thrownText([&] { stream->readFully(buffer, 8); }), "Unexpected end of data stream.");
  EXPECT_EQ(std::string(buffer, 4), "6789");
}

TEST(DiskStream, GoesBackToItsOwnMarkersOnly) {
  const test::TempFolder folder;
  folder.write("ten.bin", "0123456789");
  const P<CDiskIOStream> stream = openReadWrite(folder, "ten.bin", kOpenExisting);
  stream->seek(3);
  const P<IStreamMarker> marker = stream->createMarker();
  stream->seekFromEnd(-1);
  // The marker remembers 3, while the stream now stands at 9.
  stream->resetToMarker(marker);
  EXPECT_EQ(stream->getPosition(), 3);
  const P<IStreamMarker> foreign = makeObject<CMemoryIOStream>()->createMarker();
  // A marker from another kind of stream is refused before the position changes.
  EXPECT_THROW(stream->resetToMarker(foreign), CCastError);
  EXPECT_EQ(stream->getPosition(), 3);
}

TEST(DiskStream, EmptiesOrDeletesAsAsked) {
  const test::TempFolder folder;
  folder.write("old.txt", "old text");
  // Opening with kCreateAlways empties the file at once, even though nothing is written.
  CDiskOutStream::create(uriOf(folder.uri("old.txt")), kShareNone, kCreateAlways, false)->close();
  EXPECT_EQ(folder.read("old.txt"), "");
  {
    const P<CDiskOutStream> out = CDiskOutStream::create(uriOf(folder.uri("old.txt")), kShareNone, kOpenAlways, false);
    // The file is empty by now, so its end is position 0 and the result is just the four new
    // bytes.
    out->seekFromEnd(0);
    out->write("kept", 4);
  }
  EXPECT_EQ(folder.read("old.txt"), "kept");
  // The last argument, true, ties the file to the stream: it can be seen while the stream is open
  // and is deleted when it closes.
  const P<CDiskOutStream> temporary =
      CDiskOutStream::create(uriOf(folder.uri("temp.txt")), kShareAll, kCreateAlways, true);
  temporary->write("gone", 4);
  EXPECT_TRUE(folder.exists("temp.txt"));
  temporary->close();
  EXPECT_FALSE(folder.exists("temp.txt"));
}

TEST(DiskStream, AnswersOnlyIsClosedAndItsURIOnceClosed) {
  const test::TempFolder folder;
  const P<CDiskIOStream> stream = openReadWrite(folder, "x.bin", kCreateAlways);
  stream->close();
  // Closing a second time does nothing and must not throw.
  stream->close();
  EXPECT_TRUE(stream->isClosed());
  EXPECT_EQ(test::text(stream->getURI()->toString()), folder.uri("x.bin"));
  char byte = 0;
  // From here on each call needs the open file and has to say that the stream is closed. The URI
  // above is kept in the object and needs no file.
  EXPECT_THROW(stream->getPosition(), CStreamClosedError);
  EXPECT_THROW(stream->getSize(), CStreamClosedError);
  EXPECT_THROW(stream->read(&byte, 1), CStreamClosedError);
  EXPECT_THROW(stream->write("x", 1), CStreamClosedError);
  EXPECT_THROW(stream->seek(0), CStreamClosedError);
  EXPECT_THROW(stream->flush(), CStreamClosedError);
  EXPECT_THROW(stream->createMarker(), CStreamClosedError);
}

TEST(DiskStream, WorksPast4GiB) {
  const test::TempFolder folder;
  // 5 GiB and 3 bytes does not fit in 32 bits. Cut down to them it would be 1 GiB and 3 bytes, so
  // a lost upper half shows as a wrong position.
  constexpr int64_t kFar = (int64_t{5} << 30) + 3;
  {
    const P<CDiskIOStream> stream = openReadWrite(folder, "sparse.bin", kCreateAlways);
    stream->seek(kFar);
    // Writing behind the end extends the file up to the new bytes.
    stream->write("far", 3);
    EXPECT_EQ(stream->getPosition(), kFar + 3);
    EXPECT_EQ(stream->getSize(), kFar + 3);
  }
  const P<CDiskIOStream> stream = openReadWrite(folder, "sparse.bin", kOpenExisting);
  EXPECT_EQ(stream->getSize(), kFar + 3);
  stream->seekFromEnd(-3);
  EXPECT_EQ(stream->getPosition(), kFar);
  EXPECT_EQ(readAll(stream), "far");
  stream->seek(kFar - 2);
  // The position is 2 before the three bytes "far", so 5 bytes remain.
  EXPECT_EQ(stream->skip(1000), 5);
  EXPECT_TRUE(stream->isEof());
}

TEST(DiskStreamFactory, ServesFilesAndURIsWithoutScheme) {
  EXPECT_TRUE(CDiskStreamFactory::serves(uriOf("file:///C:/a.txt")));
  EXPECT_TRUE(CDiskStreamFactory::serves(uriOf("FILE:///C:/a.txt")));
  // A URI without a scheme counts as a relative file name.
  EXPECT_TRUE(CDiskStreamFactory::serves(uriOf("dir/a.txt")));
  EXPECT_FALSE(CDiskStreamFactory::serves(uriOf("registry:HKEY_CURRENT_USER/Software")));
  EXPECT_FALSE(CDiskStreamFactory::serves(uriOf("http://host/a.txt")));
}

TEST(DiskStreamFactory, MakesTheViewThatIsAskedFor) {
  const test::TempFolder folder;
  folder.write("in.txt", "input");
  const P<IStreamFactory> factory = makeObject<CDiskStreamFactory>();
  const P<IURI> in = uriOf(folder.uri("in.txt"));
  const P<IURI> registry = uriOf("registry:HKEY_CURRENT_USER/Software");

  const P<ISeekableInStream> reading = factory->openSeekableInStream(in, kShareRead);
  EXPECT_EQ(readAll(reading), "input");
  EXPECT_EQ(castTo<IOutStream>(reading.get()), nullptr);  // a reading view only
  // Must be closed before the next stream, which shares with nobody and could not be opened beside
  // it.
  reading->close();

  const P<ISeekableIOStream> both = factory->openSeekableIOStream(in, kShareNone, kOpenExisting, false);
  both->seekFromEnd(0);
  both->write("!", 1);
  // Reading and writing use one position, which stands behind the "!" after the write, so it goes
  // back to the start first.
  both->seek(0);
  EXPECT_EQ(readAll(both), "input!");
  both->close();

  // The trying calls return null for a scheme the factory does not serve, while the plain ones
  // throw as they do for a missing file.
  EXPECT_EQ(factory->tryOpenInStream(registry, kShareRead), nullptr);
  EXPECT_EQ(factory->tryOpenIOStream(registry, kShareNone, kCreateAlways, false), nullptr);
  EXPECT_EQ(factory->tryOpenSeekableOutStream(registry, kShareNone, kCreateAlways, false), nullptr);
  EXPECT_THROW(factory->openResetableOutStream(registry, kShareNone, kCreateAlways, false), CFileNotFoundError);
  EXPECT_THROW(factory->openInStream(uriOf(folder.uri("missing.txt")), kShareRead), CFileNotFoundError);
}

}  // namespace
}  // namespace zorp::win32
