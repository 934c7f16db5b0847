#pragma once

#include <memory>

#include "zorp/CObject.h"
#include "zorp/IMemoryManager.h"
#include "zorp/IMutex.h"

namespace zorp {

class CCachedMemoryBlock;

/// Recycles blocks by size class. Bucket i serves the sizes from 2^i up to 2^(i+1) - 1 (bucket 0 also size 0) with
/// buffers of 2 << i bytes; a size beyond the last bucket gets a plain CMemoryBlock that is freed as usual. Each
/// bucket has its own lock, so threads that use different sizes do not wait for each other.
class CMemoryManager : public virtual IMemoryManager, public CObject, public TCreatable<CMemoryManager> {
 public:
  explicit CMemoryManager(int32_t bucketCount = kStreamBuckets);
  ~CMemoryManager() override;

  P<IMemoryBlock> getBlock(int32_t size) override;
  void purge() override;
  uint32_t getCachedBytes() const override;

  /// The bucket that serves `size`: the position of its highest set bit, and 0 for 0.
  static int32_t getBucketIndex(int32_t size);

  /// The buckets of a manager made without a count, as the stream filters make for themselves: blocks up to 1 GiB.
  static constexpr int32_t kStreamBuckets = 30;

 private:
  friend class CCachedMemoryBlock;

  struct Bucket {
    P<IMutex> mutex;
    CCachedMemoryBlock* head = nullptr;
  };

  /// Takes back a block whose last reference has gone.
  void giveBack(CCachedMemoryBlock* block);

  const uint32_t cacheLimit_ = ~uint32_t{0};
  mutable int32_t cachedBytes_ = 0;  // changed under the lock of the bucket concerned
  const int32_t bucketCount_;
  const std::unique_ptr<Bucket[]> buckets_;
};

}  // namespace zorp
