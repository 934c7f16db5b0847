#pragma once

#include "zorp/CObject.h"
#include "zorp/ISimpleThreadLocalStorage.h"

namespace zorp {

/// The process-wide factory of operating-system slots.
const P<ISimpleThreadLocalStorageFactory>& getSimpleThreadLocalStorageFactory();

}  // namespace zorp

namespace zorp::win32 {

/// Slots from TlsAlloc.
class CSimpleThreadLocalStorageFactory : public CObject, public virtual ISimpleThreadLocalStorageFactory {
 public:
  /// Throws CError when the system has no slot left.
  P<ISimpleThreadLocalStorage> createStorage() override;
};

}  // namespace zorp::win32
