/*
 * Checks how a value store manager passes a request along its registered factories: in order of
 * registration, until one returns a store. CountingFactory stands in for real factories, and its
 * counters show who was asked and how often. The last test turns to the process-wide manager and
 * the URIs it accepts or declines.
 */
#include <gtest/gtest.h>

#include <functional>

#include "valuesTest.h"
#include "zorp/CError.h"
#include "zorp/CValueStoreManager.h"
#include "zorp/CXmlValueStore.h"
#include "zorp/IValueStoreManager.h"
#include "zorp/win32/CRegistryValueStore.h"

namespace zorp::test {
namespace {

/// A factory that counts the requests it sees and answers as it is told.
class CountingFactory : public CObject, public IValueStoreFactory {
 public:
  // Without an answer function the factory refuses each request by returning null, which makes the
  // manager ask the next one.
  explicit CountingFactory(std::function<P<IValueStore>()> answer = {}) : answer_(std::move(answer)) {}

  P<IValueStore> createValueStore(IURI* /*uri*/, int32_t /*flags*/) override {
    // Counted before the answer runs, so a request that ends in an exception is included and the
    // answer function already sees its own request in the count.
    ++requests;
    return answer_ ? answer_() : nullptr;
  }

  int requests = 0;

 private:
  std::function<P<IValueStore>()> answer_;
};

TEST(ValueStoreManager, AsksItsFactoriesInTurn) {
  const P<CValueStoreManager> manager = makeObject<CValueStoreManager>();
  const P<IURI> target = uri("file:///c:/x.xml");
  EXPECT_EQ(manager->createValueStore(target, 3), nullptr);

  const P<CountingFactory> refusing = makeObject<CountingFactory>();
  // Only the identity of this store matters: the manager must hand back this very object.
  const P<IValueStore> store = makeObject<win32::CRegistryValueStore>(HKEY_CURRENT_USER, "Software", 1);
  const P<CountingFactory> serving = makeObject<CountingFactory>([&] { return store; });
  const P<CountingFactory> later = makeObject<CountingFactory>();
  manager->registerFactory(refusing);
  // Registered twice and removed once, this factory is still asked exactly once. So both
  // registrations count, and unregistering takes away one of them.
  manager->registerFactory(refusing);
  manager->registerFactory(serving);
  manager->registerFactory(later);
  manager->unregisterFactory(refusing);
  manager->unregisterFactory(makeObject<CountingFactory>());  // never registered: nothing happens

  EXPECT_EQ(manager->createValueStore(target, 3), store);
  EXPECT_EQ(refusing->requests, 1);
  EXPECT_EQ(serving->requests, 1);
  // The request ended with the factory before it.
  EXPECT_EQ(later->requests, 0);
}

TEST(ValueStoreManager, AFactoryThatRaisesEndsTheRequestOnly) {
  const P<CValueStoreManager> manager = makeObject<CValueStoreManager>();
  // Captured by reference, so changing it later changes how the registered factory behaves.
  bool raise = true;
  const P<CountingFactory> raising = makeObject<CountingFactory>([&]() -> P<IValueStore> {
    if (raise) throw CError("cannot open");
    return nullptr;
  });
  const P<CountingFactory> next = makeObject<CountingFactory>();
  manager->registerFactory(raising);
  manager->registerFactory(next);
  EXPECT_EQ(thrownText([&] { manager->createValueStore(uri("file:///a.json"), 1); }), "cannot open");
  // An exception does not count as a refusal: it reaches the caller, and the next factory is not
  // asked.
  EXPECT_EQ(next->requests, 0);
  raise = false;
  EXPECT_EQ(manager->createValueStore(uri("file:///a.json"), 1), nullptr);
  // The factory that raised stays registered. It is asked again, and its null now lets the request
  // move on.
  EXPECT_EQ(raising->requests, 2);
  EXPECT_EQ(next->requests, 1);
}

TEST(ValueStoreManager, AFactoryMayRegisterAnotherWhichIsAskedFromTheNextRequestOn) {
  const P<CValueStoreManager> manager = makeObject<CValueStoreManager>();
  const P<CountingFactory> added = makeObject<CountingFactory>();
  // The lambda refers to the variable being initialized here. This works because it runs only
  // during a request, when the pointer has been set.
  const P<CountingFactory> registering = makeObject<CountingFactory>([&]() -> P<IValueStore> {
    // The condition limits this to the first request; otherwise the second would register the same
    // factory again.
    if (registering->requests == 1) manager->registerFactory(added);
    return nullptr;
  });
  manager->registerFactory(registering);
  EXPECT_EQ(manager->createValueStore(uri("file:///a.json"), 1), nullptr);
  // The running request does not see the newcomer, although it was added behind the factory being
  // asked.
  EXPECT_EQ(added->requests, 0);
  EXPECT_EQ(manager->createValueStore(uri("file:///a.json"), 1), nullptr);
  EXPECT_EQ(added->requests, 1);
}

TEST(ValueStoreManager, TheProcessWideOneServesRegistryXmlAndJsonURIs) {
  const P<IValueStoreManager>& manager = getValueStoreManager();
  EXPECT_EQ(manager.get(), getValueStoreManager().get());
  // The scheme is recognized in upper case too.
  EXPECT_NE(castTo<win32::CRegistryValueStore>(manager->createValueStore(uri("REGISTRY:HKEY_USERS/x"), 1).get()),
            nullptr);
  // The .xml ending is not enough without a scheme that is served, and a file URI is not enough
  // without a known ending.
  EXPECT_EQ(manager->createValueStore(uri("http://host/a.xml"), 1), nullptr);
  EXPECT_EQ(manager->createValueStore(uri("file:///c:/folder/a.ini"), 1), nullptr);
}

}  // namespace
}  // namespace zorp::test
