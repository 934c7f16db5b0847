#pragma once

#include "zorp/CObject.h"
#include "zorp/ICharEncoding.h"

namespace zorp {

/// The one implementation of ICharEncoding, bound to a codec: a record of static functions that reads and writes
/// one byte format. Each of the five encodings is this template over its own codec, which its source file defines;
/// the operations are instantiated there, so callers reach them only through ICharEncoding.
template <class Codec>
class TCharEncoding : public CObject, public ICharEncoding {
 public:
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

}  // namespace zorp
