#pragma once

#include "zorp/CObject.h"
#include "zorp/ICharEncoding.h"

namespace zorp {

/// UTF-8. The decoder refuses overlong forms and values above 0x10FFFF, and accepts surrogate values.
class CUTF8CharEncoding : public CObject, public ICharEncoding {
 public:
  /// The process-wide instance.
  static const P<ICharEncoding>& getInstance();

  uint32_t getTag() const override;
  const char* getName() const override;
  int32_t getMaxCharSize() const override;
  int32_t encodeChar(int32_t codePoint, void* buffer, int32_t bufferSize, int32_t offset) const override;
  int32_t getEncodedSize(int32_t codePoint) const override;
  int32_t getCharSize(const void* data, int32_t size, int32_t offset) const override;
  int32_t countChars(const void* data, int32_t size, int32_t offset) const override;
  int32_t getZeroTerminatedSize(const void* data) const override;
  int32_t getCharOffset(const void* data, int32_t size, int32_t index) const override;
  int32_t findValidChar(const void* data, int32_t size, int32_t offset) const override;
  int32_t decodeCharStrict(int32_t& codePoint, const void* data, int32_t size, int32_t offset) const override;
  int32_t decodeChar(int32_t& codePoint, const void* data, int32_t size, int32_t offset) const override;
  bool canDecodeBackward() const override;
  int32_t getPrevCharOffset(const void* data, int32_t size, int32_t offset) const override;
  int32_t decodePrevCharStrict(int32_t& codePoint, const void* data, int32_t size, int32_t offset) const override;
  int32_t decodePrevChar(int32_t& codePoint, const void* data, int32_t size, int32_t offset) const override;
  int32_t decodeChars(int32_t* codePoints, int32_t maxCount, int32_t& count, const void* data, int32_t size,
                      int32_t offset, int32_t* offsets) const override;
  int32_t decodePrevChars(int32_t* codePoints, int32_t maxCount, int32_t& count, const void* data, int32_t size,
                          int32_t offset, int32_t* offsets) const override;
};

/// The strict UTF-8 decoder, for raw bytes: the code point at `offset` and the offset after it, or -1.
int32_t utf8DecodeChar(int32_t& codePoint, const void* data, int32_t size, int32_t offset);
/// The UTF-8 encoder: writes the code point at `offset` when it fits and gives the offset after it, else `offset`.
int32_t utf8EncodeChar(int32_t codePoint, void* buffer, int32_t bufferSize, int32_t offset);
/// The length of the sequence that a lead byte announces, -1 for a continuation byte or 0xF8 and above.
int32_t utf8SequenceLength(uint8_t leadByte);

}  // namespace zorp
