#pragma once

#include "zorp/ISimpleThreadLocalStorage.h"
#include "zorp/P.h"

namespace zorp {

/// Makes operating-system thread-local slots. Any thread may call.
class ISimpleThreadLocalStorageFactory : public virtual IBase {
 public:
  /// A new slot; throws CError when the system has none left.
  virtual P<ISimpleThreadLocalStorage> createStorage() = 0;
};

/// The process-wide factory, made on the first request.
const P<ISimpleThreadLocalStorageFactory>& getSimpleThreadLocalStorageFactory();

}  // namespace zorp
