#include "zorp/CUTF8CharEncoding.h"

#include "charEncodingBatch.h"
#include "zorp/CGlobalObjFactory.h"

namespace zorp {
namespace {

constexpr int32_t kMaxSequence = 4;
constexpr uint32_t kMaxCodePoint = 0x10FFFF;

bool isContinuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }
bool isAscii(uint8_t byte) { return byte < 0x80; }

/// The smallest code point that needs a sequence of each length; anything below it is an overlong form, which
/// would let a "/" or a NUL slip past a check on the bytes.
constexpr uint32_t kSmallest[kMaxSequence + 1] = {0, 0, 0x80, 0x800, 0x10000};

int32_t decodeStrict(int32_t& codePoint, const void* data, int32_t size, int32_t offset) {
  if (offset < 0 || offset >= size) return -1;
  const uint8_t* const p = encoding::bytes(data) + offset;
  const int32_t length = utf8SequenceLength(p[0]);
  if (length == 1) {
    codePoint = p[0];
    return offset + 1;
  }
  if (length < 0 || size - offset < length) return -1;
  uint32_t value = p[0] & (0x7F >> length);
  for (int32_t i = 1; i < length; ++i) {
    if (!isContinuation(p[i])) return -1;
    value = (value << 6) | (p[i] & 0x3F);
  }
  if (value < kSmallest[length] || value > kMaxCodePoint) return -1;
  codePoint = static_cast<int32_t>(value);
  return offset + length;
}

int32_t findValid(const void* data, int32_t size, int32_t offset) {
  if (offset < 0) return -1;
  int32_t ignored;
  for (; offset < size; ++offset) {
    if (decodeStrict(ignored, data, size, offset) >= 0) return offset;
  }
  return -1;
}

int32_t charSize(const void* data, int32_t size, int32_t offset) {
  int32_t ignored;
  const int32_t after = decodeStrict(ignored, data, size, offset);
  return after < 0 ? -1 : after - offset;
}

int32_t decode(int32_t& codePoint, const void* data, int32_t size, int32_t offset) {
  if (offset < 0) return -1;
  for (; offset < size; ++offset) {
    const int32_t after = decodeStrict(codePoint, data, size, offset);
    if (after >= 0) return after;
  }
  return -1;
}

int32_t decodePrev(int32_t& codePoint, const void* data, int32_t size, int32_t offset) {
  if (offset > size) return -1;
  const uint8_t* const p = encoding::bytes(data);
  for (int32_t begin = offset - 1; begin >= 0; --begin) {
    const uint8_t byte = p[begin];
    if (isAscii(byte)) {
      codePoint = byte;
      return begin;
    }
    if (isContinuation(byte)) continue;
    int32_t value;
    const int32_t after = decodeStrict(value, data, offset, begin);
    if (after >= 0) {
      codePoint = value;
      return begin;
    }
  }
  return -1;
}

}  // namespace

int32_t utf8SequenceLength(uint8_t leadByte) {
  if (leadByte < 0x80) return 1;
  if (leadByte < 0xC0) return -1;
  if (leadByte < 0xE0) return 2;
  if (leadByte < 0xF0) return 3;
  if (leadByte < 0xF8) return 4;
  return -1;
}

int32_t utf8DecodeChar(int32_t& codePoint, const void* data, int32_t size, int32_t offset) {
  return decodeStrict(codePoint, data, size, offset);
}

int32_t utf8EncodeChar(int32_t codePoint, void* buffer, int32_t bufferSize, int32_t offset) {
  const auto value = static_cast<uint32_t>(codePoint);
  int32_t length;
  if (value < 0x80) {
    length = 1;
  } else if (value < 0x800) {
    length = 2;
  } else if (value <= 0xFFFF) {
    length = 3;
  } else if (value <= kMaxCodePoint) {
    length = 4;
  } else {
    return offset;
  }
  if (offset < 0 || bufferSize - offset < length) return offset;
  uint8_t* const out = static_cast<uint8_t*>(buffer) + offset;
  if (length == 1) {
    out[0] = static_cast<uint8_t>(value);
    return offset + 1;
  }
  static constexpr uint8_t kLeadMarks[kMaxSequence + 1] = {0, 0, 0xC0, 0xE0, 0xF0};
  for (int32_t i = length - 1; i > 0; --i)
    out[i] = static_cast<uint8_t>(0x80 | ((value >> (6 * (length - 1 - i))) & 0x3F));
  out[0] = static_cast<uint8_t>(kLeadMarks[length] | (value >> (6 * (length - 1))));
  return offset + length;
}

