/*
 * Reads and writes UTF-16 with the low byte first, whatever the byte order of the host. Forward
 * reading rests on charSize, which accepts a lone unit or a complete surrogate pair, and
 * decodeStrict turns that into a code point. The backward functions look for the character before
 * an offset and differ in how they treat lone surrogates. Offsets and sizes count bytes, and -1
 * reports failure when reading.
 */
#include "zorp/CUTF16CharEncoding.h"

#include "charEncodingCodec.h"
#include "zorp/CGlobalObjFactory.h"

namespace zorp {
namespace {

constexpr int32_t kUnit = 2;

bool isHigh(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLow(uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
bool isSurrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// Reads byte by byte, so the offset needs no alignment: the bytes AC 20 give 0x20AC. The caller
// checks the range.
uint32_t unitAt(const void* data, int32_t offset) {
  const uint8_t* const p = encoding::bytes(data) + offset;
  return p[0] | (p[1] << 8);
}

void putUnit(uint8_t* at, uint32_t unit) {
  at[0] = static_cast<uint8_t>(unit);
  at[1] = static_cast<uint8_t>(unit >> 8);
}

// Expects a high and a low surrogate in this order and does not check them. D83D and DE00 give
// (0x3D << 10 | 0x200) + 0x10000 = 0x1F600.
int32_t pairValue(uint32_t high, uint32_t low) {
  return static_cast<int32_t>((((high & 0x3FF) << 10) | (low & 0x3FF)) + 0x10000);
}

}  // namespace

struct encoding::UTF16Codec : VaryingWidth<UTF16Codec> {
  using Unit = uint16_t;
  static constexpr uint32_t kTag = kUTF16Tag;
  static constexpr const char* kName = "UTF-16";
  static constexpr bool kBackward = true;

  static int32_t maxCharSize() { return 2 * kUnit; }

  /// 0 for surrogate values and values above 0x10FFFF, which UTF-16 cannot hold.
  static int32_t encodedSize(int32_t codePoint) {
    // As unsigned, a negative value becomes huge and is rejected by the same test.
    const auto value = static_cast<uint32_t>(codePoint);
    if (value > 0x10FFFF || isSurrogate(value)) return 0;
    return value > 0xFFFF ? 2 * kUnit : kUnit;
  }

  static int32_t encode(int32_t codePoint, void* buffer, int32_t bufferSize, int32_t offset) {
    const int32_t length = encodedSize(codePoint);
    // An unchanged offset tells the caller that nothing was written; a pair that does not fit is
    // not written by halves.
    if (length == 0 || offset < 0 || bufferSize - offset < length) return offset;
    uint8_t* const out = static_cast<uint8_t*>(buffer) + offset;
    const auto value = static_cast<uint32_t>(codePoint);
    if (length == kUnit) {
      putUnit(out, value);
    } else {
      putUnit(out, 0xD800 | ((value - 0x10000) >> 10));
      // No subtraction is needed here, because 0x10000 has no bits among the low ten. For 0x1F600
      // the two units are D83D and DE00.
      putUnit(out + kUnit, 0xDC00 | (value & 0x3FF));
    }
    return offset + length;
  }

  /// A unit that is no surrogate, or a high surrogate followed by a low one; -1 otherwise.
  static int32_t charSize(const void* data, int32_t size, int32_t offset) {
    // Subtracting from size, not adding to offset, avoids overflow for a large offset.
    if (offset < 0 || offset > size - kUnit) return -1;
    const uint32_t unit = unitAt(data, offset);
    if (!isSurrogate(unit)) return kUnit;
    if (isHigh(unit) && offset <= size - 2 * kUnit && isLow(unitAt(data, offset + kUnit))) return 2 * kUnit;
    return -1;
  }

  // On failure codePoint keeps its old value.
  static int32_t decodeStrict(int32_t& codePoint, const void* data, int32_t size, int32_t offset) {
    const int32_t length = charSize(data, size, offset);
    if (length < 0) return -1;
    const uint32_t unit = unitAt(data, offset);
    codePoint = length == kUnit ? static_cast<int32_t>(unit) : pairValue(unit, unitAt(data, offset + kUnit));
    return offset + length;
  }

  /// A low surrogate that ends at the offset belongs to the high surrogate before it; a lone one is passed over.
  static int32_t prevCharOffset(const void* data, int32_t size, int32_t offset) {
    if (offset > size) return -1;
    for (int32_t end = offset; end >= kUnit; end -= kUnit) {
      const int32_t begin = end - kUnit;
      if (!isLow(unitAt(data, begin))) return begin;
      // For the units 0041 DE00 and offset 4 there is no high surrogate before DE00, so the loop
      // moves on and answers 0.
      if (begin >= kUnit && isHigh(unitAt(data, begin - kUnit))) return begin - kUnit;
    }
    return -1;
  }

  /// A high surrogate just before the offset is answered as its own value.
  static int32_t decodePrevStrict(int32_t& codePoint, const void* data, int32_t size, int32_t offset) {
    if (offset < kUnit || offset > size) return -1;
    const uint32_t unit = unitAt(data, offset - kUnit);
    if (!isLow(unit)) {
      codePoint = static_cast<int32_t>(unit);
      return offset - kUnit;
    }
    // A low surrogate with no room for a partner before it fails; the strict form does not search
    // further back.
    if (offset < 2 * kUnit) return -1;
    const uint32_t high = unitAt(data, offset - 2 * kUnit);
    if (!isHigh(high)) return -1;
    codePoint = pairValue(high, unit);
    return offset - 2 * kUnit;
  }

  // Steps back a unit at a time until one decodes. At the end of D83D DE00, the low unit fails on
  // its own and the next step finds the pair.
  static int32_t decodePrev(int32_t& codePoint, const void* data, int32_t size, int32_t offset) {
    if (offset > size) return -1;
    for (int32_t begin = offset - kUnit; begin >= 0; begin -= kUnit) {
      if (decodeStrict(codePoint, data, size, begin) >= 0) return begin;
    }
    return -1;
  }
};

// The codec is defined in this source, so the template's members are generated here.
template class TCharEncoding<encoding::UTF16Codec>;

const P<ICharEncoding>& CUTF16CharEncoding::getInstance() {
  return getLastingService<ICharEncoding, &createDefault<ICharEncoding, CUTF16CharEncoding>>();
}

}  // namespace zorp
