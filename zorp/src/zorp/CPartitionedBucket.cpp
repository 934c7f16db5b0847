#include "zorp/CPartitionedBucket.h"

#include "zorp/CArray.h"
#include "zorp/CConstMultiEnum.h"
#include "zorp/CEmptyEnum.h"
#include "zorp/CMultiEnum.h"
#include "zorp/CObjectError.h"

namespace zorp {

namespace {

constexpr const char* kSourceFile = "zorp/src/zorp/CPartitionedBucket";
constexpr int32_t kGrowthStep = 10;

}  // namespace

CPartitionedBucket::CPartitionedBucket() : partitions_(false) {}

P<IArray> CPartitionedBucket::find(const String& key) const {
  const P<IBase> bucket = partitions_.getValue(key);
  return dynamic_cast<IArray*>(bucket.get());
}

P<IArray> CPartitionedBucket::findOrMake(const String& key, const char* operation) {
  // A partition under the null key would stand for every partition, itself included, without end.
  if (key->isNull()) throw CInvalidArgError("key is null", operation, this);
  P<IArray> bucket = find(key);
  if (!bucket) {
    bucket = makeObject<CArray>(kGrowthStep);
    partitions_.setValue(key, bucket.get());
  }
  return bucket;
}

std::vector<String> CPartitionedBucket::keys() const {
  std::vector<String> keys;
  for (const P<IConstEnum> names = partitions_.getNames(); names->hasMore();) {
    keys.emplace_back(castTo<IString>(names->next().get()));
  }
  return keys;
}

void CPartitionedBucket::add(const String& key, IBase* element) {
  findOrMake(key, "CPartitionedBucket::add")->add(element);
}

void CPartitionedBucket::addEnum(const String& key, IEnum* elements) {
  findOrMake(key, "CPartitionedBucket::addEnum")->addEnum(elements);
}

bool CPartitionedBucket::remove(const String& key, IBase* element) {
  if (!key->isNull()) {
    const P<IArray> bucket = find(key);
    return bucket && bucket->remove(element);
  }
  bool removed = false;
  for (const String& name : keys()) removed = remove(name, element) || removed;
  return removed;
}

void CPartitionedBucket::removeEnum(const String& key, IEnum* elements) {
  if (!key->isNull()) {
    if (const P<IArray> bucket = find(key)) bucket->removeEnum(elements);
    return;
  }
  // The enumerator can be read once; every partition gets the elements it yielded.
  const P<IArray> taken = makeObject<CArray>(kGrowthStep);
  taken->addEnum(elements);
  for (const String& name : keys()) removeEnum(name, taken->getEnum());
}

void CPartitionedBucket::removePartition(const String& key) {
  if (key->isNull()) {
    partitions_.clear();
  } else {
    partitions_.removeValue(key);
  }
}

int32_t CPartitionedBucket::getCount(const String& key) {
  if (!key->isNull()) {
    const P<IArray> bucket = find(key);
    return bucket ? bucket->getCount() : 0;
  }
  int32_t count = 0;
  for (const String& name : keys()) count += getCount(name);
  return count;
}

bool CPartitionedBucket::contains(const String& key, IBase* element) {
  if (!key->isNull()) {
    const P<IArray> bucket = find(key);
    return bucket && bucket->contains(element);
  }
  for (const String& name : keys()) {
    if (contains(name, element)) return true;
  }
  return false;
}

P<IEnum> CPartitionedBucket::getEnum(const String& key) {
  if (!key->isNull()) {
    if (const P<IArray> bucket = find(key)) return bucket->getEnum();
    P<IEnum> empty;
    CEmptyEnum::create(empty, kSourceFile, __LINE__);
    return empty;
  }
  const P<CMultiEnum> all = makeObject<CMultiEnum>();
  for (const String& name : keys()) all->add(find(name)->getEnum());
  return all;
}

P<IConstEnum> CPartitionedBucket::getConstEnum(const String& key) {
  if (!key->isNull()) {
    if (const P<IArray> bucket = find(key)) return bucket->getConstEnum();
    P<IConstEnum> empty;
    CEmptyEnum::create(empty, kSourceFile, __LINE__);
    return empty;
  }
  const P<CConstMultiEnum> all = makeObject<CConstMultiEnum>();
  for (const String& name : keys()) all->add(find(name)->getEnum().get());
  return all;
}

bool CPartitionedBucket::isEmpty(const String& key) {
  if (!key->isNull()) {
    const P<IArray> bucket = find(key);
    return !bucket || bucket->isEmpty();
  }
  for (const String& name : keys()) {
    if (!isEmpty(name)) return false;
  }
  return true;
}

void CPartitionedBucket::clear(const String& key) { removePartition(key); }

void CPartitionedBucket::compact(const String& key) {
  if (!key->isNull()) {
    if (const P<IArray> bucket = find(key)) bucket->compact();
    return;
  }
  for (const String& name : keys()) compact(name);
}

}  // namespace zorp
