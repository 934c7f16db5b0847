#pragma once

#include "zorp/CObject.h"
#include "zorp/IArray.h"
#include "zorp/IMutex.h"
#include "zorp/IValueStoreManager.h"

namespace zorp {

/// The value-store manager. The process-wide one comes from getValueStoreManager(); a new one has no factory.
class CValueStoreManager : public CObject, public IValueStoreManager {
 public:
  CValueStoreManager();

  /// The first store that a factory gives, or null. A factory's error passes to the caller, and no later factory is
  /// asked.
  P<IValueStore> createValueStore(IURI* uri, int32_t flags) override;
  void registerFactory(IValueStoreFactory* factory) override;
  void unregisterFactory(IValueStoreFactory* factory) override;

 private:
  P<IArray> factories_;
  const P<IMutex> mutex_;
};

}  // namespace zorp
