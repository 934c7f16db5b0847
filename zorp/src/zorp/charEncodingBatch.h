#pragma once

#include <cstdint>
#include <cstring>

// What the five encodings share: the batch decoders and the plain accessors of fixed-width text.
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

/// Counting for encodings whose characters have varying sizes: invalid bytes are skipped and not counted.
template <class CharSize, class FindValid>
int32_t countVarying(CharSize charSize, FindValid findValid, const void* data, int32_t size, int32_t offset) {
  int32_t count = 0;
  while (offset < size) {
    int32_t length = charSize(data, size, offset);
    if (length < 0) {
      offset = findValid(data, size, offset);
      if (offset < 0) break;
      length = charSize(data, size, offset);
    }
    ++count;
    offset += length;
  }
  return count;
}

}  // namespace zorp::encoding
