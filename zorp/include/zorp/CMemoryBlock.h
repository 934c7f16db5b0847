#pragma once

#include "zorp/CMemoryBlockBase.h"

namespace zorp {

/// A memory block on the heap. It always owns its buffer.
class CMemoryBlock : public CMemoryBlockBase, public TCreatable<CMemoryBlock> {
 public:
  /// A block of `size` bytes, copied from `source` when it is given and left as allocated otherwise.
  explicit CMemoryBlock(int32_t size = 0, const void* source = nullptr);
  ~CMemoryBlock() override;

  void reallocate(int32_t capacity) override;
  void assign(const void* source, int32_t count) override;
  void makeOwned() override {}
};

}  // namespace zorp
