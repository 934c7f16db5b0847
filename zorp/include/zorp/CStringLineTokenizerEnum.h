#pragma once

#include <string>

#include "zorp/CObject.h"
#include "zorp/String.h"

namespace zorp {

/// Splits a text into lines at line feeds, walking a private wide copy of it, with every carriage return removed,
/// once from the start. An empty line is the null string, and a line feed at the very end yields no last line.
/// One thread at a time.
class CStringLineTokenizerEnum : public CObject {
 public:
  explicit CStringLineTokenizerEnum(const String& text);

  /// True while text is left.
  bool hasMore() const;
  /// The next line without its line feed; the null string for an empty line and past the end.
  String next();

 private:
  std::wstring copy_;
  size_t cursor_ = 0;
};

}  // namespace zorp
