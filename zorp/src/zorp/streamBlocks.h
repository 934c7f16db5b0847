#pragma once

#include <algorithm>
#include <cstdint>

#include "zorp/CMemoryIOStream.h"
#include "zorp/CMemoryManager.h"

// The working buffers of the stream filters (the peekable and the Base64 streams), which hold whole contents in
// memory in blocks from a block cache, so that repeated use of one cache reuses the blocks.
namespace zorp {

/// The least block that a Base64 stream works in: 1 MiB.
inline constexpr int32_t kBase64Block = 1 << 20;

/// `given`, or a block cache of the filter's own.
inline P<IMemoryManager> blockCacheOr(IMemoryManager* given) {
  if (given) return P<IMemoryManager>(given);
  P<IMemoryManager> own;
  CMemoryManager::create(own, __FILE__, __LINE__);
  return own;
}

/// A memory stream, at position 0, over an emptied block of at least `room` bytes from `cache`.
inline P<CMemoryIOStream> emptyStreamFrom(IMemoryManager& cache, int32_t room) {
  const P<IMemoryBlock> block = cache.getBlock(std::max(room, 0));
  block->setSize(0);
  P<CMemoryIOStream> stream;
  CMemoryIOStream::create(stream, __FILE__, __LINE__, block);
  return stream;
}

}  // namespace zorp
