#include "zorp/CMemoryBlock.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "zorp/CObjectError.h"
#include "zorp/IStream.h"

namespace zorp {
namespace {

/// The bytes of a source that lies in the block that is about to change, copied out of harm's way; a source
/// elsewhere is used where it is.
class SafeSource {
 public:
  SafeSource(const void* source, int32_t count, bool inBlock) : bytes_(static_cast<const uint8_t*>(source)) {
    if (inBlock) {
      copy_.assign(bytes_, bytes_ + count);
      bytes_ = copy_.data();
    }
  }
  const uint8_t* get() const { return bytes_; }

 private:
  const uint8_t* bytes_;
  std::vector<uint8_t> copy_;
};

constexpr int32_t kSizeFieldBytes = 4;

}  // namespace

void CMemoryBlockBase::requireCount(int32_t count, const char* method) {
  if (count < 0) throw CInvalidArgError("a byte count must not be negative", method);
}

bool CMemoryBlockBase::overlaps(const void* source, int32_t count) const {
  if (!data_ || count <= 0) return false;
  const auto* first = static_cast<const uint8_t*>(source);
  return first < data_ + capacity_ && first + count > data_;
}

void CMemoryBlockBase::reserve(int32_t capacity) {
  requireCount(capacity, "CMemoryBlockBase::reserve");
  if (capacity_ < capacity) reallocate(capacity);
}

void CMemoryBlockBase::setSize(int32_t size) {
  requireCount(size, "CMemoryBlockBase::setSize");
  reserve(size);
  size_ = size;
}

void CMemoryBlockBase::fill(int32_t byte) {
  makeOwned();
  if (size_ > 0) std::memset(data_, byte & 0xFF, static_cast<size_t>(size_));
}

int32_t CMemoryBlockBase::compare(const IMemoryBlock* other) const {
  const int32_t otherSize = other->getSize();
  if (size_ != otherSize) return size_ - otherSize;
  if (size_ == 0) return 0;
  const int order = std::memcmp(data_, other->getConstData(), static_cast<size_t>(size_));  // compares unsigned
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

bool CMemoryBlockBase::startsWith(const IMemoryBlock* other) const {
  const int32_t otherSize = other->getSize();
  if (otherSize > size_) return false;
  return otherSize == 0 || std::memcmp(data_, other->getConstData(), static_cast<size_t>(otherSize)) == 0;
}

void CMemoryBlockBase::remove(int32_t offset, int32_t count) {
  if (offset < 0 || count < 0 || offset > size_ || count > size_ - offset) {
    throw CInvalidArgError("the range to remove does not lie within the block", "CMemoryBlockBase::remove", this);
  }
  makeOwned();
  const int32_t tail = size_ - offset - count;
  if (tail > 0) std::memmove(data_ + offset, data_ + offset + count, static_cast<size_t>(tail));
  setSize(size_ - count);
}

void CMemoryBlockBase::appendBlock(const IMemoryBlock* other) { append(other->getConstData(), other->getSize()); }

void CMemoryBlockBase::append(const void* source, int32_t count) {
  requireCount(count, "CMemoryBlockBase::append");
  if (count > std::numeric_limits<int32_t>::max() - size_) {
    throw CInvalidArgError("the block would grow beyond the largest size", "CMemoryBlockBase::append", this);
  }
  if (count == 0) return;
  const SafeSource bytes(source, count, overlaps(source, count));
  const int32_t oldSize = size_;
  setSize(oldSize + count);
  std::memcpy(data_ + oldSize, bytes.get(), static_cast<size_t>(count));
}

void CMemoryBlockBase::store(IOutStream& stream) const {
  uint8_t sizeField[kSizeFieldBytes];
  for (int i = 0; i < kSizeFieldBytes; ++i)
    sizeField[i] = static_cast<uint8_t>(static_cast<uint32_t>(size_) >> (8 * i));
  stream.write(sizeField, kSizeFieldBytes);
  stream.write(data_, size_);
}

bool CMemoryBlockBase::load(IInStream& stream) {
  uint8_t sizeField[kSizeFieldBytes];
  stream.readFully(sizeField, kSizeFieldBytes);
  uint32_t size = 0;
  for (int i = 0; i < kSizeFieldBytes; ++i) size |= static_cast<uint32_t>(sizeField[i]) << (8 * i);
  if (size > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
    throw CInvalidArgError("the stream gives a negative block size", "CMemoryBlockBase::load", this);
  }
  setSize(static_cast<int32_t>(size));
  stream.readFully(data_, size_);
  return true;
}

CMemoryBlock::CMemoryBlock(int32_t size, const void* source) {
  if (size == 0) return;
  setSize(size);
  if (source) std::memcpy(data_, source, static_cast<size_t>(size));
}

CMemoryBlock::~CMemoryBlock() { delete[] data_; }

void CMemoryBlock::reallocate(int32_t capacity) {
  requireCount(capacity, "CMemoryBlock::reallocate");
  uint8_t* const buffer = capacity > 0 ? new uint8_t[static_cast<size_t>(capacity)] : nullptr;
  const int32_t kept = std::min(size_, capacity);
  if (kept > 0) std::memcpy(buffer, data_, static_cast<size_t>(kept));
  delete[] data_;
  data_ = buffer;
  capacity_ = capacity;
  size_ = kept;
}

void CMemoryBlock::assign(const void* source, int32_t count) {
  requireCount(count, "CMemoryBlock::assign");
  const SafeSource bytes(source, count, count > capacity_ && overlaps(source, count));
  setSize(count);
  if (count > 0) std::memmove(data_, bytes.get(), static_cast<size_t>(count));
}

}  // namespace zorp
