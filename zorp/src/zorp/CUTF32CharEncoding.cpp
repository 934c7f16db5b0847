#include "zorp/CUTF32CharEncoding.h"

#include <cstring>

#include "charEncodingBatch.h"
#include "zorp/CGlobalObjFactory.h"

namespace zorp {
namespace {

constexpr int32_t kUnit = 4;

int32_t unitAt(const void* data, int32_t offset) {
  int32_t value;
  std::memcpy(&value, encoding::bytes(data) + offset, kUnit);
  return value;
}

int32_t decode(int32_t& codePoint, const void* data, int32_t size, int32_t offset) {
  if (offset < 0 || offset > size - kUnit) return -1;
  codePoint = unitAt(data, offset);
  return offset + kUnit;
}

int32_t decodePrev(int32_t& codePoint, const void* data, int32_t size, int32_t offset) {
  if (offset < kUnit || offset > size) return -1;
  codePoint = unitAt(data, offset - kUnit);
  return offset - kUnit;
}

}  // namespace

const P<ICharEncoding>& CUTF32CharEncoding::getInstance() {
  return getLastingService<ICharEncoding, &createDefault<ICharEncoding, CUTF32CharEncoding>>();
}

uint32_t CUTF32CharEncoding::getTag() const { return kUTF32Tag; }
const char* CUTF32CharEncoding::getName() const { return "UTF-32"; }
int32_t CUTF32CharEncoding::getMaxCharSize() const { return kUnit; }

int32_t CUTF32CharEncoding::encodeChar(int32_t codePoint, void* buffer, int32_t bufferSize, int32_t offset) const {
  if (offset < 0 || bufferSize - offset < kUnit) return offset;
  std::memcpy(static_cast<uint8_t*>(buffer) + offset, &codePoint, kUnit);
  return offset + kUnit;
}

int32_t CUTF32CharEncoding::getEncodedSize(int32_t) const { return kUnit; }

int32_t CUTF32CharEncoding::getCharSize(const void*, int32_t size, int32_t offset) const {
  return offset >= 0 && offset <= size - kUnit ? kUnit : -1;
}

int32_t CUTF32CharEncoding::countChars(const void*, int32_t size, int32_t offset) const {
  return size > offset ? (size - offset) / kUnit : 0;
}

int32_t CUTF32CharEncoding::getZeroTerminatedSize(const void* data) const {
  return encoding::zeroTerminatedSize<uint32_t>(data);
}

int32_t CUTF32CharEncoding::getCharOffset(const void*, int32_t size, int32_t index) const {
  return index >= 0 && index <= size / kUnit ? index * kUnit : -1;
}

int32_t CUTF32CharEncoding::findValidChar(const void*, int32_t size, int32_t offset) const {
  return offset >= 0 && offset <= size - kUnit ? offset : -1;
}

int32_t CUTF32CharEncoding::decodeCharStrict(int32_t& codePoint, const void* data, int32_t size, int32_t offset) const {
  return decode(codePoint, data, size, offset);
}

int32_t CUTF32CharEncoding::decodeChar(int32_t& codePoint, const void* data, int32_t size, int32_t offset) const {
  return decode(codePoint, data, size, offset);
}

bool CUTF32CharEncoding::canDecodeBackward() const { return true; }

int32_t CUTF32CharEncoding::getPrevCharOffset(const void*, int32_t size, int32_t offset) const {
  return offset >= kUnit && offset <= size ? offset - kUnit : -1;
}

int32_t CUTF32CharEncoding::decodePrevCharStrict(int32_t& codePoint, const void* data, int32_t size,
                                                 int32_t offset) const {
  return decodePrev(codePoint, data, size, offset);
}

int32_t CUTF32CharEncoding::decodePrevChar(int32_t& codePoint, const void* data, int32_t size, int32_t offset) const {
  return decodePrev(codePoint, data, size, offset);
}

int32_t CUTF32CharEncoding::decodeChars(int32_t* codePoints, int32_t maxCount, int32_t& count, const void* data,
                                        int32_t size, int32_t offset, int32_t* offsets) const {
  return encoding::decodeForward(decode, codePoints, maxCount, count, data, size, offset, offsets);
}

int32_t CUTF32CharEncoding::decodePrevChars(int32_t* codePoints, int32_t maxCount, int32_t& count, const void* data,
                                            int32_t size, int32_t offset, int32_t* offsets) const {
  return encoding::decodeBackward(decodePrev, codePoints, maxCount, count, data, size, offset, offsets);
}

}  // namespace zorp
