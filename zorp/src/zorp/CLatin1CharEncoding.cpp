#include "zorp/CLatin1CharEncoding.h"

#include "charEncodingCodec.h"
#include "zorp/CGlobalObjFactory.h"

namespace zorp {

struct encoding::Latin1Codec : FixedWidth<Latin1Codec, 1> {
  static constexpr uint32_t kTag = kLatin1Tag;
  static constexpr const char* kName = "Latin-1";
  static constexpr bool kBackward = true;
  static constexpr uint8_t kReplacement = '?';

  static int32_t valueAt(const uint8_t* unit) { return *unit; }

  /// Every code point takes one byte: those above 0xFF are written as "?".
  static int32_t encodedSize(int32_t) { return 1; }
  static int32_t encode(int32_t codePoint, void* buffer, int32_t bufferSize, int32_t offset) {
    if (offset < 0 || bufferSize - offset < 1) return offset;
    static_cast<uint8_t*>(buffer)[offset] =
        static_cast<uint32_t>(codePoint) <= 0xFF ? static_cast<uint8_t>(codePoint) : kReplacement;
    return offset + 1;
  }
};

template class TCharEncoding<encoding::Latin1Codec>;

const P<ICharEncoding>& CLatin1CharEncoding::getInstance() {
  return getLastingService<ICharEncoding, &createDefault<ICharEncoding, CLatin1CharEncoding>>();
}

}  // namespace zorp
