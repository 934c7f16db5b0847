/*
 * Checks the Base64 writer and reader on top of memory streams. The writer collects bytes and puts
 * their text, closed by a zero byte, into its target on a flush, on closing or on destruction; the
 * reader turns such text back into bytes. Fixed examples come first, then round trips with random
 * bytes and finally random text that is mostly not valid.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/text.h"
#include "zorp/CBase64InStream.h"
#include "zorp/CBase64OutStream.h"
#include "zorp/CError.h"
#include "zorp/CMemoryBlock.h"
#include "zorp/CMemoryIOStream.h"
#include "zorp/CMemoryManager.h"
#include "zorp/CURIError.h"

namespace zorp {
namespace {

std::string contentOf(const P<CMemoryIOStream>& stream) {
  const P<IMemoryBlock> block = stream->getMemoryBlock();
  // Built with an explicit length, because the content includes zero bytes that would otherwise
  // end the string.
  return std::string(reinterpret_cast<const char*>(block->getConstData()), static_cast<size_t>(block->getSize()));
}

/// The text that a writer gives for `bytes`, with what its flush puts behind it.
std::string encoded(const std::string& bytes) {
  const auto target = makeObject<CMemoryIOStream>();
  const auto writer = makeObject<CBase64OutStream>(target);
  writer->write(bytes.data(), static_cast<int32_t>(bytes.size()));
  writer->flush();
  return contentOf(target);
}

// Without a manager the reader gets null for it.
P<CBase64InStream> readerOf(const std::string& text, IMemoryManager* manager = nullptr) {
  const auto source =
      makeObject<CMemoryIOStream>(makeObject<CMemoryBlock>(static_cast<int32_t>(text.size()), text.data()));
  return makeObject<CBase64InStream>(source, manager);
}

std::string decoded(const std::string& text) {
  const P<CBase64InStream> reader = readerOf(text);
  std::string bytes(64, '\0');
  // A single read has to deliver everything, so this helper suits texts of up to 64 decoded bytes.
  bytes.resize(static_cast<size_t>(reader->read(bytes.data(), static_cast<int32_t>(bytes.size()))));
  return bytes;
}

TEST(Base64OutStream, WritesTheTextWithoutPaddingAndAZeroByte) {
  EXPECT_EQ(encoded("Man"), std::string("TWFu\0", 5));
  // "M" is 01001101: the first six bits give 19, "T", and the other two, filled up with zeros,
  // give 16, "Q". The usual "==" is left out.
  EXPECT_EQ(encoded("M"), std::string("TQ\0", 3));
  EXPECT_EQ(encoded("Ma"), std::string("TWE\0", 4));
  EXPECT_EQ(encoded(""), std::string("\0", 1));
  // The four groups of six bits are 62, 63, 62 and 63, which reach the last two characters of the
  // alphabet.
  EXPECT_EQ(encoded("\xFB\xFF\xBF"), std::string("+/+/\0", 5));
}

TEST(Base64OutStream, WritesTheTextAgainOnlyWhenItGrew) {
  const auto target = makeObject<CMemoryIOStream>();
  {
    const auto writer = makeObject<CBase64OutStream>(target);
    writer->write("Man", 3);
    writer->flush();
    writer->flush();  // nothing new
    EXPECT_EQ(contentOf(target), std::string("TWFu\0", 5));
    // The writer now holds "ManM". The next flush adds the 7 bytes of the whole new text behind
    // the 5 already there, which makes 12.
    writer->write("M", 1);
    writer->flush();  // the text of all four bytes
    EXPECT_EQ(contentOf(target), std::string("TWFu\0TWFuTQ\0", 12));
  }  // destroyed after a flush: nothing more
  EXPECT_EQ(contentOf(target), std::string("TWFu\0TWFuTQ\0", 12));

  const auto unflushed = makeObject<CMemoryIOStream>();
  makeObject<CBase64OutStream>(unflushed)->write("Ma", 2);  // released at once
  EXPECT_EQ(contentOf(unflushed), std::string("TWE\0", 4));
}

TEST(Base64OutStream, WritesWhatItHoldsBeforeItCloses) {
  const auto target = makeObject<CMemoryIOStream>();
  const auto writer = makeObject<CBase64OutStream>(target);
  writer->write("Man", 3);
  // The text must reach the target before the target is closed; the other way round it would be
  // lost.
  writer->close();
  EXPECT_TRUE(target->isClosed());
  EXPECT_TRUE(writer->isClosed());
  EXPECT_EQ(contentOf(target), std::string("TWFu\0", 5));
}

TEST(Base64OutStream, NeverThrowsFromItsDestructor) {
  const auto target = makeObject<CMemoryIOStream>();
  {
    const auto writer = makeObject<CBase64OutStream>(target);
    writer->write("Man", 3);
    target->close();  // the text can no longer be written
    // The explicit flush reports the failure. The destructor meets the same closed target at the
    // end of the scope and has to swallow the error, as an exception leaving a destructor ends the
    // program.
    EXPECT_THROW(writer->flush(), CStreamClosedError);
  }
  EXPECT_EQ(target->getSize(), 0);
}

TEST(Base64InStream, DeliversTheBytesOfTheText) {
  const P<CBase64InStream> reader = readerOf("TWFu");
  // The size is unknown, reported as -1, and stays so after the text has been read to its end.
  EXPECT_EQ(reader->getSize(), -1);
  char bytes[3] = {};
  ASSERT_EQ(reader->read(bytes, 3), 3);
  EXPECT_EQ(std::string(bytes, 3), "Man");
  // The end is known as soon as the last byte is out, without another read that returns nothing.
  EXPECT_TRUE(reader->isEof());
  EXPECT_EQ(reader->getPosition(), 3);
  EXPECT_EQ(reader->getSize(), -1);

  EXPECT_EQ(decoded(std::string("TWE\0TWFu", 8)), "Ma");  // up to the first zero byte
  EXPECT_EQ(decoded("QQ=="), "A");                        // "=" ends the text
  EXPECT_EQ(decoded("QQ==TWFu"), "A");
  EXPECT_EQ(decoded("TW\r\nFu TQ\t"), "ManM");  // white space is skipped
  EXPECT_EQ(decoded("T"), "");                  // one character makes no byte
  EXPECT_EQ(decoded(""), "");
}

TEST(Base64InStream, RefusesForeignCharacters) {
  // One bad character is inside a group and one comes after a complete group. The last text has
  // bytes above 0x7F, which are negative in a signed char.
  for (const char* text : {"TW*u", "TWFu!", "T\xC3\xA9st"}) {
    EXPECT_EQ(test::thrownText<CParseError>([&] { decoded(text); }), "Error parsing Base64 data.") << text;
  }
}

TEST(Base64InStream, ReportsAShortReadFullyOrSkipFully) {
  char bytes[10] = {};
  const P<CBase64InStream> reader = readerOf("TWFu");
  EXPECT_THROW(reader->readFully(bytes, 10), CEndOfStreamError);
  // The bytes that did arrive stay in the buffer and count in the position, although the call
  // threw.
  EXPECT_EQ(std::string(bytes, 3), "Man");
  EXPECT_EQ(reader->getPosition(), 3);
  EXPECT_THROW(readerOf("TWFu")->skipFully(4), CEndOfStreamError);
  const P<CBase64InStream> skipping = readerOf("TWFu");
  // Skipping counts decoded bytes, not characters, so the next byte is the third one, "n".
  EXPECT_EQ(skipping->skip(2), 2);
  EXPECT_EQ(skipping->read(bytes, 10), 1);
  EXPECT_EQ(bytes[0], 'n');
}

TEST(Base64Streams, CarryAnyBytesThereAndBack) {
  std::mt19937 random(4);
  const P<IMemoryManager> manager = makeObject<CMemoryManager>(30);
  // Sizes 0 to 3 cover each possible remainder of a group of three bytes. The last, 1572864 bytes,
  // becomes 2097152 characters, far more than the small cases.
  for (const size_t size : {size_t{0}, size_t{1}, size_t{2}, size_t{3}, size_t{100}, size_t{3 << 19}}) {
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    const P<CBase64InStream> reader = readerOf(encoded(bytes), manager);
    // One byte more than needed, so surplus output would show as a longer result instead of
    // running past the buffer.
    std::string back(size + 1, '\0');
    // A read may deliver less than it was asked for, so each one continues behind what has
    // arrived, until the end is reported.
    int32_t got = 0;
    while (!reader->isEof()) got += reader->read(back.data() + got, static_cast<int32_t>(back.size()) - got);
    back.resize(static_cast<size_t>(got));
    EXPECT_EQ(back, bytes) << size;
  }
}

TEST(Base64InStream, GivesBytesOrALibraryErrorForAnyText) {
  std::mt19937 random(20261229);
  const std::string alphabet = "ABCXYZabcxyz0189+/= \r\n\t\x01\xFF*";
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    for (size_t n = random() % 24; n > 0; --n) {
      // About three quarters of the characters come from the list above; the others can be any
      // byte, zero included.
      text += random() % 4 ? alphabet[random() % alphabet.size()] : static_cast<char>(random());
    }
    try {
      const P<CBase64InStream> reader = readerOf(text);
      char bytes[32];
      // At most 23 characters are made, and 23 * 6 bits hold 17 whole bytes; 18 is the bound for a
      // full 24.
      EXPECT_LE(reader->read(bytes, sizeof bytes), 18);
      EXPECT_TRUE(reader->isEof());
    } catch (const CException&) {
    }
  }
}

}  // namespace
}  // namespace zorp
