#pragma once

// What the five encodings share: the operations of TCharEncoding over a codec, the batch decoders, and the rules of
// fixed-width and of varying-width text. An encoding's source file defines its codec, includes this file and
// instantiates TCharEncoding for it.
//
// A codec gives: kTag, kName, kBackward, the code unit type Unit, maxCharSize(), encode(), encodedSize(),
// charSize(), countChars(), charOffset(), findValid(), decodeStrict(), decode() and, when kBackward is true,
// prevCharOffset(), decodePrevStrict() and decodePrev(), each with the arguments of the ICharEncoding operation.

#include <cstdint>
#include <cstring>

#include "zorp/CObjectError.h"
#include "zorp/TCharEncoding.h"

namespace zorp::encoding {

inline const uint8_t* bytes(const void* data) { return static_cast<const uint8_t*>(data); }

/// Up to `maxCount` calls of `decode`, forward from `offset`; `offsets` gets where each one started.
template <class Decode>
int32_t decodeForward(Decode decode, int32_t* codePoints, int32_t maxCount, int32_t& count, const void* data,
                      int32_t size, int32_t offset, int32_t* offsets) {
  count = 0;
  for (int32_t i = 0; i < maxCount; ++i) {
    if (offsets) offsets[i] = offset;
    const int32_t after = decode(codePoints[i], data, size, offset);
    if (after < 0) break;
    count = i + 1;
    offset = after;
  }
  return offset;
}

/// Up to `maxCount` calls of `decodePrev`, backward from `offset`; `offsets` gets where each character begins.
template <class DecodePrev>
int32_t decodeBackward(DecodePrev decodePrev, int32_t* codePoints, int32_t maxCount, int32_t& count, const void* data,
                       int32_t size, int32_t offset, int32_t* offsets) {
  count = 0;
  for (int32_t i = 0; i < maxCount; ++i) {
    const int32_t begin = decodePrev(codePoints[i], data, size, offset);
    if (begin < 0) break;
    if (offsets) offsets[i] = begin;
    count = i + 1;
    offset = begin;
  }
  return offset;
}

/// The bytes before the first zero unit of `Unit`.
template <class Unit>
int32_t zeroTerminatedSize(const void* data) {
  const uint8_t* const start = bytes(data);
  const uint8_t* unit = start;
  for (;;) {
    Unit value;
    std::memcpy(&value, unit, sizeof value);
    if (value == 0) break;
    unit += sizeof value;
  }
  return static_cast<int32_t>(unit - start);
}

/// Text in which every unit of `kWidth` bytes is one character. `Codec::valueAt` reads the code point of a unit.
template <class Codec, int32_t kWidth>
struct FixedWidth {
  using Unit = uint8_t;

  static int32_t maxCharSize() { return kWidth; }
  static int32_t charSize(const void*, int32_t size, int32_t offset) {
    return offset >= 0 && offset <= size - kWidth ? kWidth : -1;
  }
  static int32_t countChars(const void*, int32_t size, int32_t offset) {
    return size > offset ? (size - offset) / kWidth : 0;
  }
  static int32_t charOffset(const void*, int32_t size, int32_t index) {
    return index >= 0 && index <= size / kWidth ? index * kWidth : -1;
  }
  static int32_t findValid(const void*, int32_t size, int32_t offset) {
    return offset >= 0 && offset <= size - kWidth ? offset : -1;
  }
  static int32_t decode(int32_t& codePoint, const void* data, int32_t size, int32_t offset) {
    if (offset < 0 || offset > size - kWidth) return -1;
    codePoint = Codec::valueAt(bytes(data) + offset);
    return offset + kWidth;
  }
  static int32_t decodeStrict(int32_t& codePoint, const void* data, int32_t size, int32_t offset) {
    return decode(codePoint, data, size, offset);
  }
  static int32_t prevCharOffset(const void*, int32_t size, int32_t offset) {
    return offset >= kWidth && offset <= size ? offset - kWidth : -1;
  }
  static int32_t decodePrev(int32_t& codePoint, const void* data, int32_t size, int32_t offset) {
    if (offset < kWidth || offset > size) return -1;
    codePoint = Codec::valueAt(bytes(data) + offset - kWidth);
    return offset - kWidth;
  }
  static int32_t decodePrevStrict(int32_t& codePoint, const void* data, int32_t size, int32_t offset) {
    return decodePrev(codePoint, data, size, offset);
  }
};

/// Text whose characters take varying numbers of bytes, built on the codec's charSize() and decodeStrict(). A
/// character starts on a whole code unit.
template <class Codec>
struct VaryingWidth {
  /// The first offset from `offset` on, a code unit at a time, where a valid character starts; the given offset is
  /// always tried.
  static int32_t findValid(const void* data, int32_t size, int32_t offset) {
    constexpr auto kStep = static_cast<int32_t>(sizeof(typename Codec::Unit));
    if (offset < 0) return -1;
    for (; offset <= size - kStep; offset += kStep) {
      if (Codec::charSize(data, size, offset) > 0) return offset;
    }
    return -1;
  }
  /// The first valid character from `offset` on; the units before it are passed over.
  static int32_t decode(int32_t& codePoint, const void* data, int32_t size, int32_t offset) {
    constexpr auto kStep = static_cast<int32_t>(sizeof(typename Codec::Unit));
    if (offset < 0) return -1;
    for (; offset <= size - kStep; offset += kStep) {
      const int32_t after = Codec::decodeStrict(codePoint, data, size, offset);
      if (after >= 0) return after;
    }
    return -1;
  }
  /// Invalid bytes are skipped and not counted.
  static int32_t countChars(const void* data, int32_t size, int32_t offset) {
    int32_t count = 0;
    while (offset < size) {
      int32_t length = Codec::charSize(data, size, offset);
      if (length < 0) {
        offset = findValid(data, size, offset);
        if (offset < 0) break;
        length = Codec::charSize(data, size, offset);
      }
      ++count;
      offset += length;
    }
    return count;
  }
  /// Walks `index` valid characters from the start, passing over invalid bytes before each.
  static int32_t charOffset(const void* data, int32_t size, int32_t index) {
    int32_t offset = 0;
    for (int32_t i = 0; i < index; ++i) {
      offset = findValid(data, size, offset);
      if (offset < 0) return -1;
      offset += Codec::charSize(data, size, offset);
    }
    return offset;
  }
};

[[noreturn]] inline void cannotDecodeBackward() { throw CMethodNotImplementedError(); }

}  // namespace zorp::encoding

