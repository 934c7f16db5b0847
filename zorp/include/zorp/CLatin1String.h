#pragma once

#include "zorp/CLatin1CharEncoding.h"
#include "zorp/CString.h"

namespace zorp {

/// Latin-1 text: one byte per code point.
class CLatin1String : public CString {
 public:
  /// `length` in bytes; -1 means zero-terminated. See CString::Mode.
  explicit CLatin1String(const char* text, int32_t length = -1, int32_t mode = kCopy);
  /// The text of `source` re-encoded.
  explicit CLatin1String(const IString& source);

  /// A new CLatin1String with the text of `source`.
  static void create(P<IString>& out, const char* file, int line, const IString& source);
};

}  // namespace zorp
