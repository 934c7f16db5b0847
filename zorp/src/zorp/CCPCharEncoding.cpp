#include "zorp/CCPCharEncoding.h"

#include <windows.h>

#include <array>
#include <climits>
#include <cstdlib>

#include "charEncodingCodec.h"
#include "zorp/CGlobalObjFactory.h"

namespace zorp {
namespace {

/// What each byte means alone in the ANSI code page; a lead byte of a double-byte code page means 0. The code page
/// is fixed for the life of the process, so the table is made once.
const std::array<int32_t, 256>& ansiTable() {
  static const std::array<int32_t, 256> table = [] {
    std::array<int32_t, 256> codePoints{};
    for (int byte = 1; byte < 256; ++byte) {
      const char in = static_cast<char>(byte);
      wchar_t out = 0;
      if (::MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, &in, 1, &out, 1) == 1) codePoints[byte] = out;
    }
    return codePoints;
  }();
  return table;
}

/// The C runtime's multibyte form of the code point in its current locale; the byte count, or 0 when it has none.
int32_t toMultibyte(int32_t codePoint, char (&out)[MB_LEN_MAX]) {
  if (static_cast<uint32_t>(codePoint) > 0xFFFF) return 0;
  const int written = std::wctomb(out, static_cast<wchar_t>(codePoint));
  return written > 0 ? written : 0;
}

}  // namespace

struct encoding::CodePageCodec : FixedWidth<CodePageCodec, 1> {
  static constexpr uint32_t kTag = kCodePageTag;
  static constexpr const char* kName = "CodePage";
  static constexpr bool kBackward = false;

  static int32_t valueAt(const uint8_t* unit) { return ansiTable()[*unit]; }

  /// The locale can change at any time, so the largest size is asked for on each call.
  static int32_t maxCharSize() { return static_cast<int32_t>(MB_CUR_MAX); }
  static int32_t encodedSize(int32_t codePoint) { return codePageCharSize(codePoint); }
  static int32_t encode(int32_t codePoint, void* buffer, int32_t bufferSize, int32_t offset) {
    char bytes[MB_LEN_MAX];
    const int32_t length = toMultibyte(codePoint, bytes);
    if (length == 0 || offset < 0 || bufferSize - offset < length) return offset;
    std::memcpy(static_cast<uint8_t*>(buffer) + offset, bytes, length);
    return offset + length;
  }
};

template class TCharEncoding<encoding::CodePageCodec>;

int32_t codePageCharSize(int32_t codePoint) {
  char bytes[MB_LEN_MAX];
  return toMultibyte(codePoint, bytes);
}

const P<ICharEncoding>& CCPCharEncoding::getInstance() {
  return getLastingService<ICharEncoding, &createDefault<ICharEncoding, CCPCharEncoding>>();
}

}  // namespace zorp
