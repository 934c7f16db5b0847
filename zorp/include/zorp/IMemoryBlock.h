#pragma once

#include <cstdint>

#include "zorp/ISerializable.h"

namespace zorp {

/// A counted, resizable byte buffer. Sizes, capacities, offsets and counts are byte counts and never negative; one
/// that is, or that would pass the largest 32-bit count, throws CInvalidArgError. A block is used by one thread at a
/// time. Growing allocates exactly what is asked for: callers that append often reserve in larger steps themselves.
class IMemoryBlock : public virtual IBase, public virtual ISerializable {
 public:
  /// Replaces the buffer by one of exactly `capacity` bytes, keeping the bytes in use; a smaller one cuts the size.
  virtual void reallocate(int32_t capacity) = 0;
  /// Makes the capacity at least `capacity`; it never shrinks here.
  virtual void reserve(int32_t capacity) = 0;
  virtual int32_t getCapacity() const = 0;
  /// Grows the capacity to exactly `size` when needed; new bytes are not cleared. Shrinking keeps the buffer.
  virtual void setSize(int32_t size) = 0;
  virtual int32_t getSize() const = 0;
  /// Sets every byte in use to the low 8 bits of `byte`.
  virtual void fill(int32_t byte) = 0;
  /// Null while the capacity is 0. Valid until the block is resized or released.
  virtual uint8_t* getData() = 0;
  virtual const uint8_t* getConstData() const = 0;
  /// Makes the block a copy of `count` bytes at `source`, which may lie in the block itself.
  virtual void assign(const void* source, int32_t count) = 0;
  /// Orders by size first, so that a shorter block comes first whatever its bytes: the result is then the difference
  /// of the sizes. Blocks of one size order by their bytes, unsigned, as -1, 0 or 1.
  virtual int32_t compare(const IMemoryBlock* other) const = 0;
  virtual bool startsWith(const IMemoryBlock* other) const = 0;
  /// Takes `count` bytes out at `offset`; the range lies within the size.
  virtual void remove(int32_t offset, int32_t count) = 0;
  /// Appends the other block's bytes; it may be this block.
  virtual void appendBlock(const IMemoryBlock* other) = 0;
  /// Appends `count` bytes at `source`, which may lie in the block itself.
  virtual void append(const void* source, int32_t count) = 0;
  /// Makes sure the block has a buffer of its own, not one that it borrows.
  virtual void makeOwned() = 0;
};

}  // namespace zorp
