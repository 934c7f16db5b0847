#pragma once

#include "zorp/CString.h"
#include "zorp/CUTF16CharEncoding.h"

namespace zorp {

/// UTF-16 little-endian text given as bytes.
class CUTF16String : public CString {
 public:
  /// `size` in bytes; -1 means zero-terminated. A length of -1 is counted. See CString::Mode.
  explicit CUTF16String(const void* data, int32_t size = -1, int32_t length = -1, int32_t mode = kCopy);
};

}  // namespace zorp
