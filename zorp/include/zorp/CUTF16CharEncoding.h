#pragma once

#include "zorp/TCharEncoding.h"

namespace zorp {

namespace encoding {
struct UTF16Codec;
}

/// UTF-16 in little-endian units. A lone surrogate is no character; surrogate code points are not encoded.
class CUTF16CharEncoding final : public TCharEncoding<encoding::UTF16Codec> {
 public:
  /// The process-wide instance.
  static const P<ICharEncoding>& getInstance();
};

}  // namespace zorp
