/*
 * Tests the character encodings behind the strings: decoding forward and backward, strictly and
 * leniently, as well as encoding, measuring and searching. Small helpers fold a decode call into
 * one pair of code point and offset, so that table rows and single expectations compare as plain
 * values. Fixed cases come first. The last test lays random bytes against no-access pages, runs
 * the decoders over them, and then runs string operations on a string made from the same bytes.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "support/text.h"
#include "zorp/CCPCharEncoding.h"
#include "zorp/CLatin1CharEncoding.h"
#include "zorp/CObjectError.h"
#include "zorp/CString.h"
#include "zorp/CUTF16CharEncoding.h"
#include "zorp/CUTF32CharEncoding.h"
#include "zorp/CUTF8CharEncoding.h"
#include "zorp/stringConv.h"

namespace zorp {
namespace {

using Bytes = std::vector<uint8_t>;

// These accessors hand out plain references and hold nothing themselves, so the shared instances
// must outlive each use.
const ICharEncoding& utf8() { return *CUTF8CharEncoding::getInstance(); }
const ICharEncoding& utf16() { return *CUTF16CharEncoding::getInstance(); }
const ICharEncoding& utf32() { return *CUTF32CharEncoding::getInstance(); }
const ICharEncoding& latin1() { return *CLatin1CharEncoding::getInstance(); }
const ICharEncoding& codePage() { return *CCPCharEncoding::getInstance(); }

// Joins the code point with the offset that the call returned: the end of the character going
// forward, its start going backward. The defaulted comparison checks both, so the right character
// with a wrong offset still fails.
struct Decoded {
  int32_t codePoint;
  int32_t after;
  friend bool operator==(const Decoded&, const Decoded&) = default;
};

// Lets a failed expectation print the pair, for example {1f600, 4}. The change back to std::dec is
// needed because std::hex stays set on the stream.
std::ostream& operator<<(std::ostream& out, const Decoded& d) {
  return out << "{" << std::hex << d.codePoint << ", " << std::dec << d.after << "}";
}

// Whatever a failed call leaves in codePoint is replaced by -1, so that refusals compare equal.
// The negative offset itself is kept, which means a comparison with kRefused also checks that it
// is exactly -1.
Decoded strict(const ICharEncoding& encoding, const Bytes& bytes, int32_t offset = 0) {
  int32_t codePoint = -1;
  const int32_t after = encoding.decodeCharStrict(codePoint, bytes.data(), static_cast<int32_t>(bytes.size()), offset);
  return {after < 0 ? -1 : codePoint, after};
}

// Folds the result as strict() does, but goes through decodeChar, which may pass over undecodable
// bytes first; the returned offset then covers those bytes too.
Decoded lenient(const ICharEncoding& encoding, const Bytes& bytes, int32_t offset = 0) {
  int32_t codePoint = -1;
  const int32_t after = encoding.decodeChar(codePoint, bytes.data(), static_cast<int32_t>(bytes.size()), offset);
  return {after < 0 ? -1 : codePoint, after};
}

// Decodes the last character: the size is passed twice, once as the length of the text and once as
// the offset to step back from.
Decoded backward(const ICharEncoding& encoding, const Bytes& bytes, bool isStrict) {
  int32_t codePoint = -1;
  const auto size = static_cast<int32_t>(bytes.size());
  const int32_t begin = isStrict ? encoding.decodePrevCharStrict(codePoint, bytes.data(), size, size)
                                 : encoding.decodePrevChar(codePoint, bytes.data(), size, size);
  return {begin < 0 ? -1 : codePoint, begin};
}

// Equals a result of the three helpers above only when the call returned exactly -1.
constexpr Decoded kRefused{-1, -1};

TEST(Encodings, TagsAndNamesSpellThemselves) {
  const struct {
    const ICharEncoding& encoding;
    const char* tag;
    const char* name;
    const char* description;
  } cases[] = {{latin1(), "LAT1", "Latin-1", "class zorp::CLatin1CharEncoding object"},
               {utf16(), "UF16", "UTF-16", "class zorp::CUTF16CharEncoding object"},
               {utf32(), "UF32", "UTF-32", "class zorp::CUTF32CharEncoding object"},
               {utf8(), "UTF8", "UTF-8", "class zorp::CUTF8CharEncoding object"},
               {codePage(), "CDPG", "CodePage", "class zorp::CCPCharEncoding object"}};
  for (const auto& c : cases) {
    const uint32_t tag = c.encoding.getTag();
    // The tag has no terminator, so the length 4 is given. Its bytes are read in memory order,
    // which on little-endian Windows puts the first letter in the lowest byte.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&tag), 4), c.tag);
    EXPECT_STREQ(c.encoding.getName(), c.name);
    EXPECT_EQ(test::text(c.encoding.toString()), c.description);
  }
}

// Each row is decoded from offset 0. C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, ending at 2. F4 8F BF
// BF is the highest code point, and the next sequence, F4 90 80 80, would be 0x110000 and is
// refused.
TEST(Encodings, Utf8DecodesStrictlyAndRefusesOverlongForms) {
  const struct {
    Bytes bytes;
    Decoded expected;
  } cases[] = {
      {{0x41}, {0x41, 1}},
      {{0xC3, 0xA9}, {0xE9, 2}},
      {{0xED, 0xA0, 0x80}, {0xD800, 3}},  // surrogate values are accepted
      {{0xF0, 0x9F, 0x98, 0x80}, {0x1F600, 4}},
      {{0xF4, 0x8F, 0xBF, 0xBF}, {0x10FFFF, 4}},
      {{0xC0, 0x80}, kRefused},        // overlong NUL
      {{0xC1, 0x81}, kRefused},        // overlong "A"
      {{0xE0, 0x80, 0xAF}, kRefused},  // overlong "/"
      {{0xE0, 0x80, 0x80}, kRefused},
      {{0xF0, 0x80, 0x80, 0xAF}, kRefused},  // overlong "/"
      {{0xF4, 0x90, 0x80, 0x80}, kRefused},  // above 0x10FFFF
      {{0xF8, 0x88, 0x80, 0x80, 0x80}, kRefused},
      {{0x80}, kRefused},
      {{0xC3}, kRefused},  // cut short
      {{0xE2, 0x82}, kRefused},
      {{0xC3, 0x41}, kRefused},  // no continuation byte
  };
  for (const auto& c : cases) {
    EXPECT_EQ(strict(utf8(), c.bytes), c.expected) << testing::PrintToString(c.bytes);
    int32_t codePoint;
    // The free function must return the same offset as the strict method, -1 for refusals
    // included. Its code point is not compared here.
    EXPECT_EQ(utf8DecodeChar(codePoint, c.bytes.data(), static_cast<int32_t>(c.bytes.size()), 0), c.expected.after);
  }
  // Two stray continuation bytes are skipped and 'A' ends at 3. In the next line no byte of the
  // overlong form can start a character, so even the lenient call runs out of text and refuses.
  EXPECT_EQ(lenient(utf8(), {0x80, 0x80, 0x41}), (Decoded{0x41, 3}));
  EXPECT_EQ(lenient(utf8(), {0xE0, 0x80, 0xAF}), kRefused);
}

TEST(Encodings, Utf8WalksBackwardOverStrayBytes) {
  // The lenient call passes over the stray 0x80 at offset 2 and reports the start of the two-byte
  // character, 0. The strict call refuses the same bytes, yet it accepts 41 80 as 'A' at 0, so the
  // two cases are pinned separately.
  EXPECT_EQ(backward(utf8(), {0xC3, 0xA9, 0x80}, false), (Decoded{0xE9, 0}));
  EXPECT_EQ(backward(utf8(), {0xC3, 0xA9, 0x80}, true), kRefused);
  EXPECT_EQ(backward(utf8(), {0x41, 0x80}, false), (Decoded{0x41, 0}));
  EXPECT_EQ(backward(utf8(), {0x41, 0x80}, true), (Decoded{0x41, 0}));
  EXPECT_EQ(backward(utf8(), {0xE2, 0x82, 0xAC}, true), (Decoded{0x20AC, 0}));
  const Bytes text = {0x61, 0xC3, 0xA9, 0x80};
  // From the end, 4, the step passes the stray byte at 3 and lands on the lead byte C3 at 1, not
  // on its continuation byte at 2.
  EXPECT_EQ(utf8().getPrevCharOffset(text.data(), 4, 4), 1);
}

TEST(Encodings, Utf16PairsSurrogatesAndSkipsLoneOnes) {
  // Units are little-endian: 3D D8 is 0xD83D and 00 DE is 0xDE00. The pair gives 0x10000 + (0x3D
  // << 10) + 0x200 = 0x1F600.
  EXPECT_EQ(strict(utf16(), {0x3D, 0xD8, 0x00, 0xDE}), (Decoded{0x1F600, 4}));
  EXPECT_EQ(strict(utf16(), {0x00, 0xDC, 0x41, 0x00}), kRefused);
  EXPECT_EQ(lenient(utf16(), {0x00, 0xDC, 0x41, 0x00}), (Decoded{0x41, 4}));
  EXPECT_EQ(strict(utf16(), {0x3D, 0xD8}), kRefused);  // pair cut by the size
  EXPECT_EQ(strict(utf16(), {0x41}), kRefused);        // odd last byte
  // Going backward, the strict call returns the lone half as a code point. The lenient one skips
  // it and, with nothing in front, refuses.
  EXPECT_EQ(backward(utf16(), {0x3D, 0xD8}, true), (Decoded{0xD83D, 0}));
  EXPECT_EQ(backward(utf16(), {0x3D, 0xD8}, false), kRefused);
  // The whole pair counts as one character that starts at 2, after the 'A'. In the next line the
  // low half has no partner, so it is skipped and the 'A' at 0 is found.
  EXPECT_EQ(backward(utf16(), {0x41, 0x00, 0x3D, 0xD8, 0x00, 0xDE}, false), (Decoded{0x1F600, 2}));
  EXPECT_EQ(backward(utf16(), {0x41, 0x00, 0x00, 0xDE}, false), (Decoded{0x41, 0}));
}

// An encoder either writes the whole character or leaves the offset where it was. Encodings differ
// in what they hold: UTF-8 takes the surrogate 0xD800 and UTF-16 does not, UTF-32 writes even -1,
// and Latin-1 puts '?' for what it lacks.
TEST(Encodings, EncodersWriteNothingTheyCannotHoldOrFit) {
  const struct {
    const ICharEncoding& encoding;
    int32_t codePoint;
    int32_t room;
    Bytes expected;
  } cases[] = {
      {utf8(), 0xE9, 4, {0xC3, 0xA9}},
      {utf8(), 0xE9, 1, {}},
      {utf8(), 0xD800, 4, {0xED, 0xA0, 0x80}},
      {utf8(), 0x110000, 4, {}},
      {utf8(), -1, 4, {}},
      {utf8(), 0x1F600, 4, {0xF0, 0x9F, 0x98, 0x80}},
      {utf16(), 0x1F600, 4, {0x3D, 0xD8, 0x00, 0xDE}},
      {utf16(), 0x1F600, 3, {}},
      {utf16(), 0xD800, 4, {}},
      {utf16(), 0x110000, 4, {}},
      {utf32(), -1, 4, {0xFF, 0xFF, 0xFF, 0xFF}},
      {latin1(), 0xE9, 1, {0xE9}},
      {latin1(), 0x20AC, 1, {'?'}},
      {codePage(), 0x10000, 4, {}},
  };
  for (const auto& c : cases) {
    uint8_t buffer[8] = {};
    // Encoding starts at offset 0, so the returned offset is also the number of bytes written; a
    // refusal returns 0 and the compared range is empty.
    const int32_t after = c.encoding.encodeChar(c.codePoint, buffer, c.room, 0);
    EXPECT_EQ(Bytes(buffer, buffer + after), c.expected) << c.encoding.getName() << " " << std::hex << c.codePoint;
    // getEncodedSize is not told the room. A row refused only for lack of room, such as 0xE9 with
    // one byte, expects nothing written although the character needs two bytes, so short rows are
    // left out.
    if (c.room >= 4) {
      EXPECT_EQ(c.encoding.getEncodedSize(c.codePoint), static_cast<int32_t>(c.expected.size()));
    }
  }
}

TEST(Encodings, MeasureAndFindCharacters) {
  const Bytes text = {'a', 0x80, 0xC3, 0xA9, 'b'};  // one stray byte
  const auto size = static_cast<int32_t>(text.size());
  // The characters start at 0, 2 and 4; the stray byte at 1 is not counted.
  EXPECT_EQ(utf8().countChars(text.data(), size, 0), 3);
  EXPECT_EQ(utf8().getCharOffset(text.data(), size, 0), 0);
  EXPECT_EQ(utf8().getCharOffset(text.data(), size, 2), 4);
  // An index equal to the number of characters gives the end of the text, 5. One more is out of
  // range and gives -1.
  EXPECT_EQ(utf8().getCharOffset(text.data(), size, 3), 5);
  EXPECT_EQ(utf8().getCharOffset(text.data(), size, 4), -1);
  EXPECT_EQ(utf8().findValidChar(text.data(), size, 1), 2);
  EXPECT_EQ(utf8().getCharSize(text.data(), size, 2), 2);
  // Measuring does not skip ahead: at the stray byte there is no character, whereas findValidChar
  // moves on from there to 2.
  EXPECT_EQ(utf8().getCharSize(text.data(), size, 1), -1);
  const Bytes units = {1, 0, 2, 0, 3};  // the odd byte is no unit
  EXPECT_EQ(utf32().countChars(units.data(), 5, 0), 1);
  EXPECT_EQ(utf16().countChars(units.data(), 5, 0), 2);
  // The size is in bytes and leaves out the terminator: two units of two bytes.
  EXPECT_EQ(utf16().getZeroTerminatedSize(L"ab"), 4);
}

TEST(Encodings, BatchDecodingStopsAtTheMaximumOrTheEnd) {
  const Bytes text = {'a', 0x80, 'b', 'c'};
  int32_t codePoints[4];
  int32_t offsets[5];
  int32_t count = -1;
  // With a maximum of 0 the start offset comes back and count is still set, here from -1 to 0.
  EXPECT_EQ(utf8().decodeChars(codePoints, 0, count, text.data(), 4, 0, offsets), 0);
  EXPECT_EQ(count, 0);
  // The maximum counts characters, not bytes: 'a', the skipped 0x80 and 'b' take three bytes for
  // two characters.
  EXPECT_EQ(utf8().decodeChars(codePoints, 2, count, text.data(), 4, 0, offsets), 3);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(codePoints[1], 'b');
  EXPECT_EQ(offsets[1], 1);  // where decoding started, before the stray byte
  EXPECT_EQ(utf8().decodePrevChars(codePoints, 4, count, text.data(), 4, 4, offsets), 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(std::u32string(codePoints, codePoints + 3), U"cba");
  // Going backward, the stored offset is the start of the character: 'b' lies at 2. This differs
  // from the forward call above.
  EXPECT_EQ(offsets[1], 2);
}

// Callers have to ask canDecodeBackward() first, since the backward methods throw. Forward
// decoding works from any character start, here from 1.
TEST(Encodings, CodePageCannotDecodeBackward) {
  const Bytes text = {'a', 'b'};
  EXPECT_FALSE(codePage().canDecodeBackward());
  int32_t codePoint;
  EXPECT_THROW(codePage().decodePrevChar(codePoint, text.data(), 2, 2), CMethodNotImplementedError);
  EXPECT_THROW(codePage().getPrevCharOffset(text.data(), 2, 2), CMethodNotImplementedError);
  EXPECT_EQ(strict(codePage(), text, 1), (Decoded{'b', 2}));
  // A size of 0 means that the code point cannot be encoded, in line with the empty encoder result
  // for 0x10000 above.
  EXPECT_EQ(codePageCharSize(0x10000), 0);
  EXPECT_EQ(codePageCharSize('a'), 1);
}

// Continuation bytes (0x80 to 0xBF) cannot start a sequence and give -1, as do 0xF8 and 0xFF.
TEST(Encodings, Utf8SequenceLengthsFollowTheLeadByte) {
  const struct {
    uint8_t lead;
    int32_t length;
  } cases[] = {{0x41, 1}, {0x80, -1}, {0xBF, -1}, {0xC2, 2}, {0xE0, 3}, {0xF4, 4}, {0xF8, -1}, {0xFF, -1}};
  for (const auto& c : cases) EXPECT_EQ(utf8SequenceLength(c.lead), c.length) << int(c.lead);
}

/// A page with no-access pages on both sides, so that reading a byte outside it faults at once.
class GuardedPage {
 public:
  static constexpr size_t kPage = 4096;

  // Reserves three pages and commits only the middle one, so the pages on both sides stay
  // inaccessible. base_ keeps the start of the reservation, not of the usable page.
  GuardedPage() : base_(static_cast<uint8_t*>(::VirtualAlloc(nullptr, 3 * kPage, MEM_RESERVE, PAGE_NOACCESS))) {
    ::VirtualAlloc(base_ + kPage, kPage, MEM_COMMIT, PAGE_READWRITE);
  }
  // MEM_RELEASE requires the address that the reservation returned and a size of 0.
  ~GuardedPage() { ::VirtualFree(base_, 0, MEM_RELEASE); }
  // A copy would release the same reservation a second time.
  GuardedPage(const GuardedPage&) = delete;
  GuardedPage& operator=(const GuardedPage&) = delete;

  /// `bytes` at the start of the page, where reading before them faults, or at its end, where reading after does.
  const uint8_t* place(const std::vector<uint8_t>& bytes, bool atEnd) {
    // The bytes must fit in one page, or the subtraction wraps. Ten bytes at the end start at 4086
    // within the page, so the last one is the page's last byte. The next call may overwrite them.
    uint8_t* const at = base_ + kPage + (atEnd ? kPage - bytes.size() : 0);
    std::copy(bytes.begin(), bytes.end(), at);
    return at;
  }

 private:
  uint8_t* const base_;
};

// Malformed bytes of every kind must never read outside the text nor loop: each text lies against a page that
// faults when it is read.
TEST(Encodings, RandomBytesDecodeWithinTheirBuffer) {
  // The fixed seed gives the same texts in each run, so a failing round can be repeated.
  std::mt19937 random(20261229);
  GuardedPage page;
  const ICharEncoding* const encodings[] = {&utf8(), &utf16(), &utf32(), &latin1(), &codePage()};
  // Bytes that make decoders work hardest: lead and continuation bytes, surrogate halves, zeros.
  const uint8_t interesting[] = {0x00, 0x41, 0x80, 0xBF, 0xC0, 0xC3, 0xD8, 0xDC, 0xDF, 0xE0, 0xED, 0xF0, 0xF4, 0xFF};
  for (int round = 0; round < 800; ++round) {
    // Lengths run from 0 to 39, so empty texts and odd sizes occur as well.
    std::vector<uint8_t> bytes(random() % 40);
    for (uint8_t& b : bytes) b = random() % 2 ? interesting[random() % sizeof interesting] : random() % 256;
    const auto n = static_cast<int32_t>(bytes.size());
    // Even rounds place the text against the page after it, odd rounds against the page before it.
    const uint8_t* const data = page.place(bytes, round % 2 == 0);
    for (const ICharEncoding* encoding : encodings) {
      int32_t codePoint;
      const int32_t count = encoding->countChars(data, n, 0);
      ASSERT_GE(count, 0);
      ASSERT_LE(count, n);
      for (int32_t at = 0; at >= 0 && at < n;) {
        const int32_t after = encoding->decodeChar(codePoint, data, n, at);
        // A successful decode must move forward and stay inside the text. This also ends the loop,
        // since a refusal makes the offset negative.
        ASSERT_TRUE(after < 0 || (after > at && after <= n));
        at = after;
      }
      // Goes two past the last character index, to cover both the end offset and the refusal
      // beyond it.
      for (int32_t index = 0; index <= count + 1; ++index) ASSERT_LE(encoding->getCharOffset(data, n, index), n);
      for (int32_t offset = 0; offset <= n; ++offset) {
        ASSERT_LE(encoding->getCharSize(data, n, offset), 4);
        encoding->decodeCharStrict(codePoint, data, n, offset);
        const int32_t valid = encoding->findValidChar(data, n, offset);
        ASSERT_TRUE(valid == -1 || (valid >= offset && valid < n));
        if (encoding->canDecodeBackward()) {
          // The result must lie before the offset. At offset 0 the bound becomes 1, which leaves
          // room for 0 and for a negative refusal.
          ASSERT_LT(encoding->decodePrevChar(codePoint, data, n, offset), std::max(offset, 1));
          encoding->decodePrevCharStrict(codePoint, data, n, offset);
          ASSERT_LT(encoding->getPrevCharOffset(data, n, offset), std::max(offset, 1));
        }
      }
      // The same bytes as a string, walked, searched, edited and converted.
      const String string(CString::create("test", __LINE__, data, n, -1, false, const_cast<ICharEncoding*>(encoding),
                                          CString::kBorrow));
      ASSERT_EQ(string->getLength(), count);
      // The results of these calls are dropped: what matters is that they return without a fault
      // or an endless loop.
      toWCharString(string);
      toUTF8String(string);
      toLatin1String(string);
      IString::Position at = IString::kStartPosition;
      for (int32_t i = 0; i < count; ++i) string->nextChar(at);
      // Walks back from where the forward walk ended until the index is 0 again, unless the
      // encoding cannot go backward.
      if (string->canDecodeBackward()) {
        while (at.index > 0) string->prevChar(at);
      }
      string->indexOf(L"\xFFFD\x41");
      string->lastIndexOf(L"A");
      string->endsWith("A");
      string->lastIndexOfAnyChar(IString::Latin1CharSet{"A\x80"});
      string->replaceAll(0xC3, 0x1F600);
      string->trim(0);
      string->toUpperCase();
      string->hashCode();
      string->slice(count / 2, -1)->getLength();
    }
    // Foreign bytes into wide text, with odd sizes too.
    utf16ToWCharString(data, n);
    utf8ToWCharString(data, n);
  }
}

}  // namespace
}  // namespace zorp
