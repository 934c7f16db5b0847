#pragma once

#include <cstdint>

#include "zorp/IBase.h"
#include "zorp/P.h"
#include "zorp/String.h"

namespace zorp {

class IConstEnum;
class IEnum;

/// Object arrays, the partitions, each found by a key that is folded to lower case ("Video" and "video" are one
/// partition). The null key stands for every partition where an operation says so, taken in the order of the bucket's
/// names; the empty key is an ordinary one. A partition exists from its first add until it is removed, also while it
/// is empty. A missing partition is no error. Not locked.
class IPartitionedBucket : public virtual IBase {
 public:
  /// Makes the partition when there is none. Throws CInvalidArgError for the null key.
  virtual void add(const String& key, IBase* element) = 0;
  /// Adds every element that `elements` yields. Throws CInvalidArgError for the null key.
  virtual void addEnum(const String& key, IEnum* elements) = 0;
  /// Removes the first occurrence; with the null key, from every partition. True when something was removed.
  virtual bool remove(const String& key, IBase* element) = 0;
  /// Removes every element that `elements` yields (reading it to its end); with the null key, from every partition.
  virtual void removeEnum(const String& key, IEnum* elements) = 0;
  /// The null key removes every partition.
  virtual void removePartition(const String& key) = 0;
  /// With the null key, the sum over every partition.
  virtual int32_t getCount(const String& key) = 0;
  /// With the null key, whether any partition holds the element.
  virtual bool contains(const String& key, IBase* element) = 0;
  /// The partition's elements; with the null key, those of every partition, partition by partition.
  virtual P<IEnum> getEnum(const String& key) = 0;
  virtual P<IConstEnum> getConstEnum(const String& key) = 0;
  /// With the null key, whether every partition is empty.
  virtual bool isEmpty(const String& key) = 0;
  /// The same as removePartition().
  virtual void clear(const String& key) = 0;
  /// Gives up the partition's unused room; with the null key, every partition's.
  virtual void compact(const String& key) = 0;
};

}  // namespace zorp
