#include "base64Codec.h"

#include <array>

namespace zorp::base64 {
namespace {

constexpr std::array<uint8_t, 256> kDigits = [] {
  std::array<uint8_t, 256> digits{};
  digits.fill(kNoDigit);
  for (size_t i = 0; i < kAlphabet.size(); ++i) digits[static_cast<uint8_t>(kAlphabet[i])] = static_cast<uint8_t>(i);
  return digits;
}();

}  // namespace

uint8_t digitOf(uint8_t character) { return kDigits[character]; }

size_t encodedLength(size_t count, bool padded) { return padded ? (count + 2) / 3 * 4 : (8 * count + 5) / 6; }

void encode(const uint8_t* bytes, size_t count, bool padded, char* out) {
  size_t i = 0;
  for (; i + 3 <= count; i += 3) {
    const uint32_t group = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6) *out++ = kAlphabet[(group >> shift) & 63];
  }
  const size_t rest = count - i;
  if (rest == 0) return;
  const uint32_t group = (uint32_t{bytes[i]} << 16) | (rest == 2 ? uint32_t{bytes[i + 1]} << 8 : 0);
  *out++ = kAlphabet[(group >> 18) & 63];
  *out++ = kAlphabet[(group >> 12) & 63];
  if (rest == 2) *out++ = kAlphabet[(group >> 6) & 63];
  if (padded) {
    for (size_t pad = rest; pad < 3; ++pad) *out++ = '=';
  }
}

void encode(const uint8_t* bytes, size_t count, bool padded, std::string& text) {
  const size_t start = text.size();
  text.resize(start + encodedLength(count, padded));
  encode(bytes, count, padded, text.data() + start);
}

}  // namespace zorp::base64
