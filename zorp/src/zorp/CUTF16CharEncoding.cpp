#include "zorp/CUTF16CharEncoding.h"

#include "charEncodingBatch.h"
#include "zorp/CGlobalObjFactory.h"

namespace zorp {
namespace {

constexpr int32_t kUnit = 2;

bool isHigh(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLow(uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
bool isSurrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

uint32_t unitAt(const void* data, int32_t offset) {
  const uint8_t* const p = encoding::bytes(data) + offset;
  return p[0] | (p[1] << 8);
}

int32_t pairValue(uint32_t high, uint32_t low) {
  return static_cast<int32_t>((((high & 0x3FF) << 10) | (low & 0x3FF)) + 0x10000);
}

/// The size of the valid character at `offset`, or -1.
int32_t charSize(const void* data, int32_t size, int32_t offset) {
  if (offset < 0 || offset > size - kUnit) return -1;
  const uint32_t unit = unitAt(data, offset);
  if (!isSurrogate(unit)) return kUnit;
  if (isHigh(unit) && offset <= size - 2 * kUnit && isLow(unitAt(data, offset + kUnit))) return 2 * kUnit;
  return -1;
}

int32_t decodeStrict(int32_t& codePoint, const void* data, int32_t size, int32_t offset) {
  const int32_t length = charSize(data, size, offset);
  if (length < 0) return -1;
  const uint32_t unit = unitAt(data, offset);
  codePoint = length == kUnit ? static_cast<int32_t>(unit) : pairValue(unit, unitAt(data, offset + kUnit));
  return offset + length;
}

int32_t findValid(const void* data, int32_t size, int32_t offset) {
  if (offset < 0) return -1;
  for (; offset <= size - kUnit; offset += kUnit) {
    if (charSize(data, size, offset) > 0) return offset;
  }
  return -1;
}

int32_t decode(int32_t& codePoint, const void* data, int32_t size, int32_t offset) {
  if (offset < 0) return -1;
  for (; offset <= size - kUnit; offset += kUnit) {
    const int32_t after = decodeStrict(codePoint, data, size, offset);
    if (after >= 0) return after;
  }
  return -1;
}

int32_t decodePrev(int32_t& codePoint, const void* data, int32_t size, int32_t offset) {
  if (offset > size) return -1;
  for (int32_t begin = offset - kUnit; begin >= 0; begin -= kUnit) {
    if (charSize(data, size, begin) > 0) {
      decodeStrict(codePoint, data, size, begin);
      return begin;
    }
  }
  return -1;
}

}  // namespace

const P<ICharEncoding>& CUTF16CharEncoding::getInstance() {
  return getLastingService<ICharEncoding, &createDefault<ICharEncoding, CUTF16CharEncoding>>();
}

uint32_t CUTF16CharEncoding::getTag() const { return kUTF16Tag; }
const char* CUTF16CharEncoding::getName() const { return "UTF-16"; }
int32_t CUTF16CharEncoding::getMaxCharSize() const { return 2 * kUnit; }

int32_t CUTF16CharEncoding::encodeChar(int32_t codePoint, void* buffer, int32_t bufferSize, int32_t offset) const {
  const int32_t length = getEncodedSize(codePoint);
  if (length == 0 || offset < 0 || bufferSize - offset < length) return offset;
  uint8_t* const out = static_cast<uint8_t*>(buffer) + offset;
  const auto put = [](uint8_t* at, uint32_t unit) {
    at[0] = static_cast<uint8_t>(unit);
    at[1] = static_cast<uint8_t>(unit >> 8);
  };
  const auto value = static_cast<uint32_t>(codePoint);
  if (length == kUnit) {
    put(out, value);
  } else {
    put(out, 0xD800 | ((value - 0x10000) >> 10));
    put(out + kUnit, 0xDC00 | (value & 0x3FF));
  }
  return offset + length;
}

int32_t CUTF16CharEncoding::getEncodedSize(int32_t codePoint) const {
  const auto value = static_cast<uint32_t>(codePoint);
  if (value > 0x10FFFF || isSurrogate(value)) return 0;
  return value > 0xFFFF ? 2 * kUnit : kUnit;
}

int32_t CUTF16CharEncoding::getCharSize(const void* data, int32_t size, int32_t offset) const {
  return charSize(data, size, offset);
}

int32_t CUTF16CharEncoding::countChars(const void* data, int32_t size, int32_t offset) const {
  return encoding::countVarying(charSize, findValid, data, size, offset);
}

int32_t CUTF16CharEncoding::getZeroTerminatedSize(const void* data) const {
  return encoding::zeroTerminatedSize<uint16_t>(data);
}

int32_t CUTF16CharEncoding::getCharOffset(const void* data, int32_t size, int32_t index) const {
  int32_t offset = 0;
  for (int32_t i = 0; i < index; ++i) {
    offset = findValid(data, size, offset);
    if (offset < 0) return -1;
    offset += charSize(data, size, offset);
  }
  return offset;
}

int32_t CUTF16CharEncoding::findValidChar(const void* data, int32_t size, int32_t offset) const {
  return findValid(data, size, offset);
}

int32_t CUTF16CharEncoding::decodeCharStrict(int32_t& codePoint, const void* data, int32_t size, int32_t offset) const {
  return decodeStrict(codePoint, data, size, offset);
}

int32_t CUTF16CharEncoding::decodeChar(int32_t& codePoint, const void* data, int32_t size, int32_t offset) const {
  return decode(codePoint, data, size, offset);
}

bool CUTF16CharEncoding::canDecodeBackward() const { return true; }

int32_t CUTF16CharEncoding::getPrevCharOffset(const void* data, int32_t size, int32_t offset) const {
  if (offset > size) return -1;
  for (int32_t end = offset; end >= kUnit; end -= kUnit) {
    const int32_t begin = end - kUnit;
    if (!isLow(unitAt(data, begin))) return begin;
    if (begin >= kUnit && isHigh(unitAt(data, begin - kUnit))) return begin - kUnit;
  }
  return -1;
}

int32_t CUTF16CharEncoding::decodePrevCharStrict(int32_t& codePoint, const void* data, int32_t size,
                                                 int32_t offset) const {
  if (offset < kUnit || offset > size) return -1;
  const uint32_t unit = unitAt(data, offset - kUnit);
  if (!isLow(unit)) {
    codePoint = static_cast<int32_t>(unit);
    return offset - kUnit;
  }
  if (offset < 2 * kUnit) return -1;
  const uint32_t high = unitAt(data, offset - 2 * kUnit);
  if (!isHigh(high)) return -1;
  codePoint = pairValue(high, unit);
  return offset - 2 * kUnit;
}

int32_t CUTF16CharEncoding::decodePrevChar(int32_t& codePoint, const void* data, int32_t size, int32_t offset) const {
  return decodePrev(codePoint, data, size, offset);
}

int32_t CUTF16CharEncoding::decodeChars(int32_t* codePoints, int32_t maxCount, int32_t& count, const void* data,
                                        int32_t size, int32_t offset, int32_t* offsets) const {
  return encoding::decodeForward(decode, codePoints, maxCount, count, data, size, offset, offsets);
}

int32_t CUTF16CharEncoding::decodePrevChars(int32_t* codePoints, int32_t maxCount, int32_t& count, const void* data,
                                            int32_t size, int32_t offset, int32_t* offsets) const {
  return encoding::decodeBackward(decodePrev, codePoints, maxCount, count, data, size, offset, offsets);
}

}  // namespace zorp
