#pragma once

#include <cstdint>

#include "zorp/IBase.h"

namespace zorp {

/// An object that the arrays can sort.
class IComparable : public virtual IBase {
 public:
  /// Negative, zero or positive as this object orders before, with or after `other`.
  virtual int32_t compareTo(const IBase* other) const = 0;
};

}  // namespace zorp
