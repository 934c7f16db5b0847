#pragma once

#include <cstdint>

#include "zorp/String.h"

namespace zorp {

/// Told after each block of a copy to a local file. A plain callback: it is not counted.
class ILocalCopyProgressListener {
 public:
  virtual ~ILocalCopyProgressListener() = default;
  /// True goes on with the copy, false cancels it.
  virtual bool onLocalCopyProgress(const String& fileName, int64_t position, int64_t size) = 0;
};

}  // namespace zorp
