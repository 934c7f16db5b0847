#include "zorp/CLatin1CharEncoding.h"

#include "charEncodingBatch.h"
#include "zorp/CGlobalObjFactory.h"

namespace zorp {
namespace {

constexpr uint8_t kReplacement = '?';

int32_t decode(int32_t& codePoint, const void* data, int32_t size, int32_t offset) {
  if (offset < 0 || offset >= size) return -1;
  codePoint = encoding::bytes(data)[offset];
  return offset + 1;
}

int32_t decodePrev(int32_t& codePoint, const void* data, int32_t size, int32_t offset) {
  if (offset <= 0 || offset > size) return -1;
  codePoint = encoding::bytes(data)[offset - 1];
  return offset - 1;
}

}  // namespace

const P<ICharEncoding>& CLatin1CharEncoding::getInstance() {
  return getLastingService<ICharEncoding, &createDefault<ICharEncoding, CLatin1CharEncoding>>();
}

uint32_t CLatin1CharEncoding::getTag() const { return kLatin1Tag; }
const char* CLatin1CharEncoding::getName() const { return "Latin-1"; }
int32_t CLatin1CharEncoding::getMaxCharSize() const { return 1; }

int32_t CLatin1CharEncoding::encodeChar(int32_t codePoint, void* buffer, int32_t bufferSize, int32_t offset) const {
  if (offset < 0 || bufferSize - offset < 1) return offset;
  static_cast<uint8_t*>(buffer)[offset] =
      static_cast<uint32_t>(codePoint) <= 0xFF ? static_cast<uint8_t>(codePoint) : kReplacement;
  return offset + 1;
}

int32_t CLatin1CharEncoding::getEncodedSize(int32_t) const { return 1; }

int32_t CLatin1CharEncoding::getCharSize(const void*, int32_t size, int32_t offset) const {
  return offset >= 0 && offset < size ? 1 : -1;
}

int32_t CLatin1CharEncoding::countChars(const void*, int32_t size, int32_t offset) const {
  return size > offset ? size - offset : 0;
}

int32_t CLatin1CharEncoding::getZeroTerminatedSize(const void* data) const {
  return encoding::zeroTerminatedSize<uint8_t>(data);
}

int32_t CLatin1CharEncoding::getCharOffset(const void*, int32_t size, int32_t index) const {
  return index <= size ? index : -1;
}

int32_t CLatin1CharEncoding::findValidChar(const void*, int32_t size, int32_t offset) const {
  return offset >= 0 && offset < size ? offset : -1;
}

int32_t CLatin1CharEncoding::decodeCharStrict(int32_t& codePoint, const void* data, int32_t size,
                                              int32_t offset) const {
  return decode(codePoint, data, size, offset);
}

int32_t CLatin1CharEncoding::decodeChar(int32_t& codePoint, const void* data, int32_t size, int32_t offset) const {
  return decode(codePoint, data, size, offset);
}

bool CLatin1CharEncoding::canDecodeBackward() const { return true; }

int32_t CLatin1CharEncoding::getPrevCharOffset(const void*, int32_t size, int32_t offset) const {
  return offset > 0 && offset <= size ? offset - 1 : -1;
}

int32_t CLatin1CharEncoding::decodePrevCharStrict(int32_t& codePoint, const void* data, int32_t size,
                                                  int32_t offset) const {
  return decodePrev(codePoint, data, size, offset);
}

int32_t CLatin1CharEncoding::decodePrevChar(int32_t& codePoint, const void* data, int32_t size, int32_t offset) const {
  return decodePrev(codePoint, data, size, offset);
}

int32_t CLatin1CharEncoding::decodeChars(int32_t* codePoints, int32_t maxCount, int32_t& count, const void* data,
                                         int32_t size, int32_t offset, int32_t* offsets) const {
  return encoding::decodeForward(decode, codePoints, maxCount, count, data, size, offset, offsets);
}

int32_t CLatin1CharEncoding::decodePrevChars(int32_t* codePoints, int32_t maxCount, int32_t& count, const void* data,
                                             int32_t size, int32_t offset, int32_t* offsets) const {
  return encoding::decodeBackward(decodePrev, codePoints, maxCount, count, data, size, offset, offsets);
}

}  // namespace zorp
