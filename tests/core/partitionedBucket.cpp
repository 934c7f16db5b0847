/*
 * Exercises a bucket that keeps reference-counted objects in partitions chosen by a string key.
 * The cases start from a fixture with two partitions and mostly check results by draining
 * enumerators into vectors of raw pointers, so that identity and order are compared. Two rules run
 * through them: keys are folded, so "A" and "a" meet in one partition, and the null key, String(),
 * addresses the partitions together, except in an add, which needs one partition to put the
 * element in.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/Probe.h"
#include "zorp/CArray.h"
#include "zorp/CObjectError.h"
#include "zorp/CPartitionedBucket.h"
#include "zorp/IConstEnum.h"
#include "zorp/IEnum.h"

namespace zorp {
namespace {

using test::Probe;

// Drains the enumerator, so it is spent afterwards. The raw pointers hold no reference; they are
// good for as long as the bucket or the fixture keeps the objects.
std::vector<const IBase*> elements(const P<IEnum>& e) {
  std::vector<const IBase*> result;
  while (e->hasMore()) result.push_back(e->next().get());
  return result;
}

std::vector<const IBase*> elements(const P<IConstEnum>& e) {
  std::vector<const IBase*> result;
  while (e->hasMore()) result.push_back(e->next().get());
  return result;
}

/// The partitions of the bucket in the order the bucket takes them, read through the key of each.
std::vector<const IBase*> everyPartition(CPartitionedBucket& bucket, const std::vector<const char*>& keys) {
  std::vector<const IBase*> result;
  for (const char* key : keys) {
    for (const IBase* element : elements(bucket.getEnum(String(key)))) result.push_back(element);
  }
  return result;
}

class PartitionedBucket : public ::testing::Test {
 protected:
  /// a: [x, y], b: [z]
  void SetUp() override {
    bucket.add(String("A"), x);
    bucket.add(String("a"), y);
    bucket.add(String("b"), z);
  }

  /// The keys in the order that every-partition operations take them.
  std::vector<const char*> keyOrder() {
    // The order of the partitions is read from the bucket rather than assumed: the walk gives x,
    // y, z or z, x, y, and z in front means that b comes first. The bucket must hold something
    // here, because front() of an empty vector is undefined.
    const std::vector<const IBase*> all = elements(bucket.getEnum(String()));
    return all.front() == z.get() ? std::vector<const char*>{"b", "a"} : std::vector<const char*>{"a", "b"};
  }

  // Each pointer holds a reference of its own, so the probes survive their removal from the bucket
  // and can still be compared.
  const P<Probe> x = makeObject<Probe>(), y = makeObject<Probe>(), z = makeObject<Probe>();
  CPartitionedBucket bucket;
};

TEST_F(PartitionedBucket, FindsPartitionsByFoldedKey) {
  EXPECT_EQ(bucket.getCount(String("a")), 2);
  EXPECT_EQ(bucket.getCount(String("B")), 1);
  EXPECT_TRUE(bucket.contains(String("A"), y));
  EXPECT_FALSE(bucket.contains(String("b"), y));
  EXPECT_EQ(elements(bucket.getEnum(String("a"))), (std::vector<const IBase*>{x, y}));
  EXPECT_EQ(elements(bucket.getConstEnum(String("a"))), (std::vector<const IBase*>{x, y}));

  // A key without a partition answers as an empty one and makes none.
  EXPECT_EQ(bucket.getCount(String("c")), 0);
  EXPECT_TRUE(elements(bucket.getEnum(String("c"))).empty());
  EXPECT_TRUE(elements(bucket.getConstEnum(String("c"))).empty());
  EXPECT_TRUE(bucket.isEmpty(String("c")));
  EXPECT_FALSE(bucket.remove(String("c"), x));
  EXPECT_EQ(bucket.getCount(String()), 3);
}

TEST_F(PartitionedBucket, TheNullKeyStandsForEveryPartition) {
  EXPECT_EQ(bucket.getCount(String()), 3);
  EXPECT_EQ(elements(bucket.getEnum(String())), everyPartition(bucket, keyOrder()));
  EXPECT_EQ(elements(bucket.getConstEnum(String())), everyPartition(bucket, keyOrder()));
  EXPECT_TRUE(bucket.contains(String(), z));
  EXPECT_FALSE(bucket.isEmpty(String()));

  // Now x lies in both partitions. One remove under the null key has to take it out of a and out
  // of b, which is why the second one finds nothing and returns false.
  bucket.add(String("b"), x);
  EXPECT_TRUE(bucket.remove(String(), x));
  EXPECT_FALSE(bucket.contains(String(), x));
  EXPECT_FALSE(bucket.remove(String(), x));

  bucket.remove(String("a"), y);
  bucket.remove(String("b"), z);
  EXPECT_TRUE(bucket.isEmpty(String("a")));
  EXPECT_TRUE(bucket.isEmpty(String()));
  EXPECT_EQ(bucket.getEnum(String("a"))->getCount(), 0);  // the partition stays, empty

  bucket.compact(String());
  bucket.removePartition(String());
  EXPECT_EQ(bucket.getCount(String()), 0);
  EXPECT_TRUE(elements(bucket.getEnum(String())).empty());
}

TEST_F(PartitionedBucket, RemovesAnEnumeratorsElementsFromEveryPartition) {
  // With x added, a is [x, y] and b is [z, x]. Taking out x and z must leave y alone in a and
  // nothing in b.
  bucket.add(String("b"), x);
  const P<IArray> gone = makeObject<CArray>(10);
  gone->add(x);
  gone->add(z);
  bucket.removeEnum(String(), gone->getEnum());
  EXPECT_EQ(elements(bucket.getEnum(String("a"))), std::vector<const IBase*>{y});
  EXPECT_TRUE(bucket.isEmpty(String("b")));

  const P<IArray> last = makeObject<CArray>(10);
  last->add(y);
  bucket.removeEnum(String("A"), last->getEnum());
  EXPECT_TRUE(bucket.isEmpty(String()));
}

TEST_F(PartitionedBucket, RefusesToMakeAPartitionUnderTheNullKey) {
  EXPECT_THROW(bucket.add(String(), x), CInvalidArgError);
  const P<IArray> more = makeObject<CArray>(10);
  more->add(x);
  EXPECT_THROW(bucket.addEnum(String(), more->getEnum()), CInvalidArgError);
  // Still the three elements of the fixture: neither refused call left a part of its work behind.
  EXPECT_EQ(bucket.getCount(String()), 3);

  bucket.addEnum(String(""), more->getEnum());  // the empty key is an ordinary one
  EXPECT_EQ(bucket.getCount(String("")), 1);
}

TEST_F(PartitionedBucket, ReleasesItsElementsWithAPartition) {
  bool destroyed = false;
  // The temporary pointer dies at the end of the statement, so from then on the bucket alone keeps
  // the probe, and the flag shows the moment it lets go.
  bucket.add(String("c"), makeObject<Probe>([&] { destroyed = true; }).get());
  EXPECT_FALSE(destroyed);
  bucket.clear(String("C"));
  EXPECT_TRUE(destroyed);
  // One reference is the fixture's and one the bucket's; clearing the null key drops the second.
  EXPECT_EQ(x->references(), 2);
  bucket.clear(String());
  EXPECT_EQ(x->references(), 1);
}

}  // namespace
}  // namespace zorp
