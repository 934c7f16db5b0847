#pragma once

#include "zorp/CObject.h"
#include "zorp/IEnum.h"

namespace zorp {

/// An enumerator that is at its end from the start, for where a collection is absent.
class CEmptyEnum : public CObject, public virtual IEnum, public TCreatable<CEmptyEnum> {
 public:
  bool hasMore() override { return false; }
  int32_t getCount() override { return 0; }
  void reset() override {}

 protected:
  /// Throws CEndOfEnumError every time.
  P<IBase> nextElement() override;
};

}  // namespace zorp
