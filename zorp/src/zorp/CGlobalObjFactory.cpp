/*
 * Keeps a registry of services by key, created on first request, and takes them down in a fixed
 * order at exit. holdersByKey_ finds a service through a plain pointer, while creationOrder_ owns
 * the holders. Services put in a LastingSlot live outside the registry, in the linked list headed
 * by filledSlots, and are released after it.
 */
#include "zorp/CGlobalObjFactory.h"

#include "zorp/CMutexLock.h"
#include "zorp/CObjectError.h"
#include "zorp/IMutexFactory.h"

namespace zorp {
namespace {

// Neither has a destructor, so both can still be read after the exit handlers have run.
constinit std::atomic<bool> registryDestroyed = false;
constinit std::atomic<CGlobalObjFactory::LastingSlot*> filledSlots = nullptr;

}  // namespace

class CGlobalObjFactory::InstanceSlot {
 public:
  InstanceSlot() {
    const CMutexLock lock(getLibraryMutex());
    registry = makeObject<CGlobalObjFactory>();
  }

  ~InstanceSlot() {
    // The flag goes up first, so a service destructor that calls getInstance() gets the exception
    // and not a registry that is being torn down.
    registryDestroyed = true;
    registry = nullptr;
    LastingSlot::releaseAll();
  }

  P<CGlobalObjFactory> registry;
};

CGlobalObjFactory::CGlobalObjFactory()
    : mutexFactory_(createMutexFactory()),
      creationMutex_(mutexFactory_->createMutex()),
      lookupMutex_(mutexFactory_->createMutex()) {}

// Holders go newest first, so a service is destroyed before those that were registered earlier and
// that it may still use.
CGlobalObjFactory::~CGlobalObjFactory() {
  while (!creationOrder_.empty()) creationOrder_.pop_back();
}

const P<CGlobalObjFactory>& CGlobalObjFactory::getInstance() {
  if (isDestroyed()) {
    throw CInvalidObjectStateError("a service was requested while the library is being unloaded", nullptr,
                                   &typeid(CGlobalObjFactory));
  }
  static InstanceSlot slot;
  return slot.registry;
}

bool CGlobalObjFactory::isDestroyed() { return registryDestroyed; }

std::vector<const IBase*> CGlobalObjFactory::getServices() const {
  const CMutexLock lock(lookupMutex_);
  std::vector<const IBase*> services;
  for (const auto& holder : creationOrder_) services.push_back(holder->getObject());
  return services;
}

const void* CGlobalObjFactory::find(const void* key) const {
  const CMutexLock lock(lookupMutex_);
  const auto entry = holdersByKey_.find(key);
  return entry == holdersByKey_.end() ? nullptr : entry->second->get();
}

const void* CGlobalObjFactory::findOrCreate(const void* key,
                                            const std::function<std::unique_ptr<IPtrHolder>()>& makeHolder) {
  if (const void* service = find(key)) return service;

  const CMutexLock creation(creationMutex_);
  if (const void* service = find(key)) return service;  // another thread was quicker
  // Runs with creationMutex_ held but lookupMutex_ free, so other threads can still find finished
  // services during a slow creation.
  std::unique_ptr<IPtrHolder> holder = makeHolder();

  const CMutexLock lookup(lookupMutex_);
  const auto entry = holdersByKey_.emplace(key, holder.get()).first;
  try {
    creationOrder_.push_back(std::move(holder));
  } catch (...) {
    // The map does not own the holder, so without this the entry would dangle once the failed
    // insertion frees it.
    holdersByKey_.erase(entry);
    throw;
  }
  return entry->second->get();
}

const void* CGlobalObjFactory::LastingSlot::fill(std::unique_ptr<IPtrHolder> holder) {
  const void* winner = nullptr;
  // Only the first caller stores its service; a later one gets that service back, and its own
  // holder is destroyed on return.
  if (!service_.compare_exchange_strong(winner, holder->get())) return winner;
  holder_ = holder.release();
  nextFilled_ = filledSlots.load();
  while (!filledSlots.compare_exchange_weak(nextFilled_, this)) {
  }
  return holder_->get();
}

void CGlobalObjFactory::LastingSlot::releaseAll() {
  // The head is read afresh each round and the slot unlinked before its holder is deleted, so a
  // slot filled by a service's destructor is released too.
  while (LastingSlot* slot = filledSlots.load()) {
    filledSlots = slot->nextFilled_;
    slot->service_ = nullptr;
    delete std::exchange(slot->holder_, nullptr);
  }
}

}  // namespace zorp
