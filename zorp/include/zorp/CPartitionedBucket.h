#pragma once

#include <vector>

#include "zorp/CObject.h"
#include "zorp/CValueList.h"
#include "zorp/IPartitionedBucket.h"

namespace zorp {

class IArray;

/// The partitioned bucket: a CArray for each partition, kept in a value list that folds its names to lower case.
class CPartitionedBucket : public CObject, public IPartitionedBucket {
 public:
  CPartitionedBucket();

  void add(const String& key, IBase* element) override;
  void addEnum(const String& key, IEnum* elements) override;
  bool remove(const String& key, IBase* element) override;
  void removeEnum(const String& key, IEnum* elements) override;
  void removePartition(const String& key) override;
  int32_t getCount(const String& key) override;
  bool contains(const String& key, IBase* element) override;
  P<IEnum> getEnum(const String& key) override;
  P<IConstEnum> getConstEnum(const String& key) override;
  bool isEmpty(const String& key) override;
  void clear(const String& key) override;
  void compact(const String& key) override;

 private:
  /// The partition's array, or null.
  P<IArray> find(const String& key) const;
  /// The partition's array, made when there is none.
  P<IArray> findOrMake(const String& key, const char* operation);
  /// The keys of every partition, in the order of the names.
  std::vector<String> keys() const;

  CValueList partitions_;
};

}  // namespace zorp
