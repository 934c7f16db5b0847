#include "zorp/CCPCharEncoding.h"

#include <windows.h>

#include <array>
#include <climits>
#include <cstdlib>

#include "charEncodingBatch.h"
#include "zorp/CGlobalObjFactory.h"
#include "zorp/CObjectError.h"

namespace zorp {
namespace {

/// What each byte means alone in the ANSI code page; a lead byte of a double-byte code page means 0. The code page
/// is fixed for the life of the process, so the table is made once.
const std::array<int32_t, 256>& ansiTable() {
  static const std::array<int32_t, 256> table = [] {
    std::array<int32_t, 256> codePoints{};
    for (int byte = 1; byte < 256; ++byte) {
      const char in = static_cast<char>(byte);
      wchar_t out = 0;
      if (::MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, &in, 1, &out, 1) == 1) codePoints[byte] = out;
    }
    return codePoints;
  }();
  return table;
}

int32_t decode(int32_t& codePoint, const void* data, int32_t size, int32_t offset) {
  if (offset < 0 || offset >= size) return -1;
  codePoint = ansiTable()[encoding::bytes(data)[offset]];
  return offset + 1;
}

/// The C runtime's multibyte form of the code point in its current locale; the byte count, or 0 when it has none.
int32_t toMultibyte(int32_t codePoint, char (&out)[MB_LEN_MAX]) {
  if (static_cast<uint32_t>(codePoint) > 0xFFFF) return 0;
  const int written = std::wctomb(out, static_cast<wchar_t>(codePoint));
  return written > 0 ? written : 0;
}

[[noreturn]] void cannotDecodeBackward() { throw CMethodNotImplementedError(); }

}  // namespace

int32_t codePageCharSize(int32_t codePoint) {
  char bytes[MB_LEN_MAX];
  return toMultibyte(codePoint, bytes);
}

const P<ICharEncoding>& CCPCharEncoding::getInstance() {
  return getLastingService<ICharEncoding, &createDefault<ICharEncoding, CCPCharEncoding>>();
}

uint32_t CCPCharEncoding::getTag() const { return kCodePageTag; }
const char* CCPCharEncoding::getName() const { return "CodePage"; }
int32_t CCPCharEncoding::getMaxCharSize() const { return static_cast<int32_t>(MB_CUR_MAX); }

int32_t CCPCharEncoding::encodeChar(int32_t codePoint, void* buffer, int32_t bufferSize, int32_t offset) const {
  char bytes[MB_LEN_MAX];
  const int32_t length = toMultibyte(codePoint, bytes);
  if (length == 0 || offset < 0 || bufferSize - offset < length) return offset;
  std::memcpy(static_cast<uint8_t*>(buffer) + offset, bytes, length);
  return offset + length;
}

int32_t CCPCharEncoding::getEncodedSize(int32_t codePoint) const { return codePageCharSize(codePoint); }

int32_t CCPCharEncoding::getCharSize(const void*, int32_t size, int32_t offset) const {
  return offset >= 0 && offset < size ? 1 : -1;
}

int32_t CCPCharEncoding::countChars(const void*, int32_t size, int32_t offset) const {
  return size > offset ? size - offset : 0;
}

int32_t CCPCharEncoding::getZeroTerminatedSize(const void* data) const {
  return encoding::zeroTerminatedSize<uint8_t>(data);
}

int32_t CCPCharEncoding::getCharOffset(const void*, int32_t size, int32_t index) const {
  return index <= size ? index : -1;
}

int32_t CCPCharEncoding::findValidChar(const void*, int32_t size, int32_t offset) const {
  return offset >= 0 && offset < size ? offset : -1;
}

int32_t CCPCharEncoding::decodeCharStrict(int32_t& codePoint, const void* data, int32_t size, int32_t offset) const {
  return decode(codePoint, data, size, offset);
}

int32_t CCPCharEncoding::decodeChar(int32_t& codePoint, const void* data, int32_t size, int32_t offset) const {
  return decode(codePoint, data, size, offset);
}

bool CCPCharEncoding::canDecodeBackward() const { return false; }

int32_t CCPCharEncoding::getPrevCharOffset(const void*, int32_t, int32_t) const { cannotDecodeBackward(); }

int32_t CCPCharEncoding::decodePrevCharStrict(int32_t&, const void*, int32_t, int32_t) const { cannotDecodeBackward(); }

int32_t CCPCharEncoding::decodePrevChar(int32_t&, const void*, int32_t, int32_t) const { cannotDecodeBackward(); }

int32_t CCPCharEncoding::decodeChars(int32_t* codePoints, int32_t maxCount, int32_t& count, const void* data,
                                     int32_t size, int32_t offset, int32_t* offsets) const {
  return encoding::decodeForward(decode, codePoints, maxCount, count, data, size, offset, offsets);
}

int32_t CCPCharEncoding::decodePrevChars(int32_t*, int32_t, int32_t&, const void*, int32_t, int32_t, int32_t*) const {
  cannotDecodeBackward();
}

}  // namespace zorp
