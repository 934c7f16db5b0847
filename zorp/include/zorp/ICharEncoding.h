#pragma once

#include <cstdint>

#include "zorp/IBase.h"

namespace zorp {

/// One byte format of text. An encoding holds no state: one shared object serves every string in it, from any thread.
///
/// `data` is the first byte of a text and `size` its byte count, without a terminator. Offsets are bytes from `data`.
/// A code point is passed as a signed 32-bit value; the encoders compare it as unsigned, so a negative value counts as
/// one above 0x10FFFF. A valid character is what decodeCharStrict() accepts at an offset. -1 is the failure value of
/// every operation that answers an offset, a size or a count. Bad bytes never raise: the strict operations refuse
/// them and the lenient ones skip them.
class ICharEncoding : public virtual IBase {
 public:
  /// Four characters that spell themselves in memory order: 'UTF8' is 0x38465455.
  virtual uint32_t getTag() const = 0;
  virtual const char* getName() const = 0;
  /// The most bytes that one code point takes.
  virtual int32_t getMaxCharSize() const = 0;

  /// Writes the code point at `offset` when its bytes fit before `bufferSize` and gives the offset after them.
  /// Otherwise, and for a code point this encoding cannot hold, writes nothing and gives `offset`.
  virtual int32_t encodeChar(int32_t codePoint, void* buffer, int32_t bufferSize, int32_t offset) const = 0;
  /// The bytes that encodeChar() would write; 0 for a code point this encoding cannot hold.
  virtual int32_t getEncodedSize(int32_t codePoint) const = 0;

  /// The byte length of the valid character at `offset`, or -1.
  virtual int32_t getCharSize(const void* data, int32_t size, int32_t offset) const = 0;
  /// The valid characters from `offset` to `size`; invalid bytes are skipped and not counted.
  virtual int32_t countChars(const void* data, int32_t size, int32_t offset) const = 0;
  /// The bytes before the first zero code unit.
  virtual int32_t getZeroTerminatedSize(const void* data) const = 0;
  /// Where the character with this index begins: 0 for index 0, `size` for the index just past the last character
  /// of clean text, -1 when there are fewer characters. `index` is not negative.
  virtual int32_t getCharOffset(const void* data, int32_t size, int32_t index) const = 0;
  /// The first offset at or after `offset` where a valid character begins, or -1.
  virtual int32_t findValidChar(const void* data, int32_t size, int32_t offset) const = 0;

  /// Decodes the valid character that begins exactly at `offset` and gives the offset after it, or -1.
  virtual int32_t decodeCharStrict(int32_t& codePoint, const void* data, int32_t size, int32_t offset) const = 0;
  /// As decodeCharStrict(), skipping invalid bytes forward to the next valid character.
  virtual int32_t decodeChar(int32_t& codePoint, const void* data, int32_t size, int32_t offset) const = 0;

  /// Whether the backward operations below work. Those of an encoding that answers false throw
  /// CMethodNotImplementedError.
  virtual bool canDecodeBackward() const = 0;
  /// Where the character before `offset` begins, or -1.
  virtual int32_t getPrevCharOffset(const void* data, int32_t size, int32_t offset) const = 0;
  /// Decodes the character that ends at `offset` and gives the offset where it begins, or -1.
  virtual int32_t decodePrevCharStrict(int32_t& codePoint, const void* data, int32_t size, int32_t offset) const = 0;
  /// As decodePrevCharStrict(), skipping invalid bytes backward.
  virtual int32_t decodePrevChar(int32_t& codePoint, const void* data, int32_t size, int32_t offset) const = 0;

  /// decodeChar() up to `maxCount` times from `offset`. `count` receives the number decoded and `offsets`, when not
  /// null, where each decoding started. Gives the offset after the last one, or `offset` when none was.
  virtual int32_t decodeChars(int32_t* codePoints, int32_t maxCount, int32_t& count, const void* data, int32_t size,
                              int32_t offset, int32_t* offsets) const = 0;
  /// decodePrevChar() up to `maxCount` times, walking from `offset` towards the start. `offsets`, when not null,
  /// receives where each character begins. Gives the offset where the last one begins, or `offset`.
  virtual int32_t decodePrevChars(int32_t* codePoints, int32_t maxCount, int32_t& count, const void* data, int32_t size,
                                  int32_t offset, int32_t* offsets) const = 0;
};

/// Tags of the five encodings.
inline constexpr uint32_t kLatin1Tag = 0x3154414C;    // "LAT1"
inline constexpr uint32_t kUTF16Tag = 0x36314655;     // "UF16"
inline constexpr uint32_t kUTF32Tag = 0x32334655;     // "UF32"
inline constexpr uint32_t kUTF8Tag = 0x38465455;      // "UTF8"
inline constexpr uint32_t kCodePageTag = 0x47504443;  // "CDPG"

}  // namespace zorp
