#pragma once

#include "zorp/CString.h"
#include "zorp/CUTF32CharEncoding.h"

namespace zorp {

/// UTF-32 text: one 32-bit unit per code point.
class CUTF32String : public CString {
 public:
  /// `count` units; -1 means zero-terminated. See CString::Mode.
  explicit CUTF32String(const void* data, int32_t count = -1, int32_t mode = kCopy);
};

}  // namespace zorp
