#pragma once

#include "zorp/TCharEncoding.h"

namespace zorp {

namespace encoding {
struct CodePageCodec;
}

/// The system code page, one byte per character. Bytes decode through the ANSI code page; code points encode
/// through the C runtime's current locale, as wctomb() does. It cannot decode backward: its backward operations
/// throw CMethodNotImplementedError.
class CCPCharEncoding final : public TCharEncoding<encoding::CodePageCodec> {
 public:
  /// The process-wide instance.
  static const P<ICharEncoding>& getInstance();
};

/// The bytes that the code-page encoding writes for the code point, 0 when it cannot.
int32_t codePageCharSize(int32_t codePoint);

}  // namespace zorp
