#pragma once

#include "zorp/CCPCharEncoding.h"
#include "zorp/CString.h"

namespace zorp {

/// Text in the system code page.
class CCPString : public CString {
 public:
  /// `size` in bytes; -1 means zero-terminated. A length of -1 is counted. See CString::Mode.
  explicit CCPString(const void* data, int32_t size = -1, int32_t length = -1, int32_t mode = kCopy);
  /// The text of `source` re-encoded.
  explicit CCPString(const IString& source);

  /// A new CCPString with the text of `source`.
  static void create(P<IString>& out, const char* file, int line, const IString& source);
};

}  // namespace zorp
