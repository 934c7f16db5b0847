#pragma once

#include "zorp/CString.h"

namespace zorp {

/// A string that shows a range of another string's bytes without copying them. It keeps its parent alive and is never
/// zero-terminated; otherwise it behaves as a string with the same bytes.
class CStringSlice : public CString {
 public:
  CStringSlice(const void* data, int32_t size, int32_t length, ICharEncoding* encoding, const IBase* parent);
  ~CStringSlice() override;

  static P<CStringSlice> create(const char* file, int line, const void* data, int32_t size, int32_t length,
                                ICharEncoding* encoding, const IBase* parent);

 private:
  P<const IBase> parent_;
};

}  // namespace zorp
