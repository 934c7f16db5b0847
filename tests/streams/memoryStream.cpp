#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "support/text.h"
#include "zorp/CMemoryBlock.h"
#include "zorp/CMemoryIOStream.h"
#include "zorp/CObjectError.h"
#include "zorp/CURI.h"
#include "zorp/CURIError.h"

namespace zorp {
namespace {

P<IMemoryBlock> blockOf(const std::string& bytes) {
  return makeObject<CMemoryBlock>(static_cast<int32_t>(bytes.size()), bytes.data());
}

std::string bytesOf(const P<IMemoryBlock>& block) {
  return std::string(reinterpret_cast<const char*>(block->getConstData()), static_cast<size_t>(block->getSize()));
}

// Both memory streams share every behaviour but the lock.
template <class Stream>
class MemoryStream : public ::testing::Test {
 protected:
  static P<Stream> over(const std::string& bytes) { return makeObject<Stream>(blockOf(bytes)); }
};

using Streams = ::testing::Types<CMemoryIOStream, CMemoryIOStreamNoLock>;
TYPED_TEST_SUITE(MemoryStream, Streams);

TYPED_TEST(MemoryStream, StartsEmptyOnABlockOfItsOwn) {
  const auto stream = makeObject<TypeParam>();
  EXPECT_EQ(stream->getSize(), 0);
  EXPECT_EQ(stream->getMemoryBlock()->getCapacity(), 0);
  EXPECT_TRUE(stream->isEof());
  char byte = 0;
  EXPECT_EQ(stream->read(&byte, 1), 0);
  EXPECT_THROW(stream->readFully(&byte, 1), CEndOfStreamError);
  EXPECT_EQ(stream->getURI(), nullptr);
}

TYPED_TEST(MemoryStream, DoublesTheCapacityWheneverAWriteReachesIt) {
  const auto stream = makeObject<TypeParam>();
  stream->write("abc", 3);
  EXPECT_EQ(stream->getMemoryBlock()->getCapacity(), 3);  // a first write reserves exactly what it writes
  char byte = 0;
  EXPECT_EQ(stream->read(&byte, 1), 0);  // the position stands at the end
  stream->write("defgh", 5);
  EXPECT_EQ(stream->getMemoryBlock()->getCapacity(), 8);
  EXPECT_EQ(stream->getSize(), 8);
  EXPECT_EQ(stream->getPosition(), 8);
  stream->write("i", 1);  // 9 reaches 8: twice the size first
  EXPECT_EQ(stream->getMemoryBlock()->getCapacity(), 16);
  EXPECT_EQ(bytesOf(stream->getMemoryBlock()), "abcdefghi");
}

TYPED_TEST(MemoryStream, WritesInPlaceOverTheCallersBlock) {
  const P<IMemoryBlock> block = blockOf("0123456789");
  const auto stream = makeObject<TypeParam>(block);
  stream->seek(4);
  stream->write("ab", 2);
  EXPECT_EQ(bytesOf(block), "0123ab6789");
  EXPECT_EQ(stream->getPosition(), 6);

  const auto shorter = TestFixture::over("01234");
  shorter->seek(2);
  shorter->write("abcdef", 6);
  EXPECT_EQ(bytesOf(shorter->getMemoryBlock()), "01abcdef");
}

TYPED_TEST(MemoryStream, SeeksWithinZeroToTheSize) {
  const auto stream = TestFixture::over("01234");
  stream->seek(5);
  EXPECT_TRUE(stream->isEof());
  stream->seekFromEnd(-2);
  EXPECT_EQ(stream->getPosition(), 3);
  for (const int64_t bad : {int64_t{6}, int64_t{-1}}) {
    EXPECT_THROW(stream->seek(bad), CInvalidArgError) << bad;
    EXPECT_EQ(stream->getPosition(), 3);
  }
  EXPECT_THROW(stream->seekRelative(-10), CInvalidArgError);
  EXPECT_THROW(stream->seekFromEnd(1), CInvalidArgError);
  stream->seekRelative(-3);
  EXPECT_EQ(stream->getPosition(), 0);
  stream->seekFromEnd(0);
  EXPECT_EQ(stream->getPosition(), 5);
}

TYPED_TEST(MemoryStream, ReadsAndSkipsStopAtTheEnd) {
  const auto stream = TestFixture::over("0123456789");
  stream->seek(7);
  char buffer[10] = {};
  EXPECT_EQ(stream->read(buffer, 10), 3);
  EXPECT_EQ(std::string(buffer, 3), "789");
  EXPECT_EQ(stream->read(buffer, 10), 0);

  stream->seek(7);
  std::memset(buffer, 0, sizeof buffer);
  EXPECT_THROW(stream->readFully(buffer, 10), CEndOfStreamError);
  EXPECT_EQ(std::string(buffer, 3), "789");
  EXPECT_EQ(stream->getPosition(), 10);

  stream->seek(2);
  EXPECT_EQ(stream->skip(100), 8);
  stream->seek(2);
  EXPECT_EQ(test::thrownText([&] { stream->skipFully(100); }), "Unexpected end of data stream.");
  EXPECT_EQ(stream->getPosition(), 10);
}

TYPED_TEST(MemoryStream, GoesBackToItsOwnMarkersOnly) {
  const auto stream = TestFixture::over("0123456789");
  stream->seek(4);
  const P<IStreamMarker> marker = stream->createMarker();
  stream->write("abcde", 5);
  stream->resetToMarker(marker);
  EXPECT_EQ(stream->getPosition(), 4);

  const auto other = TestFixture::over("01234");
  other->resetToMarker(marker);  // any stream of the class takes the marker
  EXPECT_EQ(other->getPosition(), 4);

  // The other memory stream is another class, with markers of its own.
  using Other = std::conditional_t<std::is_same_v<TypeParam, CMemoryIOStream>, CMemoryIOStreamNoLock, CMemoryIOStream>;
  const P<IStreamMarker> foreign = makeObject<Other>(blockOf("0123456789"))->createMarker();
  stream->seek(1);
  EXPECT_THROW(stream->resetToMarker(foreign), CCastError);
  EXPECT_EQ(stream->getPosition(), 1);
}

TYPED_TEST(MemoryStream, RefusesToWorkOnceClosedButStillAnswers) {
  const auto stream = makeObject<TypeParam>();
  stream->write("abc", 3);
  stream->close();
  stream->close();
  char byte = 0;
  EXPECT_THROW(stream->write("d", 1), CStreamClosedError);
  EXPECT_THROW(stream->read(&byte, 1), CStreamClosedError);
  EXPECT_THROW(stream->skip(1), CStreamClosedError);
  EXPECT_THROW(stream->flush(), CStreamClosedError);
  EXPECT_THROW(stream->createMarker(), CStreamClosedError);
  EXPECT_THROW(stream->seek(0), CStreamClosedError);
  EXPECT_EQ(test::thrownText([&] { stream->writeBytes(reinterpret_cast<const uint8_t*>("d"), 1); }),
            "The stream has been closed.");
  EXPECT_TRUE(stream->isClosed());
  EXPECT_EQ(stream->getPosition(), 3);
  EXPECT_EQ(stream->getSize(), 3);
  EXPECT_TRUE(stream->isEof());
  EXPECT_EQ(bytesOf(stream->getMemoryBlock()), "abc");
}

TYPED_TEST(MemoryStream, ClearsToAnEmptyBlockThatKeepsItsRoom) {
  const auto stream = TestFixture::over(std::string(100, 'x'));
  stream->seek(50);
  const int32_t capacity = stream->getMemoryBlock()->getCapacity();
  stream->clear();
  EXPECT_EQ(stream->getSize(), 0);
  EXPECT_EQ(stream->getPosition(), 0);
  EXPECT_EQ(stream->getMemoryBlock()->getCapacity(), capacity);
}

TYPED_TEST(MemoryStream, StaysInsideABlockThatWasShrunkBelowItsPosition) {
  const P<IMemoryBlock> block = blockOf("0123456789");
  const auto stream = makeObject<TypeParam>(block);
  stream->seek(8);
  block->setSize(2);
  char buffer[4] = {};
  EXPECT_EQ(stream->read(buffer, 4), 0);
  EXPECT_EQ(stream->skip(4), 0);
  EXPECT_TRUE(stream->isEof());
  stream->write("x", 1);
  EXPECT_EQ(bytesOf(block), "01x");
  EXPECT_EQ(stream->getPosition(), 3);
}

TYPED_TEST(MemoryStream, TakesNoNegativeCounts) {
  const auto stream = TestFixture::over("0123");
  char buffer[4] = {};
  EXPECT_EQ(stream->read(buffer, -1), 0);
  EXPECT_EQ(stream->skip(-3), 0);
  EXPECT_THROW(stream->write("x", -1), CInvalidArgError);
  EXPECT_EQ(stream->getSize(), 4);
  EXPECT_EQ(stream->getPosition(), 0);
}

TYPED_TEST(MemoryStream, AnswersThroughEveryViewWithOneBody) {
  const auto stream = makeObject<TypeParam>();
  castToOrThrow<IOutStream>(stream.get())->write("ab", 2);
  castToOrThrow<IIOStream>(stream.get())->write("cd", 2);
  castToOrThrow<ISeekableInStream>(stream.get())->seek(1);
  const P<IStreamMarker> marker = castToOrThrow<IResetableOutStream>(stream.get())->createMarker();
  castToOrThrow<ISeekableStream>(stream.get())->seekFromEnd(0);
  castToOrThrow<IResetableStream>(stream.get())->resetToMarker(marker);
  char buffer[3] = {};
  EXPECT_EQ(castToOrThrow<IInStream>(stream.get())->read(buffer, 3), 3);
  EXPECT_EQ(std::string(buffer, 3), "bcd");
}

TYPED_TEST(MemoryStream, KeepsACopyOfItsURI) {
  const P<IURI> uri = makeObject<CURI>(String("file:///C:/a.bin"));
  const auto stream = makeObject<TypeParam>(nullptr, uri);
  ASSERT_NE(stream->getURI(), nullptr);
  EXPECT_NE(stream->getURI().get(), uri.get());
  EXPECT_EQ(test::text(stream->getURI()->toString()), "file:///C:/a.bin");
}

TEST(MemoryStream, ThatLocksCanBeSharedByThreads) {
  const auto stream = makeObject<CMemoryIOStream>();
  constexpr int kWrites = 2000;
  const auto writer = [&](char tag) {
    for (int i = 0; i < kWrites; ++i) {
      const char record[4] = {tag, tag, tag, tag};
      stream->write(record, 4);
    }
  };
  std::thread first(writer, 'a');
  std::thread second(writer, 'b');
  first.join();
  second.join();
  const std::string bytes = bytesOf(stream->getMemoryBlock());
  ASSERT_EQ(bytes.size(), 2u * kWrites * 4);
  for (size_t i = 0; i < bytes.size(); i += 4) {
    ASSERT_EQ(bytes.substr(i, 4), std::string(4, bytes[i])) << "a torn record at " << i;
  }
}

}  // namespace
}  // namespace zorp
