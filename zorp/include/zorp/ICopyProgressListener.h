#pragma once

#include <cstdint>

#include "zorp/IBase.h"

namespace zorp {

/// Told of the progress of a file copy or move, on the copying thread.
class ICopyProgressListener : public virtual IBase {
 public:
  /// True goes on with the copy, false cancels it.
  virtual bool onProgress(int64_t bytesDone, int64_t bytesTotal) = 0;
};

}  // namespace zorp
