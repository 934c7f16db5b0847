#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Probe.h"
#include "zorp/PFrail.h"
#include "zorp/TCleaningSimpleArray.h"
#include "zorp/TFrailArray.h"
#include "zorp/TSimpleArray.h"
#include "zorp/TSimpleHashTable.h"

namespace zorp::test {
namespace {

TEST(SimpleArray, GrowsByAtLeastItsStep) {
  const struct {
    int32_t step, adds, capacity;
  } cases[] = {{10, 1, 10}, {10, 10, 10}, {10, 11, 20}, {0, 1, 10}, {-5, 11, 20}, {3, 4, 6}};
  for (const auto& c : cases) {
    TCleaningSimpleArray<P<IBase>> array(c.step);
    for (int32_t i = 0; i < c.adds; ++i) array.add(nullptr);
    EXPECT_EQ(array.getCapacity(), c.capacity) << c.step << " " << c.adds;
  }
  TSimpleArray<P<IBase>> array(10);
  array.ensureCapacity(20);
  array.ensureCapacity(35);
  EXPECT_EQ(array.getCapacity(), 35);
}

TEST(SimpleArray, ReleasesWhatASmallerCapacityCutsOff) {
  const P<Probe> probe = makeObject<Probe>();
  TCleaningSimpleArray<P<IBase>> array;
  for (int i = 0; i < 5; ++i) array.add(probe);
  array.raw().setCapacity(2);
  EXPECT_EQ(array.getCount(), 2);
  EXPECT_EQ(probe->references(), 3);
}

TEST(SimpleArray, OnlyTheCleaningKindEmptiesTheSlotsItGivesUp) {
  const P<Probe> probe = makeObject<Probe>();
  TSimpleArray<P<IBase>> plain;
  plain.ensureCapacity(1);
  plain[0] = probe;
  plain.setCountRaw(1);
  EXPECT_TRUE(plain.remove(probe));
  EXPECT_EQ(plain.getCount(), 0);
  EXPECT_EQ(probe->references(), 2) << "the vacated slot keeps its element";

  TCleaningSimpleArray<P<IBase>> cleaning;
  cleaning.add(probe);
  EXPECT_TRUE(cleaning.remove(probe));
  EXPECT_EQ(probe->references(), 2) << "only the plain array's slot holds it now";
}

class Listener : public Probe {
 public:
  std::function<void(Listener*)> onCall;
  int calls = 0;
  void call() {
    ++calls;
    if (onCall) onCall(this);
  }
};

TEST(FrailArray, CountsOnlyItsStrongEntries) {
  const P<Listener> listener = makeObject<Listener>();
  TFrailArray<Listener> listeners;
  listeners.add(listener, true);
  listeners.add(listener, false);
  EXPECT_EQ(listener->references(), 2);
  EXPECT_TRUE(listeners.remove(listener));  // the first entry, the strong one
  EXPECT_EQ(listener->references(), 1);
  EXPECT_EQ(listeners.getCount(), 1);
  EXPECT_TRUE(listeners.remove(listener));
  EXPECT_FALSE(listeners.remove(listener));
  EXPECT_EQ(listener->references(), 1);
  {
    TFrailArray<Listener> strong;
    strong.add(listener, true);
  }
  EXPECT_EQ(listener->references(), 1);
}

TEST(FrailArray, WalksWhatStaysRegisteredOnceEach) {
  std::vector<P<Listener>> all;
  for (int i = 0; i < 4; ++i) all.push_back(makeObject<Listener>());
  TFrailArray<Listener> listeners;
  for (const P<Listener>& listener : all) listeners.add(listener, false);
  std::vector<Listener*> order;
  const P<Listener> latecomer = makeObject<Listener>();
  // The last one, visited first, removes itself and the first; the third adds a newcomer.
  all[3]->onCall = [&](Listener* self) {
    listeners.remove(self);
    listeners.remove(all[0]);
  };
  all[2]->onCall = [&](Listener*) { listeners.add(latecomer, false); };
  listeners.forEach([&](Listener* listener) {
    order.push_back(listener);
    listener->call();
  });
  EXPECT_EQ(order, (std::vector<Listener*>{all[3], all[2], all[1]}));
  EXPECT_EQ(latecomer->calls, 0);
  EXPECT_EQ(listeners.getCount(), 3);
  while (listeners.getCount() > 0) listeners.remove(dynamic_cast<Listener*>(listeners.getAt(0)));
}

/// A key whose hash the test chooses, with the operations that the table asks of a String.
struct Key {
  uint32_t hash;
  std::string text;
  const Key* operator->() const { return this; }
  const Key& operator*() const { return *this; }
  int32_t hashCode() const { return static_cast<int32_t>(hash); }
  bool equalsAt(const Key& other, int32_t, int32_t) const { return text == other.text; }
};

using Table = TSimpleHashTable<Key, int>;

std::string entriesOf(const Table& table) {
  std::string entries;
  for (Table::Cursor at = table.first(); at.node; at = table.next(at)) entries += at.node->key.text;
  return entries;
}

TEST(HashTable, GrowsAtEightyPercentOfItsBuckets) {
  Table table;
  EXPECT_FALSE(table.remove({1, "a"}));
  const struct { int entries, buckets; } steps[] = {{1, 10}, {7, 10}, {8, 20}, {15, 20}, {16, 40}, {32, 80}};
  int added = 0;
  for (const auto& step : steps) {
    for (; added < step.entries; ++added) table.set({static_cast<uint32_t>(added), std::to_string(added)}, added);
    EXPECT_EQ(table.getBucketCount(), step.buckets) << step.entries;
    EXPECT_EQ(table.getCount(), step.entries);
  }
  table.set({3, "3"}, 33);
  EXPECT_EQ(table.getCount(), 32);
  EXPECT_EQ(table.getBucketCount(), 80);
  EXPECT_EQ(table.find({3, "3"})->value, 33);
}

TEST(HashTable, TellsCollidingKeysApartAndKeepsItsOrder) {
  Table table;
  table.set({5, "a"}, 1);
  table.set({15, "b"}, 2);  // the same bucket of 10
  table.set({5, "c"}, 3);   // the same hash
  table.set({2, "d"}, 4);
  EXPECT_EQ(entriesOf(table), "dcba") << "by bucket, the newest first in each";
  uint32_t hash = 0;
  EXPECT_EQ(table.find({5, "c"}, &hash)->value, 3);
  EXPECT_EQ(hash, 5u);
  EXPECT_EQ(table.find({5, "b"}), nullptr);
  EXPECT_TRUE(table.remove({5, "a"}));
  EXPECT_FALSE(table.remove({5, "a"}));
  EXPECT_EQ(entriesOf(table), "dcb");
  table.clear();
  EXPECT_EQ(table.getBucketCount(), 0);
  EXPECT_EQ(entriesOf(table), "");
}

}  // namespace
}  // namespace zorp::test
