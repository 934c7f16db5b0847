#include "zorp/CValueStoreManager.h"

#include "zorp/CArray.h"
#include "zorp/CMutexLock.h"

namespace zorp {

CValueStoreManager::CValueStoreManager() : mutex_(createMutex()) { CArray::create(factories_, __FILE__, __LINE__, 10); }

P<IValueStore> CValueStoreManager::createValueStore(IURI* uri, int32_t flags) {
  const CMutexLock lock(mutex_);
  // Factories that a factory registers meanwhile are asked from the next request on.
  const int32_t count = factories_->getCount();
  for (int32_t i = 0; i < count && i < factories_->getCount(); ++i) {
    const P<IValueStoreFactory> factory = castTo<IValueStoreFactory>(factories_->get(i));
    if (!factory) continue;
    if (P<IValueStore> store = factory->createValueStore(uri, flags)) return store;
  }
  return nullptr;
}

void CValueStoreManager::registerFactory(IValueStoreFactory* factory) {
  const CMutexLock lock(mutex_);
  factories_->add(factory);
}

void CValueStoreManager::unregisterFactory(IValueStoreFactory* factory) {
  const CMutexLock lock(mutex_);
  factories_->remove(factory);
}

}  // namespace zorp
