#pragma once

#include "zorp/IValueStoreFactory.h"

namespace zorp {

/// Opens value stores by URI: createValueStore() asks the registered factories in the order of registration and
/// gives the first store made. Any thread may call; a factory may call back into the manager on the same thread.
class IValueStoreManager : public virtual IValueStoreFactory {
 public:
  /// Appends the factory, which the manager keeps. A factory registered twice is listed twice.
  virtual void registerFactory(IValueStoreFactory* factory) = 0;
  /// Removes the first entry that is this very factory; nothing happens when there is none.
  virtual void unregisterFactory(IValueStoreFactory* factory) = 0;
};

/// The process-wide manager, made on the first request with the registry, XML and JSON factories, in that order.
const P<IValueStoreManager>& getValueStoreManager();

}  // namespace zorp
