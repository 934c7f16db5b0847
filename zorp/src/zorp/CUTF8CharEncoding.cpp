#include "zorp/CUTF8CharEncoding.h"

#include "charEncodingCodec.h"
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

}  // namespace

struct encoding::UTF8Codec : VaryingWidth<UTF8Codec> {
  using Unit = uint8_t;
  static constexpr uint32_t kTag = kUTF8Tag;
  static constexpr const char* kName = "UTF-8";
  static constexpr bool kBackward = true;

  static int32_t maxCharSize() { return kMaxSequence; }

  /// 0 above 0x10FFFF; surrogate values take three bytes like any other.
  static int32_t encodedSize(int32_t codePoint) {
    const auto value = static_cast<uint32_t>(codePoint);
    if (value < 0x80) return 1;
    if (value < 0x800) return 2;
    if (value <= 0xFFFF) return 3;
    return value <= kMaxCodePoint ? 4 : 0;
  }

  static int32_t encode(int32_t codePoint, void* buffer, int32_t bufferSize, int32_t offset) {
    const int32_t length = encodedSize(codePoint);
    if (length == 0 || offset < 0 || bufferSize - offset < length) return offset;
    const auto value = static_cast<uint32_t>(codePoint);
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

  static int32_t decodeStrict(int32_t& codePoint, const void* data, int32_t size, int32_t offset) {
    if (offset < 0 || offset >= size) return -1;
    const uint8_t* const p = bytes(data) + offset;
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

  static int32_t charSize(const void* data, int32_t size, int32_t offset) {
    int32_t ignored;
    const int32_t after = decodeStrict(ignored, data, size, offset);
    return after < 0 ? -1 : after - offset;
  }

  /// The first ASCII byte before the offset, or lead byte of a sequence that ends at or before it.
  static int32_t prevCharOffset(const void* data, int32_t size, int32_t offset) {
    if (offset > size) return -1;
    const uint8_t* const p = bytes(data);
    for (int32_t begin = offset - 1; begin >= 0; --begin) {
      if (isAscii(p[begin])) return begin;
      if (!isContinuation(p[begin]) && charSize(data, offset, begin) > 0) return begin;
    }
    return -1;
  }

  /// An ASCII byte ends the search; a lead byte must start a sequence that ends exactly at the offset.
  static int32_t decodePrevStrict(int32_t& codePoint, const void* data, int32_t size, int32_t offset) {
    if (offset > size) return -1;
    const uint8_t* const p = bytes(data);
    for (int32_t begin = offset - 1; begin >= 0 && offset - begin <= kMaxSequence; --begin) {
      if (isContinuation(p[begin])) continue;
      if (isAscii(p[begin])) {
        codePoint = p[begin];
        return begin;
      }
      int32_t value = 0;
      if (decodeStrict(value, data, offset, begin) != offset) return -1;
      codePoint = value;
      return begin;
    }
    return -1;
  }

  /// Stray continuation bytes, and bytes after a sequence that ends before the offset, are passed over.
  static int32_t decodePrev(int32_t& codePoint, const void* data, int32_t size, int32_t offset) {
    if (offset > size) return -1;
    const uint8_t* const p = bytes(data);
    for (int32_t begin = offset - 1; begin >= 0; --begin) {
      if (isContinuation(p[begin])) continue;
      int32_t value = 0;
      if (decodeStrict(value, data, offset, begin) >= 0) {
        codePoint = value;
        return begin;
      }
    }
    return -1;
  }
};

template class TCharEncoding<encoding::UTF8Codec>;

int32_t utf8SequenceLength(uint8_t leadByte) {
  if (leadByte < 0x80) return 1;
  if (leadByte < 0xC0) return -1;
  if (leadByte < 0xE0) return 2;
  if (leadByte < 0xF0) return 3;
  if (leadByte < 0xF8) return 4;
  return -1;
}

int32_t utf8DecodeChar(int32_t& codePoint, const void* data, int32_t size, int32_t offset) {
  return encoding::UTF8Codec::decodeStrict(codePoint, data, size, offset);
}

int32_t utf8EncodeChar(int32_t codePoint, void* buffer, int32_t bufferSize, int32_t offset) {
  return encoding::UTF8Codec::encode(codePoint, buffer, bufferSize, offset);
}

const P<ICharEncoding>& CUTF8CharEncoding::getInstance() {
  return getLastingService<ICharEncoding, &createDefault<ICharEncoding, CUTF8CharEncoding>>();
}

}  // namespace zorp
