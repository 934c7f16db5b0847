#pragma once

#include "zorp/IConstEnum.h"

namespace zorp {

/// An enumerator whose elements the walker may change. Its next() and IConstEnum's take from the same position.
class IEnum : public virtual IConstEnum {
 public:
  /// The next element, null allowed. Past the end it throws CEndOfEnumError, and the enumerator stays usable.
  P<IBase> next() { return nextElement(); }

 protected:
  /// What both forms of next() give.
  virtual P<IBase> nextElement() = 0;
  PC<IBase> nextConst() final { return nextElement(); }
};

}  // namespace zorp
