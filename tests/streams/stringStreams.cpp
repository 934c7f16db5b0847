/*
 * Passes text through the in-memory string streams and checks the bytes, sizes and states that
 * come out. Where content matters, the input tests drain the stream through readAll() and compare
 * raw bytes. The output tests write in pieces and compare getString() with what went in. Closing
 * differs between the two: the input stream throws on a later read, while the output stream goes
 * on accepting writes.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/text.h"
#include "zorp/CObjectError.h"
#include "zorp/CStringInStream.h"
#include "zorp/CStringOutStream.h"
#include "zorp/CURI.h"
#include "zorp/CURIError.h"

namespace zorp {
namespace {

// Reads once and cuts the buffer to the count that came back, so a source of more than 64 bytes
// would be returned short.
std::string readAll(IInStream* stream) {
  std::string bytes(64, '\0');
  bytes.resize(static_cast<size_t>(stream->read(bytes.data(), static_cast<int32_t>(bytes.size()))));
  return bytes;
}

TEST(StringInStream, HoldsTheBytesOfItsTextWithoutTerminator) {
  EXPECT_EQ(readAll(makeObject<CStringInStream>("abc")), "abc");
  // Wide text is served as 16-bit units, low byte first: three units give six bytes. The explicit
  // 6 is needed because the literal holds zeros.
  EXPECT_EQ(readAll(makeObject<CStringInStream>(L"abc")), std::string("a\0b\0c\0", 6));
  const auto empty = makeObject<CStringInStream>("");
  EXPECT_EQ(empty->getSize(), 0);
  EXPECT_TRUE(empty->isEof());
  char byte = 0;
  EXPECT_EQ(empty->read(&byte, 1), 0);
  EXPECT_THROW(empty->readFully(&byte, 1), CEndOfStreamError);
}

TEST(StringInStream, KeepsACopyOfTheURIItIsGiven) {
  const auto stream = makeObject<CStringInStream>("abc");
  EXPECT_EQ(stream->getURI(), nullptr);
  const P<IURI> uri = makeObject<CURI>(String("embedded:abc"));
  stream->setURI(uri);
  ASSERT_NE(stream->getURI(), nullptr);
  EXPECT_TRUE(stream->getURI()->equals(uri));
  stream->setText("xy", 2);  // new text, no URI
  EXPECT_EQ(stream->getURI(), nullptr);
  EXPECT_EQ(readAll(stream), "xy");
}

TEST(StringInStream, RefusesToReadOnceClosed) {
  const auto stream = makeObject<CStringInStream>("abc");
  stream->close();
  EXPECT_TRUE(stream->isClosed());
  char byte = 0;
  EXPECT_THROW(stream->read(&byte, 1), CStreamClosedError);
}

TEST(StringOutStream, GivesBackEveryByteWritten) {
  const auto stream = makeObject<CStringOutStream>(0);
  EXPECT_EQ(stream->getSize(), 0);
  EXPECT_EQ(test::text(stream->getString()), "");
  EXPECT_FALSE(stream->getString()->isNull());
  stream->write("ab", 2);
  // The count decides, not a terminator: the zero in the middle is stored too, so the size becomes
  // 2 + 3 = 5.
  stream->writeBytes(reinterpret_cast<const uint8_t*>("c\0d"), 3);
  EXPECT_EQ(stream->getSize(), 5);
  EXPECT_EQ(stream->getPosition(), 5);
  EXPECT_EQ(stream->getString()->getSize(), 5);

  const std::string many(70000, 'm');
  const auto large = makeObject<CStringOutStream>(0);
  large->write(many.data(), 40000);
  large->write(many.data() + 40000, 30000);
  EXPECT_EQ(test::text(large->getString()), many);
}

TEST(StringOutStream, GoesOnCollectingAfterClose) {
  const auto stream = makeObject<CStringOutStream>(4);
  stream->write("ab", 2);
  stream->close();
  EXPECT_TRUE(stream->isClosed());
  stream->write("cd", 2);
  EXPECT_EQ(test::text(stream->getString()), "abcd");
  EXPECT_EQ(stream->getURI(), nullptr);
}

TEST(StringOutStream, CountsNoBytesOfAWriteThatFailed) {
  const auto stream = makeObject<CStringOutStream>(4);
  stream->write("ab", 2);
  // The refused write must leave the two bytes collected before it untouched.
  EXPECT_THROW(stream->write("cd", -2), CInvalidArgError);
  EXPECT_EQ(stream->getSize(), 2);
  EXPECT_EQ(test::text(stream->getString()), "ab");
}

}  // namespace
}  // namespace zorp
