#pragma once

#include "zorp/CObject.h"
#include "zorp/IMemoryBlock.h"

namespace zorp {

/// What every memory block does the same way. A block is a size and a capacity over one buffer; the subclasses
/// decide where buffers come from (reallocate, assign, makeOwned).
class CMemoryBlockBase : public CObject, public virtual IMemoryBlock {
 public:
  void reserve(int32_t capacity) override;
  int32_t getCapacity() const override { return capacity_; }
  void setSize(int32_t size) override;
  int32_t getSize() const override { return size_; }
  void fill(int32_t byte) override;
  uint8_t* getData() override { return data_; }
  const uint8_t* getConstData() const override { return data_; }
  int32_t compare(const IMemoryBlock* other) const override;
  bool startsWith(const IMemoryBlock* other) const override;
  void remove(int32_t offset, int32_t count) override;
  void appendBlock(const IMemoryBlock* other) override;
  void append(const void* source, int32_t count) override;

  /// The size as four bytes, least significant first, then the bytes in use.
  void store(IOutStream& stream) const override;
  /// Reads what store() wrote; a negative size throws CInvalidArgError and leaves the block as it was.
  bool load(IInStream& stream) override;

 protected:
  /// Whether any of `count` bytes at `source` lies in this block's buffer.
  bool overlaps(const void* source, int32_t count) const;
  /// Throws CInvalidArgError for a negative count, naming the method.
  static void requireCount(int32_t count, const char* method);

  uint8_t* data_ = nullptr;  // null while the capacity is 0
  int32_t capacity_ = 0;
  int32_t size_ = 0;  // never above the capacity
};

}  // namespace zorp
