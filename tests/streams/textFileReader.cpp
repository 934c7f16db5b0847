/*
 * Feeds byte sequences to the text reader and checks how it picks an encoding, decodes, and splits
 * the result into lines. Most input goes through readerOf(), which wraps the bytes in a memory
 * stream; one test opens a real file by URI instead. A byte order mark outranks the encoding the
 * caller assumes. Reading moves a line position forward that readLine() and readAll() share and
 * rewind() resets. The last test throws random bytes at the same path and accepts a text or a
 * library exception.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/TempFolder.h"
#include "support/text.h"
#include "zorp/CMemoryBlock.h"
#include "zorp/CMemoryIOStream.h"
#include "zorp/CTextFileReader.h"
#include "zorp/CURI.h"
#include "zorp/CURIError.h"

namespace zorp {
namespace {

using Reader = CTextFileReader;

// The block gets an explicit size, so zero bytes inside the sample belong to the stream.
P<IInStream> streamOf(const std::string& bytes) {
  return makeObject<CMemoryIOStream>(makeObject<CMemoryBlock>(static_cast<int32_t>(bytes.size()), bytes.data()));
}

// The encoding counts only when the bytes do not start with a whole mark.
P<Reader> readerOf(const std::string& bytes, int encoding = Reader::kUTF8) {
  return makeObject<Reader>(streamOf(bytes), encoding);
}

TEST(TextFileReader, DecodesByTheMarkOrElseAsAssumed) {
  const struct {
    // Samples with zeros inside need the constructor with a length. Some literals are split after
    // an escape because a following letter such as 'a' would be taken as another hex digit.
    std::string bytes;
    // Rows with a mark assume a different encoding, so a right text shows that the mark won.
    // "\xFB\xEE(a" holds a whole mark and gives "a", while "\xFB\xEEx" holds none and is read as
    // three Latin-1 characters.
    int assumed;
    std::string text;  // UTF-8
  } cases[] = {
      {"\xEF\xBB\xBF"
       "a\r\nb\n",
       Reader::kCodePage, "a\r\nb\n"},
      {std::string("\xFE\xFF\0a\0\n\0b", 8), Reader::kCodePage, "a\nb"},
      {std::string("\xFF\xFE"
                   "a\0b\0",
                   6),
       Reader::kCodePage, "ab"},
      {std::string("\xFF\xFE\0\0"
                   "a\0\0\0\x00\xF6\x01\0",
                   12),
       Reader::kCodePage, "a\xF0\x9F\x98\x80"},
      {std::string("\0\0\xFE\xFF\0\0\0a\0\x01\xF6\0", 12), Reader::kCodePage, "a\xF0\x9F\x98\x80"},
      {"\xFF\xFE", Reader::kLatin1, ""},
      {std::string("\0\0\xFE", 3), Reader::kLatin1, std::string("\0\0\xC3\xBE", 4)},
      {"+/v8text", Reader::kLatin1, "text"},
      {"+/ab", Reader::kUTF8, "+/ab"},
      {"+/", Reader::kUTF8, "+/"},
      {"\xFB\xEE(a", Reader::kLatin1, "a"},
      {"\xFB\xEEx", Reader::kLatin1, "\xC3\xBB\xC3\xAEx"},
      {"\xF7\x64\x4C"
       "a",
       Reader::kLatin1, "a"},
      {"\x0E\xFE\xFF"
       "a",
       Reader::kLatin1, "a"},
      {"\xDD\x73\x66\x73"
       "a",
       Reader::kLatin1, "a"},
      {"\x84\x31\x95\x33"
       "a",
       Reader::kLatin1, "a"},
      {"A\xE9", Reader::kLatin1, "A\xC3\xA9"},
      {"A\xC3\xA9", Reader::kUTF8, "A\xC3\xA9"},
      {std::string("a\0b\0", 4), Reader::kUTF16, "ab"},
      {std::string("a\0\0\0b\0\0\0", 8), Reader::kUTF32, "ab"},
      {std::string("a\0b", 3), Reader::kUTF8, "a"},  // wide text ends at a zero character
      {"", Reader::kUTF8, ""},
  };
  for (const auto& c : cases) {
    const P<Reader> reader = readerOf(c.bytes, c.assumed);
    EXPECT_EQ(test::text(reader->getText()), c.text) << testing::PrintToString(c.bytes);
    // Input without any text, even a mark standing alone, gives an empty string and not a null
    // one.
    EXPECT_FALSE(reader->getText()->isNull());
  }
  // The code page and Latin-1 take every byte, zero bytes included.
  EXPECT_EQ(readerOf(std::string("a\0b", 3), Reader::kCodePage)->getText()->getLength(), 3);
}

// One mark can begin with another, so the longer one has to be tried first: FF FE 00 00 is UTF-32,
// but FF FE 00 with nothing after it is still UTF-16. A mark cut short counts as none.
TEST(TextFileReader, RecognisesWholeMarksOnly) {
  const struct {
    std::string bytes;
    Reader::Mark mark;
  } cases[] = {
      {"\xEF\xBB\xBF", Reader::kMarkUTF8},
      {"\xFE\xFF", Reader::kMarkUTF16BigEndian},
      {"\xFF\xFE", Reader::kMarkUTF16LittleEndian},
      {std::string("\xFF\xFE\0", 3), Reader::kMarkUTF16LittleEndian},
      {std::string("\xFF\xFE\0\0", 4), Reader::kMarkUTF32LittleEndian},
      {std::string("\xFF\xFE\0a", 4), Reader::kMarkUTF16LittleEndian},
      {std::string("\0\0\xFE\xFF", 4), Reader::kMarkUTF32BigEndian},
      {std::string("\0\0\xFE", 3), Reader::kNoMark},
      {"+/v8", Reader::kMarkUTF7},
      {"+/v9", Reader::kMarkUTF7},
      {"+/v+", Reader::kMarkUTF7},
      {"+/v/", Reader::kMarkUTF7},
      {"+/va", Reader::kNoMark},
      {"+/v", Reader::kNoMark},
      {"\xF7\x64\x4C", Reader::kMarkUTF1},
      {"\xDD\x73\x66\x73", Reader::kMarkUTFEBCDIC},
      {"\xDD\x73\x66", Reader::kNoMark},
      {"\x0E\xFE\xFF", Reader::kMarkSCSU},
      {"\xFB\xEE\x28", Reader::kMarkBOCU1},
      {"\xFB\xEE", Reader::kNoMark},
      {"\x84\x31\x95\x33", Reader::kMarkGB18030},
      {"\xFF", Reader::kNoMark},
      {"", Reader::kNoMark},
  };
  for (const auto& c : cases) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(c.bytes.data());
    EXPECT_EQ(Reader::detectByteOrderMark(bytes, static_cast<int32_t>(c.bytes.size())), c.mark)
        << testing::PrintToString(c.bytes);
  }
}

TEST(TextFileReader, HandsOutLinesAndTheRest) {
  const P<Reader> reader = readerOf("one\r\ntwo\nthree\n");
  EXPECT_EQ(reader->getLineCount(), 3);
  EXPECT_EQ(test::text(reader->readLine()), "one");
  EXPECT_EQ(test::text(reader->readLine()), "two");
  // The count covers the whole text and does not shrink as lines are read.
  EXPECT_EQ(reader->getLineCount(), 3);
  // The line break at the end closes the third line and does not open a fourth.
  EXPECT_EQ(test::text(reader->readAll()), "three");
  EXPECT_FALSE(reader->hasMoreLines());
  EXPECT_EQ(test::thrownText([&] { reader->readLine(); }), "Error readline. No more lines to read");
  reader->rewind();
  EXPECT_TRUE(reader->hasMoreLines());
  // Lines are kept without their ends and joined with "\n", so the "\r\n" of the input does not
  // come back.
  EXPECT_EQ(test::text(reader->readAll()), "one\ntwo\nthree");
}

TEST(TextFileReader, KeepsEmptyLinesWhereverTheyStand) {
  const P<Reader> reader = readerOf("\n\nx\n\ny");
  // The lines are "", "", "x", "" and "y". The last one counts although no line break follows it.
  EXPECT_EQ(reader->getLineCount(), 5);
  const String first = reader->readLine();
  EXPECT_FALSE(first->isNull());
  EXPECT_TRUE(first->isEmpty());
  reader->rewind();
  EXPECT_EQ(test::text(reader->readAll()), "\n\nx\n\ny");
}

TEST(TextFileReader, ReadsAnEmptyText) {
  const P<Reader> reader = readerOf("");
  EXPECT_FALSE(reader->hasMoreLines());
  // An empty text has no line at all, not one empty line. readAll() still answers with an empty
  // text here, whereas readLine() throws.
  EXPECT_EQ(reader->getLineCount(), 0);
  EXPECT_EQ(test::text(reader->readAll()), "");
  EXPECT_THROW(reader->readLine(), CException);
}

TEST(TextFileReader, OpensAFileByURI) {
  const test::TempFolder folder;
  // The literal is split because the 'f' of "first" would otherwise continue the hex escape.
  folder.write("lines.txt",
               "\xEF\xBB\xBF"
               "first\nsecond");
  const P<Reader> reader = makeObject<Reader>(makeObject<CURI>(String(folder.uri("lines.txt").c_str())), 0);
  EXPECT_EQ(reader->getLineCount(), 2);
  EXPECT_EQ(test::text(reader->readLine()), "first");
  // A missing file is reported by the constructor, before any line is asked for.
  EXPECT_THROW(makeObject<Reader>(makeObject<CURI>(String(folder.uri("missing.txt").c_str())), 0), CFileNotFoundError);
}

TEST(TextFileReader, GivesATextOrALibraryErrorForAnyBytes) {
  // The fixed seed gives the same inputs on each run, so a failure can be repeated.
  std::mt19937 random(20261229);
  // Each row has room for four bytes and a terminator, and shorter marks are padded with zeros.
  // Taking up to four bytes of a row therefore stays inside it.
  const char marks[][5] = {"\xEF\xBB\xBF", "\xFE\xFF", "\xFF\xFE", "\xFF\xFE\0\0", "\0\0\xFE\xFF", "+/v8", "\xFB\xEE("};
  for (int round = 0; round < 2000; ++round) {
    std::string bytes;
    // One to four bytes are taken whatever the mark's length, which gives cut marks as well as
    // marks followed by zeros.
    if (random() % 2) bytes.assign(marks[random() % std::size(marks)], 1 + random() % 4);
    for (size_t n = random() % 40; n > 0; --n) bytes += static_cast<char>(random());
    // The + 1 lets the full length survive and avoids a division by zero when nothing was
    // generated.
    bytes.resize(random() % (bytes.size() + 1));  // cut anywhere
    try {
      const P<Reader> reader = readerOf(bytes, static_cast<int>(random() % 6));
      // The count is taken once, before reading. Exactly that many readLine() calls must succeed
      // and leave nothing over.
      for (int lines = reader->getLineCount(); lines > 0; --lines) reader->readLine();
      EXPECT_FALSE(reader->hasMoreLines());
    } catch (const CException&) {
      // a library error is an answer too
    }
  }
}

}  // namespace
}  // namespace zorp