namespace zorp {

template <class Codec>
uint32_t TCharEncoding<Codec>::getTag() const {
  return Codec::kTag;
}
template <class Codec>
const char* TCharEncoding<Codec>::getName() const {
  return Codec::kName;
}
template <class Codec>
int32_t TCharEncoding<Codec>::getMaxCharSize() const {
  return Codec::maxCharSize();
}
template <class Codec>
int32_t TCharEncoding<Codec>::encodeChar(int32_t codePoint, void* buffer, int32_t bufferSize, int32_t offset) const {
  return Codec::encode(codePoint, buffer, bufferSize, offset);
}
template <class Codec>
int32_t TCharEncoding<Codec>::getEncodedSize(int32_t codePoint) const {
  return Codec::encodedSize(codePoint);
}
template <class Codec>
int32_t TCharEncoding<Codec>::getCharSize(const void* data, int32_t size, int32_t offset) const {
  return Codec::charSize(data, size, offset);
}
template <class Codec>
int32_t TCharEncoding<Codec>::countChars(const void* data, int32_t size, int32_t offset) const {
  return Codec::countChars(data, size, offset);
}
template <class Codec>
int32_t TCharEncoding<Codec>::getZeroTerminatedSize(const void* data) const {
  return encoding::zeroTerminatedSize<typename Codec::Unit>(data);
}
template <class Codec>
int32_t TCharEncoding<Codec>::getCharOffset(const void* data, int32_t size, int32_t index) const {
  return Codec::charOffset(data, size, index);
}
template <class Codec>
int32_t TCharEncoding<Codec>::findValidChar(const void* data, int32_t size, int32_t offset) const {
  return Codec::findValid(data, size, offset);
}
template <class Codec>
int32_t TCharEncoding<Codec>::decodeCharStrict(int32_t& codePoint, const void* data, int32_t size,
                                               int32_t offset) const {
  return Codec::decodeStrict(codePoint, data, size, offset);
}
template <class Codec>
int32_t TCharEncoding<Codec>::decodeChar(int32_t& codePoint, const void* data, int32_t size, int32_t offset) const {
  return Codec::decode(codePoint, data, size, offset);
}
template <class Codec>
bool TCharEncoding<Codec>::canDecodeBackward() const {
  return Codec::kBackward;
}
template <class Codec>
int32_t TCharEncoding<Codec>::getPrevCharOffset(const void* data, int32_t size, int32_t offset) const {
  if constexpr (Codec::kBackward) {
    return Codec::prevCharOffset(data, size, offset);
  } else {
    encoding::cannotDecodeBackward();
  }
}
template <class Codec>
int32_t TCharEncoding<Codec>::decodePrevCharStrict(int32_t& codePoint, const void* data, int32_t size,
                                                   int32_t offset) const {
  if constexpr (Codec::kBackward) {
    return Codec::decodePrevStrict(codePoint, data, size, offset);
  } else {
    encoding::cannotDecodeBackward();
  }
}
template <class Codec>
int32_t TCharEncoding<Codec>::decodePrevChar(int32_t& codePoint, const void* data, int32_t size, int32_t offset) const {
  if constexpr (Codec::kBackward) {
    return Codec::decodePrev(codePoint, data, size, offset);
  } else {
    encoding::cannotDecodeBackward();
  }
}
template <class Codec>
int32_t TCharEncoding<Codec>::decodeChars(int32_t* codePoints, int32_t maxCount, int32_t& count, const void* data,
                                          int32_t size, int32_t offset, int32_t* offsets) const {
  return encoding::decodeForward(Codec::decode, codePoints, maxCount, count, data, size, offset, offsets);
}
template <class Codec>
int32_t TCharEncoding<Codec>::decodePrevChars(int32_t* codePoints, int32_t maxCount, int32_t& count, const void* data,
                                              int32_t size, int32_t offset, int32_t* offsets) const {
  if constexpr (Codec::kBackward) {
    return encoding::decodeBackward(Codec::decodePrev, codePoints, maxCount, count, data, size, offset, offsets);
  } else {
    encoding::cannotDecodeBackward();
  }
}

}  // namespace zorp
