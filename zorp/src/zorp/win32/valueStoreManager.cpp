// The process-wide value-store manager and the factories it starts with.

#include "zorp/CGlobalObjFactory.h"
#include "zorp/CJsonValueStore.h"
#include "zorp/CValueStoreManager.h"
#include "zorp/CXmlValueStore.h"
#include "zorp/win32/CRegistryValueStore.h"

namespace zorp {

namespace {

void createValueStoreManager(P<IValueStoreManager>& out) {
  const P<IValueStoreManager> manager = makeObject<CValueStoreManager>();
  manager->registerFactory(makeObject<win32::CRegistryValueStoreFactory>());
  manager->registerFactory(makeObject<CXmlValueStoreFactory>());
  manager->registerFactory(makeObject<CJsonValueStoreFactory>());
  out = manager;
}

}  // namespace

const P<IValueStoreManager>& getValueStoreManager() {
  return getService<IValueStoreManager, createValueStoreManager>();
}

}  // namespace zorp
