/*
 * Stores each code point as four bytes in the byte order of the host, without checking its range.
 * FixedWidth supplies what follows from the constant size, and the codec adds how one value is
 * read and written.
 */
#include "zorp/CUTF32CharEncoding.h"

#include <cstring>

#include "charEncodingCodec.h"
#include "zorp/CGlobalObjFactory.h"

namespace zorp {

struct encoding::UTF32Codec : FixedWidth<UTF32Codec, 4> {
  using Unit = uint32_t;
  static constexpr uint32_t kTag = kUTF32Tag;
  static constexpr const char* kName = "UTF-32";
  static constexpr bool kBackward = true;

  // Copying the bytes works at any alignment, where reading through an int32_t pointer would not.
  static int32_t valueAt(const uint8_t* unit) {
    int32_t value;
    std::memcpy(&value, unit, sizeof value);
    return value;
  }

  /// Any value is written, surrogates and values above 0x10FFFF included.
  static int32_t encodedSize(int32_t) { return sizeof(Unit); }
  static int32_t encode(int32_t codePoint, void* buffer, int32_t bufferSize, int32_t offset) {
    // Too little room or a negative offset returns the offset unchanged, with nothing written.
    if (offset < 0 || bufferSize - offset < static_cast<int32_t>(sizeof(Unit))) return offset;
    std::memcpy(static_cast<uint8_t*>(buffer) + offset, &codePoint, sizeof(Unit));
    return offset + static_cast<int32_t>(sizeof(Unit));
  }
};

template class TCharEncoding<encoding::UTF32Codec>;

const P<ICharEncoding>& CUTF32CharEncoding::getInstance() {
  return getLastingService<ICharEncoding, &createDefault<ICharEncoding, CUTF32CharEncoding>>();
}

}  // namespace zorp
