#pragma once

#include <windows.h>
#include <oleauto.h>

#include "zorp/CObject.h"
#include "zorp/String.h"

namespace zorp::win32 {

/// Owns one COM text made from a String; the null string gives a null BSTR. Throws std::bad_alloc when COM has no
/// memory for it.
class CWinString : public CObject {
 public:
  explicit CWinString(const String& text);
  ~CWinString() override;
  CWinString(const CWinString&) = delete;
  CWinString& operator=(const CWinString&) = delete;

  BSTR get() const { return text_; }
  operator BSTR() const { return text_; }

 private:
  BSTR text_ = nullptr;
};

}  // namespace zorp::win32
