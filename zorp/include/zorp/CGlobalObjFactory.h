#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "zorp/CObject.h"
#include "zorp/IMutexFactory.h"

namespace zorp {

/// The registry of the process-wide services. Each is made on its first request and lives until the module is
/// unloaded; then they are destroyed newest first, so a service outlives those whose creators asked for it.
/// Any thread may ask. Accessors go through getService() below.
class CGlobalObjFactory : public CObject {
 public:
  /// Keeps one service, whatever its type.
  class IPtrHolder {
   public:
    virtual ~IPtrHolder() = default;
    /// The address of the counted pointer that is kept.
    virtual const void* get() const = 0;
    /// The service itself.
    virtual const IBase* getObject() const = 0;
  };

  template <class T>
  class CPtrHolderImpl : public IPtrHolder {
   public:
    explicit CPtrHolderImpl(void (*creator)(P<T>&)) { creator(service_); }
    const void* get() const override { return &service_; }
    const IBase* getObject() const override { return service_.get(); }

   private:
    P<T> service_;
  };

  /// The second reference to a service that outlasts the registry; see getLastingService().
  class LastingSlot {
   public:
    template <class T>
    const P<T>& get(void (*creator)(P<T>&)) {
      const void* service = service_.load(std::memory_order_acquire);
      if (!service) service = fill(std::make_unique<CPtrHolderImpl<T>>(creator));
      return *static_cast<const P<T>*>(service);
    }

    /// Empties every slot that has been filled.
    static void releaseAll();

   private:
    const void* fill(std::unique_ptr<IPtrHolder> holder);

    std::atomic<const void*> service_ = nullptr;
    // A plain pointer, because a slot must have no destructor for the C runtime to run at a time of its choosing.
    IPtrHolder* holder_ = nullptr;
    LastingSlot* nextFilled_ = nullptr;
  };

  CGlobalObjFactory();
  ~CGlobalObjFactory() override;

  /// The process-wide registry. Throws CInvalidObjectStateError once the teardown at unload has begun: a service
  /// keeps a reference to whatever its destructor needs.
  static const P<CGlobalObjFactory>& getInstance();
  static bool isDestroyed();

  /// The service recorded under `key`, the address of something static that belongs to its accessor. On the first
  /// request `creator` makes it; creators run one at a time and may ask for other services. When one throws, nothing
  /// is recorded and the next request tries again. The result is valid for as long as the registry lives.
  template <class T>
  const P<T>& get(const void* key, void (*creator)(P<T>&)) {
    const auto makeHolder = [creator] { return std::make_unique<CPtrHolderImpl<T>>(creator); };
    return *static_cast<const P<T>*>(findOrCreate(key, makeHolder));
  }

  /// The services recorded so far, the oldest first, which is the reverse of the order in which they will go.
  std::vector<const IBase*> getServices() const;

 private:
  class InstanceSlot;

  const void* find(const void* key) const;
  const void* findOrCreate(const void* key, const std::function<std::unique_ptr<IPtrHolder>()>& makeHolder);

  std::map<const void*, const IPtrHolder*> holdersByKey_;
  std::deque<std::unique_ptr<IPtrHolder>> creationOrder_;
  const P<IMutexFactory> mutexFactory_;  // the registry's own, not the process-wide one
  const P<IMutex> creationMutex_;        // taken before the lookup mutex
  const P<IMutex> lookupMutex_;
};

/// The creator of a service that is simply a new Class.
template <class T, class Class = T>
void createDefault(P<T>& out) {
  out = makeObject<Class>();
}

/// The body of a service's accessor. Each creator stands for one service.
template <class T, void (*Create)(P<T>&)>
const P<T>& getService() {
  static char key;
  const P<CGlobalObjFactory> registry = CGlobalObjFactory::getInstance();
  return registry->get(&key, Create);
}

/// As getService(), for what strings are made of: encodings, null strings and the empty string. Destructors and
/// errors need strings, so these services can be had throughout the teardown and go after all others. Only the first
/// request takes a lock.
template <class T, void (*Create)(P<T>&)>
const P<T>& getLastingService() {
  static constinit CGlobalObjFactory::LastingSlot slot;
  return slot.get<T>([](P<T>& out) {
    if (CGlobalObjFactory::isDestroyed()) {
      Create(out);
    } else {
      out = getService<T, Create>();
    }
  });
}

}  // namespace zorp
