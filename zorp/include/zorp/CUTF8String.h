#pragma once

#include "zorp/CString.h"
#include "zorp/CUTF8CharEncoding.h"

namespace zorp {

/// UTF-8 text.
class CUTF8String : public CString {
 public:
  /// `size` in bytes; -1 means zero-terminated. A length of -1 is counted. See CString::Mode.
  explicit CUTF8String(const void* data, int32_t size = -1, int32_t length = -1, int32_t mode = kCopy);
  /// The text of `source` re-encoded.
  explicit CUTF8String(const IString& source);

  /// A new CUTF8String with the text of `source`.
  static void create(P<IString>& out, const char* file, int line, const IString& source);
};

}  // namespace zorp
