#pragma once

#include <cstddef>
#include <cstdint>

#include "zorp/CMemoryIOStream.h"
#include "zorp/IMemoryBlock.h"

namespace v2udoza {

/// Bytes put together in one of a node's work buffers, from its start, through a memory stream over it. Fields go
/// in big-endian, as the transport stream wants them. A buffer too small for the bytes grows and stays grown.
class Assembly {
 public:
  explicit Assembly(zorp::IMemoryBlock* buffer) : stream_(buffer) {}
  Assembly(const Assembly&) = delete;
  Assembly& operator=(const Assembly&) = delete;

  void put8(uint32_t value) {
    const uint8_t byte = static_cast<uint8_t>(value);
    stream_.write(&byte, 1);
  }
  void put16(uint32_t value) {
    const uint8_t bytes[] = {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    stream_.write(bytes, sizeof bytes);
  }
  void put32(uint32_t value) {
    const uint8_t bytes[] = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                             static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    stream_.write(bytes, sizeof bytes);
  }
  void put(const void* bytes, size_t count) { stream_.write(bytes, static_cast<int32_t>(count)); }
  template <size_t N>
  void put(const uint8_t (&bytes)[N]) {
    put(bytes, N);
  }
  /// `count` copies of the byte.
  void fill(uint8_t byte, size_t count);

  size_t size() { return static_cast<size_t>(stream_.getPosition()); }
  const uint8_t* data() const { return stream_.getMemoryBlock()->getConstData(); }
  uint8_t* mutableData() { return stream_.getMemoryBlock()->getData(); }

 private:
  zorp::CMemoryIOStreamNoLock stream_;
};

inline void Assembly::fill(uint8_t byte, size_t count) {
  uint8_t chunk[256];
  for (auto& b : chunk) b = byte;
  while (count > 0) {
    const size_t piece = count < sizeof chunk ? count : sizeof chunk;
    put(chunk, piece);
    count -= piece;
  }
}

}  // namespace v2udoza
