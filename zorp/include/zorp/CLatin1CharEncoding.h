#pragma once

#include "zorp/TCharEncoding.h"

namespace zorp {

namespace encoding {
struct Latin1Codec;
}

/// Latin-1: one byte per code point 0 to 255. Code points above 0xFF are written as "?".
class CLatin1CharEncoding final : public TCharEncoding<encoding::Latin1Codec> {
 public:
  /// The process-wide instance.
  static const P<ICharEncoding>& getInstance();
};

}  // namespace zorp
