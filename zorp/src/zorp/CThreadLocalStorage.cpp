#include "zorp/CThreadLocalStorage.h"

#include "zorp/CGlobalObjFactory.h"
#include "zorp/CThreadLocalStorageManager.h"

namespace zorp {

CThreadLocalStorage* CThreadLocalStorage::getLibraryStorage() {
  return getService<CThreadLocalStorage, createDefault<CThreadLocalStorage>>().get();
}

CThreadLocalStorage::CThreadLocalStorage()
    : manager_(CThreadLocalStorageManager::getInstance()), index_(manager_->allocateSlot()) {}

CThreadLocalStorage::~CThreadLocalStorage() { manager_->freeSlot(index_); }

void CThreadLocalStorage::setValue(int32_t value) { manager_->setValue(index_, value); }

int32_t CThreadLocalStorage::getValue() { return manager_->getValue(index_); }

void CThreadLocalStorage::setObject(IBase* object) { manager_->setObject(index_, object); }

IBase* CThreadLocalStorage::getObject() { return manager_->getObject(index_); }

}  // namespace zorp
