#pragma once

#include "zorp/String.h"
#include "zorp/stringConv.h"

namespace zorp::win32 {

/// A String as the zero-terminated UTF-16 text that Windows calls take: `::DeleteFileW(WideText(path))`.
/// Nothing is copied when the string has that form already.
class WideText {
 public:
  explicit WideText(const String& text) : text_(toWCharString(text)) {}

  const wchar_t* c_str() const { return reinterpret_cast<const wchar_t*>(text_->getData()); }
  operator const wchar_t*() const { return c_str(); }

 private:
  String text_;
};

}  // namespace zorp::win32