const P<ICharEncoding>& CUTF8CharEncoding::getInstance() {
  return getLastingService<ICharEncoding, &createDefault<ICharEncoding, CUTF8CharEncoding>>();
}

uint32_t CUTF8CharEncoding::getTag() const { return kUTF8Tag; }
const char* CUTF8CharEncoding::getName() const { return "UTF-8"; }
int32_t CUTF8CharEncoding::getMaxCharSize() const { return kMaxSequence; }

int32_t CUTF8CharEncoding::encodeChar(int32_t codePoint, void* buffer, int32_t bufferSize, int32_t offset) const {
  return utf8EncodeChar(codePoint, buffer, bufferSize, offset);
}

int32_t CUTF8CharEncoding::getEncodedSize(int32_t codePoint) const {
  const auto value = static_cast<uint32_t>(codePoint);
  if (value < 0x80) return 1;
  if (value < 0x800) return 2;
  if (value <= 0xFFFF) return 3;
  return value <= kMaxCodePoint ? 4 : 0;
}

int32_t CUTF8CharEncoding::getCharSize(const void* data, int32_t size, int32_t offset) const {
  return charSize(data, size, offset);
}

int32_t CUTF8CharEncoding::countChars(const void* data, int32_t size, int32_t offset) const {
  return encoding::countVarying(charSize, findValid, data, size, offset);
}

int32_t CUTF8CharEncoding::getZeroTerminatedSize(const void* data) const {
  return encoding::zeroTerminatedSize<uint8_t>(data);
}

int32_t CUTF8CharEncoding::getCharOffset(const void* data, int32_t size, int32_t index) const {
  int32_t offset = 0;
  for (int32_t i = 0; i < index; ++i) {
    offset = findValid(data, size, offset);
    if (offset < 0) return -1;
    offset += charSize(data, size, offset);
  }
  return offset;
}

int32_t CUTF8CharEncoding::findValidChar(const void* data, int32_t size, int32_t offset) const {
  return findValid(data, size, offset);
}

int32_t CUTF8CharEncoding::decodeCharStrict(int32_t& codePoint, const void* data, int32_t size, int32_t offset) const {
  return decodeStrict(codePoint, data, size, offset);
}

int32_t CUTF8CharEncoding::decodeChar(int32_t& codePoint, const void* data, int32_t size, int32_t offset) const {
  return decode(codePoint, data, size, offset);
}

bool CUTF8CharEncoding::canDecodeBackward() const { return true; }

int32_t CUTF8CharEncoding::getPrevCharOffset(const void* data, int32_t size, int32_t offset) const {
  if (offset > size) return -1;
  const uint8_t* const p = encoding::bytes(data);
  int32_t ignored;
  for (int32_t begin = offset - 1; begin >= 0; --begin) {
    if (isAscii(p[begin])) return begin;
    if (!isContinuation(p[begin]) && decodeStrict(ignored, data, offset, begin) >= 0) return begin;
  }
  return -1;
}

int32_t CUTF8CharEncoding::decodePrevCharStrict(int32_t& codePoint, const void* data, int32_t size,
                                                int32_t offset) const {
  if (offset > size) return -1;
  const uint8_t* const p = encoding::bytes(data);
  for (int32_t begin = offset - 1; begin >= 0 && offset - begin <= kMaxSequence; --begin) {
    if (isContinuation(p[begin])) continue;
    if (isAscii(p[begin])) {
      codePoint = p[begin];
      return begin;
    }
    int32_t value;
    if (decodeStrict(value, data, offset, begin) != offset) return -1;
    codePoint = value;
    return begin;
  }
  return -1;
}

int32_t CUTF8CharEncoding::decodePrevChar(int32_t& codePoint, const void* data, int32_t size, int32_t offset) const {
  return decodePrev(codePoint, data, size, offset);
}

int32_t CUTF8CharEncoding::decodeChars(int32_t* codePoints, int32_t maxCount, int32_t& count, const void* data,
                                       int32_t size, int32_t offset, int32_t* offsets) const {
  return encoding::decodeForward(decode, codePoints, maxCount, count, data, size, offset, offsets);
}

int32_t CUTF8CharEncoding::decodePrevChars(int32_t* codePoints, int32_t maxCount, int32_t& count, const void* data,
                                           int32_t size, int32_t offset, int32_t* offsets) const {
  return encoding::decodeBackward(decodePrev, codePoints, maxCount, count, data, size, offset, offsets);
}

}  // namespace zorp
