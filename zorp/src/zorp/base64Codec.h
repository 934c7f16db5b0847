#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The one Base64 codec of the library (standard alphabet, RFC 4648), under the Base64 texts and the Base64 streams.
namespace zorp::base64 {

inline constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// The value of an alphabet character, or kNoDigit.
inline constexpr uint8_t kNoDigit = 0x80;
uint8_t digitOf(uint8_t character);

/// The length of the text of `count` bytes: with "=" padding to whole groups of four, or without.
size_t encodedLength(size_t count, bool padded);

/// Writes the text of `count` bytes, encodedLength() characters, to `out`.
void encode(const uint8_t* bytes, size_t count, bool padded, char* out);
/// Appends the text of `count` bytes to `text`.
void encode(const uint8_t* bytes, size_t count, bool padded, std::string& text);

/// Turns a run of digit values back into bytes: every four digits give three bytes, a final two one byte and a
/// final three two bytes; a single final digit gives nothing.
class Decoder {
 public:
  /// Takes one digit (0 to 63); gives the byte that it completes through `out`.
  template <class Out>
  void add(uint8_t digit, Out&& out) {
    bits_ = (bits_ << 6) | digit;
    bitCount_ += 6;
    if (bitCount_ >= 8) {
      bitCount_ -= 8;
      out(static_cast<uint8_t>(bits_ >> bitCount_));
      bits_ &= (1u << bitCount_) - 1;
    }
  }

 private:
  uint32_t bits_ = 0;
  int bitCount_ = 0;
};

}  // namespace zorp::base64
