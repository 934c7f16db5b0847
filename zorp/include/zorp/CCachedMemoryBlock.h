#pragma once

#include "zorp/CMemoryBlockBase.h"

namespace zorp {

class CMemoryManager;

/// A block of a memory manager, with a buffer of a power of two bytes. Its last release gives it back to the
/// manager that made it rather than freeing it. While handed out it keeps its manager alive; while it waits in the
/// cache it does not.
class CCachedMemoryBlock : public CMemoryBlockBase {
 public:
  /// `size` bytes in a new buffer of 2 << bucketIndex bytes.
  CCachedMemoryBlock(CMemoryManager* manager, int32_t size, int32_t bucketIndex);
  ~CCachedMemoryBlock() override;

  void release() const override;

  /// Takes over a buffer, without freeing or copying anything.
  virtual void setBuffer(uint8_t* data, int32_t capacity, int32_t bucketIndex);

  /// Growing beyond the capacity swaps buffers with a block of the manager's next size; beyond its largest bucket
  /// that is impossible and throws CCastError, leaving the block as it was.
  void reallocate(int32_t capacity) override;
  void assign(const void* source, int32_t count) override;
  void makeOwned() override {}

 private:
  friend class CMemoryManager;

  int32_t bucketIndex_;
  P<CMemoryManager> manager_;           // null while the block waits in the cache
  CCachedMemoryBlock* next_ = nullptr;  // in the bucket's list of waiting blocks
};

}  // namespace zorp
