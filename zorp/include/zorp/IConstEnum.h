#pragma once

#include <cstdint>

#include "zorp/IBase.h"
#include "zorp/P.h"

namespace zorp {

/// Walks a sequence of objects that the walker only reads. An enumerator belongs to one thread at a time.
class IConstEnum : public virtual IBase {
 public:
  /// Whether next() has an element to give.
  virtual bool hasMore() = 0;
  /// The number of elements of the whole sequence, however many have been taken; -1 when not known in advance.
  virtual int32_t getCount() = 0;
  /// The next element, null allowed. Past the end it throws CEndOfEnumError, and the enumerator stays usable.
  PC<IBase> next() { return nextConst(); }
  /// Back to the start.
  virtual void reset() = 0;

 protected:
  /// What next() gives.
  virtual PC<IBase> nextConst() = 0;
};

}  // namespace zorp
