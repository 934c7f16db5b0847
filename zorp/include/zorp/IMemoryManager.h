#pragma once

#include <cstdint>

#include "zorp/IMemoryBlock.h"
#include "zorp/P.h"

namespace zorp {

/// Hands out memory blocks and takes them back when their last reference goes, to hand them out again. Any thread
/// may call.
class IMemoryManager : public virtual IBase {
 public:
  /// A block of `size` bytes, not cleared; a negative size throws CInvalidArgError.
  virtual P<IMemoryBlock> getBlock(int32_t size) = 0;
  /// Frees every block that waits to be handed out again.
  virtual void purge() = 0;
  /// The bytes waiting in the cache, each block counted as the smallest size that its bucket serves.
  virtual uint32_t getCachedBytes() const = 0;
};

}  // namespace zorp
