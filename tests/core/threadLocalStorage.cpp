/*
 * Checks thread-local slots at two levels: a slot object that gives each thread its own value and
 * object, and the manager beneath it that hands out the indexes and keeps a record for each
 * thread. Reference counts of probes show when a record lets its object go.
 */
#include <gtest/gtest.h>

#include <thread>

#include "support/Probe.h"
#include "zorp/CThreadLocalStorage.h"
#include "zorp/CThreadLocalStorageManager.h"

namespace zorp::test {
namespace {

// Joins before it returns, so the action may capture locals by reference and the caller sees its
// effects.
template <class Action>
void onAnotherThread(Action&& action) {
  std::thread(std::forward<Action>(action)).join();
}

TEST(ThreadLocalStorage, KeepsAValueForEachThread) {
  const P<CThreadLocalStorage> slot = makeObject<CThreadLocalStorage>();
  EXPECT_EQ(slot->getValue(), 0);
  EXPECT_EQ(slot->getObject(), nullptr);
  slot->setValue(7);
  // Differs from the 0 that an unset slot gives, so a read that never happened would show.
  int32_t seen = -1;
  onAnotherThread([&] {
    seen = slot->getValue();
    slot->setValue(9);
  });
  EXPECT_EQ(seen, 0);
  EXPECT_EQ(slot->getValue(), 7);
}

TEST(ThreadLocalStorage, HoldsOneReferenceToTheCurrentObject) {
  const P<Probe> first = makeObject<Probe>(), second = makeObject<Probe>();
  {
    const P<CThreadLocalStorage> slot = makeObject<CThreadLocalStorage>();
    slot->setObject(first);
    EXPECT_EQ(first->references(), 2);
    slot->setObject(second);
    EXPECT_EQ(first->references(), 1);
    onAnotherThread([&] { slot->setObject(second); });
    // The local pointer, this thread's record and the record of the thread that has already ended:
    // a thread's end does not drop its object.
    EXPECT_EQ(second->references(), 3);
  }
  EXPECT_EQ(second->references(), 1) << "freeing the slot drops every thread's object";
}

TEST(ThreadLocalStorage, HandsOutFreedIndexesOnlyFromTheTopDown) {
  CThreadLocalStorageManager manager;
  EXPECT_EQ(manager.allocateSlot(), 0);
  EXPECT_EQ(manager.allocateSlot(), 1);
  EXPECT_EQ(manager.allocateSlot(), 2);
  manager.freeSlot(1);
  // Index 1 is free, but the counter stands at 3 and allocation goes by the counter. Freeing 3 and
  // then 2 lowers it to 1, where index 0, still in use, stops it.
  EXPECT_EQ(manager.allocateSlot(), 3);
  manager.freeSlot(3);
  manager.freeSlot(2);  // brings the counter down over the freed 1 as well
  EXPECT_EQ(manager.allocateSlot(), 1);
  EXPECT_EQ(manager.allocateSlot(), 2);
  manager.freeSlot(2);
  EXPECT_EQ(manager.allocateSlot(), 2);
}

TEST(ThreadLocalStorage, GrowsAThreadsRecordForNewSlots) {
  CThreadLocalStorageManager manager;
  const int32_t early = manager.allocateSlot();
  manager.setValue(early, 1);
  const int32_t late = manager.allocateSlot();
  // The record was made when there was one slot. Reading an index beyond it must give 0, and
  // writing there must extend the record without losing the earlier value.
  EXPECT_EQ(manager.getValue(late), 0);
  manager.setValue(late, 2);
  EXPECT_EQ(manager.getValue(early), 1);
  EXPECT_EQ(manager.getValue(late), 2);
}

TEST(ThreadLocalStorage, ForgetsARemovedThread) {
  CThreadLocalStorageManager manager;
  const int32_t index = manager.allocateSlot();
  const P<Probe> probe = makeObject<Probe>();
  onAnotherThread([&] {
    manager.setObject(index, probe);
    manager.setValue(index, 5);
    EXPECT_EQ(probe->references(), 2);
    manager.removeThread(CThreadLocalStorageManager::kCallingThread);
    EXPECT_EQ(probe->references(), 1);
    // With its record gone the thread reads 0, like one that has never used the slot.
    EXPECT_EQ(manager.getValue(index), 0);
    manager.setValue(index, 6);  // a new record
    EXPECT_EQ(manager.getValue(index), 6);
  });
  manager.removeThread(12345);  // unknown: no error
}

}  // namespace
}  // namespace zorp::test
