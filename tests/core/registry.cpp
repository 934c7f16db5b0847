/*
 * Tests the registry that makes a service on the first request, holds a reference to it and lets
 * go of its services in the reverse order of their making. Most cases ask for services through
 * getService, which tells them apart by the creator function given as a template argument, and
 * then look up their places in the registry's list. That registry is shared by the whole program
 * and keeps what earlier cases made, so the cases compare places and differences in size; the case
 * on the order of destruction builds a registry of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <vector>

#include "support/Probe.h"
#include "zorp/CError.h"
#include "zorp/CGlobalObjFactory.h"
#include "zorp/CObjectError.h"
#include "zorp/CThreadLocalStorageManager.h"
#include "zorp/CUTF16CharEncoding.h"
#include "zorp/ISimpleThreadLocalStorageFactory.h"
#include "zorp/IThreadManager.h"

namespace zorp::test {
namespace {

std::vector<const IBase*> services() { return CGlobalObjFactory::getInstance()->getServices(); }

// The index in the order of making. A service that is not in the list gets the size of the list,
// which a plain "less than" between two places would not reveal.
ptrdiff_t placeOf(const IBase* service) {
  const std::vector<const IBase*> all = services();
  return std::find(all.begin(), all.end(), service) - all.begin();
}

TEST(Registry, IsMadeAtLoadWithUTF16First) {
  const std::vector<const IBase*> all = services();
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.front(), static_cast<const IBase*>(CUTF16CharEncoding::getInstance().get()));
}

TEST(Registry, RecordsWhatAServiceNeedsBeforeTheService) {
  // Asked for before any list is read, so that the manager and what it needs are recorded by then.
  const IBase* manager = CThreadLocalStorageManager::getInstance().get();
  const ptrdiff_t place = placeOf(manager);
  EXPECT_LT(placeOf(getSimpleThreadLocalStorageFactory().get()), place);
  EXPECT_LT(placeOf(getThreadManager().get()), place);
  EXPECT_LT(place, static_cast<ptrdiff_t>(services().size()));
}

std::atomic<int> slowCreations = 0;
void createSlowly(P<Probe>& out) {
  ++slowCreations;
  // Keeps the creator running while the other threads ask for the same service. Without the pause
  // the first thread could be done before the others start, and a second creation would go
  // unnoticed.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  out = makeObject<Probe>();
}

TEST(Registry, MakesAServiceOnceForAllThreads) {
  std::vector<const Probe*> seen(4);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i) {
    threads.emplace_back([&seen, i] { seen[i] = getService<Probe, createSlowly>().get(); });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(slowCreations, 1);
  for (const Probe* probe : seen) EXPECT_EQ(probe, seen[0]);
  EXPECT_EQ(seen[0]->references(), 1) << "the registry alone holds it";
}

void createFirst(P<Probe>& out) { out = makeObject<Probe>(); }
void createSecond(P<Probe>& out) { out = makeObject<Probe>(); }
void createDependent(P<Probe>& out) {
  // The request runs inside the creator, before this service exists, so the second service has the
  // lower place in the list whichever of the two is asked for first.
  getService<Probe, createSecond>();
  out = makeObject<Probe>();
}

TEST(Registry, TellsServicesApartByTheirAccessor) {
  const Probe* first = getService<Probe, createFirst>().get();
  const Probe* second = getService<Probe, createSecond>().get();
  EXPECT_NE(first, second);
  const IBase* dependent = getService<Probe, createDependent>().get();
  EXPECT_LT(placeOf(second), placeOf(dependent));
}

std::vector<int> destroyed;
// Only the addresses count: each is a distinct key for the registry.
char firstKey, secondKey, thirdKey;

template <int Id>
void createRecorded(P<Probe>& out) {
  out = makeObject<Probe>([] { destroyed.push_back(Id); });
}

TEST(Registry, DestroysItsServicesNewestFirst) {
  destroyed.clear();
  P<Probe> kept;
  {
    const P<CGlobalObjFactory> registry = makeObject<CGlobalObjFactory>();
    registry->get(&firstKey, createRecorded<1>);
    // The extra reference outlives the block. When the registry goes, 3 is destroyed, 2 merely
    // loses the registry's reference, and 1 is destroyed; 2 follows when kept is cleared.
    kept = registry->get(&secondKey, createRecorded<2>);
    registry->get(&thirdKey, createRecorded<3>);
  }
  EXPECT_EQ(destroyed, (std::vector<int>{3, 1})) << "the second lives on in the hands of its user";
  kept = nullptr;
  EXPECT_EQ(destroyed, (std::vector<int>{3, 1, 2}));
}

/// A service whose destructor, run at unload, uses strings, errors and the registry. A failure there ends the
/// program with an error status rather than failing a case.
class LateUser : public CObject {
 public:
  ~LateUser() override {
    const String text = String("late ") + "text";
    try {
      throw CError(text);
    } catch (const CError& error) {
      if (!(error.getDescription() == "late text") || std::string(error.what()) != "late text") std::abort();
    }
    try {
      // Must throw even though the same accessor may have worked earlier in the run: at this stage
      // it may neither hand out an old pointer nor make a new service.
      getService<Probe, createFirst>();
      std::abort();  // the registry is gone
    } catch (const CInvalidObjectStateError& error) {
      // Code-page text needs no conversion; any other gives a fixed text once the thread's buffer is gone.
      if (std::string(CException(L"wide").what()).empty()) std::abort();
    }
  }
};

TEST(Registry, LeavesStringsAndErrorsUsableToTheServicesItDestroys) {
  // This only makes the service and leaves it to the registry; the checks are in the destructor
  // and run after the cases.
  EXPECT_TRUE((getService<LateUser, createDefault<LateUser>>()));
}

int failures = 0;
void createFailingOnce(P<Probe>& out) {
  out = makeObject<Probe>();
  // Throws after out has been set, so the registry must discard an object that looks finished and
  // record nothing. The counter goes to 1 here and to 2 on the retry, which succeeds.
  if (failures++ == 0) throw std::runtime_error("not yet");
}

TEST(Registry, TriesAFailedCreatorAgain) {
  const size_t before = services().size();
  EXPECT_THROW((getService<Probe, createFailingOnce>()), std::runtime_error);
  EXPECT_EQ(services().size(), before);
  EXPECT_TRUE((getService<Probe, createFailingOnce>()));
  EXPECT_EQ(failures, 2);
  EXPECT_EQ(services().size(), before + 1);
}

}  // namespace
}  // namespace zorp::test
