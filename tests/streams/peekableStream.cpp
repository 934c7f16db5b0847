#include <gtest/gtest.h>

#include <string>

#include "zorp/CMemoryBlock.h"
#include "zorp/CPeekableInStream.h"
#include "zorp/CStringInStream.h"
#include "zorp/CURIError.h"
#include "zorp/ISignal.h"

namespace zorp {
namespace {

P<CPeekableInStream> over(const char* text) { return makeObject<CPeekableInStream>(makeObject<CStringInStream>(text)); }

std::string peeked(CPeekableInStream& stream, int32_t count) {
  std::string bytes(static_cast<size_t>(count), '\0');
  bytes.resize(static_cast<size_t>(stream.peek(bytes.data(), count)));
  return bytes;
}

std::string read(IInStream& stream, int32_t count) {
  std::string bytes(static_cast<size_t>(count), '\0');
  bytes.resize(static_cast<size_t>(stream.read(bytes.data(), count)));
  return bytes;
}

int64_t find(CPeekableInStream& stream, const std::string& pattern, int32_t window, ISignal* cancel = nullptr) {
  return stream.find(makeObject<CMemoryBlock>(static_cast<int32_t>(pattern.size()), pattern.data()), window, cancel);
}

TEST(PeekableStream, LooksFurtherAheadWithEachPeekAndReadsFromTheStart) {
  const auto stream = over("ABCDEF");
  EXPECT_EQ(peeked(*stream, 2), "AB");
  EXPECT_EQ(peeked(*stream, 2), "CD");
  EXPECT_EQ(stream->getLogicalPosition(), 4);
  EXPECT_EQ(read(*stream, 3), "ABC");
  EXPECT_EQ(stream->getPosition(), 3);
  EXPECT_EQ(peeked(*stream, 10), "DEF");  // fewer only at the end
  EXPECT_EQ(stream->getPosition(), 3);
  EXPECT_EQ(stream->getLogicalPosition(), 3);
  EXPECT_EQ(read(*stream, 10), "DEF");
}

TEST(PeekableStream, SkipsWhatWasLookedAtFirst) {
  const auto stream = over("ABCDEF");
  peeked(*stream, 2);
  EXPECT_EQ(stream->skip(3), 3);
  EXPECT_EQ(read(*stream, 3), "DEF");
  EXPECT_TRUE(stream->isEof());

  const auto fully = over("ABCDEF");
  peeked(*fully, 4);
  char buffer[6] = {};
  fully->readFully(buffer, 6);
  EXPECT_EQ(std::string(buffer, 6), "ABCDEF");
  EXPECT_THROW(fully->readFully(buffer, 1), CEndOfStreamError);
  EXPECT_THROW(fully->skipFully(1), CEndOfStreamError);
}

TEST(PeekableStream, FindsAPatternAheadWithoutConsumingIt) {
  const auto stream = over("ABCDEF");
  EXPECT_EQ(find(*stream, "CD", 4), 2);
  EXPECT_EQ(read(*stream, 1), "A");
  EXPECT_EQ(find(*stream, "EF", 3), -1);  // B C D is all the window holds
  EXPECT_EQ(find(*stream, "EF", 5), 3);
  EXPECT_EQ(find(*stream, "FG", 5), -1);  // the pattern must lie whole within the bytes peeked
  EXPECT_EQ(read(*stream, 10), "BCDEF");
}

TEST(PeekableStream, SearchesOnlyTheBytesItPeeked) {
  // The second search gets back the blocks of the first, which still hold its bytes.
  const auto stream = over("ABxyz");
  EXPECT_EQ(find(*stream, "xyz", 8), 2);
  EXPECT_EQ(read(*stream, 5), "ABxyz");
  EXPECT_EQ(find(*stream, "AB", 8), -1);
  const auto once = over("AAAB");
  EXPECT_EQ(find(*once, "AB", 4), 2);  // a failed candidate goes on from the next byte
}

TEST(PeekableStream, StopsSearchingWhenCancelled) {
  const P<ISignal> cancel = getSignalFactory()->createSignal();
  cancel->set();
  const auto stream = over("ABAC");
  EXPECT_EQ(find(*stream, "AC", 4, cancel), -1);
  EXPECT_EQ(find(*stream, "AB", 4, cancel), 0);  // a match needs no further candidate
}

TEST(PeekableStream, DropsWhatItLookedAt) {
  const auto stream = over("ABCD");
  peeked(*stream, 2);
  stream->dropPeekBuffer();
  EXPECT_EQ(read(*stream, 2), "CD");
}

TEST(PeekableStream, IsAtItsEndOnlyWhenNothingIsLeftToRead) {
  EXPECT_TRUE(over("")->isEof());
  const auto stream = over("AB");
  peeked(*stream, 2);
  EXPECT_FALSE(stream->isEof());
  read(*stream, 1);
  EXPECT_FALSE(stream->isEof());
  read(*stream, 1);
  EXPECT_TRUE(stream->isEof());
}

}  // namespace
}  // namespace zorp
