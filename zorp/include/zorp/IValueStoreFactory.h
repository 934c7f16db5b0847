#pragma once

#include <cstdint>

#include "zorp/IBase.h"
#include "zorp/IValueStore.h"
#include "zorp/P.h"

namespace zorp {

class IURI;

/// Makes the value stores of one kind of medium.
class IValueStoreFactory : public virtual IBase {
 public:
  /// A new store for the URI, opened with the access flags, or null when this factory does not serve the URI. A
  /// factory that serves it may throw while it opens the medium.
  virtual P<IValueStore> createValueStore(IURI* uri, int32_t flags) = 0;
};

}  // namespace zorp
