#include "zorp/CMacAddress.h"

#include <cstring>
#include <vector>

#include "zorp/CException.h"
#include "zorp/CStringFormat.h"
#include "zorp/unicodeUnits.h"

namespace zorp {
namespace {

constexpr int32_t kSeparatedLength = 17;
constexpr int32_t kPlainLength = 12;

[[noreturn]] void raiseParseError(const String& text) {
  throw CException((CStringFormat(String("Could not parse mac address '%s'")) << text).toString());
}

/// The byte of the two characters of `text` at `index`.
uint8_t pairAt(const String& text, int32_t index) {
  const int32_t high = unicode::hexDigitValue(text->charAt(index));
  const int32_t low = unicode::hexDigitValue(text->charAt(index + 1));
  // A character that is no hexadecimal digit would otherwise pass as -1 and give a made-up byte.
  if (high < 0 || low < 0) raiseParseError(text);
  return static_cast<uint8_t>(high * 16 + low);
}

/// Where each two-character piece of a separated text starts; fails unless every piece has two characters.
std::vector<int32_t> pieceStarts(const String& text) {
  const int32_t length = text->getLength();
  int32_t separator = 0;
  for (const int32_t candidate : {'-', ':'}) {
    for (int32_t i = 0; i < length && !separator; ++i) {
      if (text->charAt(i) == candidate) separator = candidate;
    }
    if (separator) break;
  }
  if (!separator) raiseParseError(text);
  std::vector<int32_t> starts;
  int32_t pieceStart = 0;
  for (int32_t i = 0; i <= length; ++i) {
    if (i < length && text->charAt(i) != separator) continue;
    if (i - pieceStart != 2) raiseParseError(text);
    starts.push_back(pieceStart);
    pieceStart = i + 1;
  }
  return starts;
}

}  // namespace

CMacAddress::CMacAddress(const uint8_t bytes[6]) { std::memcpy(bytes_.data(), bytes, bytes_.size()); }

CMacAddress::CMacAddress(const String& text) {
  std::vector<int32_t> starts;
  switch (text->getLength()) {
    case kSeparatedLength:
      starts = pieceStarts(text);
      break;
    case kPlainLength:
      for (int32_t i = 0; i < kPlainLength; i += 2) starts.push_back(i);
      break;
    default:
      raiseParseError(text);
  }
  for (size_t i = 0; i < bytes_.size(); ++i) bytes_[i] = pairAt(text, starts[i]);
}

String CMacAddress::toString() const {
  String text = String::getEmpty();
  for (size_t i = 0; i < bytes_.size(); ++i) {
    const char* const format = i + 1 < bytes_.size() ? "%.2X-" : "%.2X";
    text += (CStringFormat(String(format)) << static_cast<unsigned int>(bytes_[i])).toString();
  }
  return text;
}

}  // namespace zorp
