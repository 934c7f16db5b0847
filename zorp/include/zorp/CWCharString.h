#pragma once

#include "zorp/CString.h"
#include "zorp/CUTF16CharEncoding.h"

namespace zorp {

/// UTF-16 text given as wide characters: the form that wide-character platform calls take.
class CWCharString : public CString {
 public:
  /// `size` in bytes, two per unit; -1 means zero-terminated. A length of -1 is counted. See CString::Mode.
  explicit CWCharString(const wchar_t* text, int32_t size = -1, int32_t length = -1, int32_t mode = kCopy);
  /// The text of `source` re-encoded.
  explicit CWCharString(const IString& source);

  /// A new CWCharString with the text of `source`.
  static void create(P<IString>& out, const char* file, int line, const IString& source);
};

}  // namespace zorp
