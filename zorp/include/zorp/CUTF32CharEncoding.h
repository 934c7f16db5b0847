#pragma once

#include "zorp/TCharEncoding.h"

namespace zorp {

namespace encoding {
struct UTF32Codec;
}

/// UTF-32 in little-endian units, not validated: every unit is one code point, whatever its value.
class CUTF32CharEncoding final : public TCharEncoding<encoding::UTF32Codec> {
 public:
  /// The process-wide instance.
  static const P<ICharEncoding>& getInstance();
};

}  // namespace zorp
