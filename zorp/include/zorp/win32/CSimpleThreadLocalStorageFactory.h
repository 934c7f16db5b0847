#pragma once

#include <cstdint>

#include "zorp/CObject.h"
#include "zorp/ISimpleThreadLocalStorageFactory.h"

namespace zorp::win32 {

/// One slot from TlsAlloc, given back when the object goes.
class CSimpleThreadLocalStorage : public CObject, public virtual ISimpleThreadLocalStorage {
 public:
  /// Throws CError when the system has no slot left.
  CSimpleThreadLocalStorage();
  ~CSimpleThreadLocalStorage() override;

  void setValue(void* value) override;
  void* getValue() override;

 private:
  const uint32_t index_;
};

/// Slots from TlsAlloc.
class CSimpleThreadLocalStorageFactory : public CObject, public virtual ISimpleThreadLocalStorageFactory {
 public:
  /// Throws CError when the system has no slot left.
  P<ISimpleThreadLocalStorage> createStorage() override;
};

}  // namespace zorp::win32
