#pragma once

#include "zorp/TCharEncoding.h"

namespace zorp {

namespace encoding {
struct UTF8Codec;
}

/// UTF-8. The decoder refuses overlong forms and values above 0x10FFFF, and accepts surrogate values.
class CUTF8CharEncoding final : public TCharEncoding<encoding::UTF8Codec> {
 public:
  /// The process-wide instance.
  static const P<ICharEncoding>& getInstance();
};

/// The strict UTF-8 decoder, for raw bytes: the code point at `offset` and the offset after it, or -1.
int32_t utf8DecodeChar(int32_t& codePoint, const void* data, int32_t size, int32_t offset);
/// The UTF-8 encoder: writes the code point at `offset` when it fits and gives the offset after it, else `offset`.
int32_t utf8EncodeChar(int32_t codePoint, void* buffer, int32_t bufferSize, int32_t offset);
/// The length of the sequence that a lead byte announces, -1 for a continuation byte or 0xF8 and above.
int32_t utf8SequenceLength(uint8_t leadByte);

}  // namespace zorp
