#include "zorp/CMemoryManager.h"

#include <bit>
#include <cstring>

#include "zorp/CCachedMemoryBlock.h"
#include "zorp/CMemoryBlock.h"
#include "zorp/CMutexLock.h"
#include "zorp/CObjectError.h"
#include "zorp/IMutexFactory.h"
#include "zorp/atomic.h"

namespace zorp {
namespace {

// Bucket 30 would need buffers of 2^31 bytes, one more than a block can count.
constexpr int32_t kMostBuckets = 30;

/// What a waiting block of bucket i counts for in the cached bytes: the smallest size that the bucket serves.
int32_t cachedWeight(int32_t bucketIndex) { return static_cast<int32_t>(uint32_t{1} << bucketIndex); }

}  // namespace

CCachedMemoryBlock::CCachedMemoryBlock(CMemoryManager* manager, int32_t size, int32_t bucketIndex)
    : bucketIndex_(bucketIndex), manager_(manager) {
  const int32_t capacity = int32_t{2} << bucketIndex;
  data_ = new uint8_t[static_cast<size_t>(capacity)];
  capacity_ = capacity;
  size_ = size;
}

CCachedMemoryBlock::~CCachedMemoryBlock() { delete[] data_; }

void CCachedMemoryBlock::release() const {
  if (atomicDecrement(&referenceCount_) != 0) return;
  if (manager_) {
    manager_->giveBack(const_cast<CCachedMemoryBlock*>(this));
    return;
  }
  referenceCount_ = kBeingDestroyed;
  destroy();
}

void CCachedMemoryBlock::setBuffer(uint8_t* data, int32_t capacity, int32_t bucketIndex) {
  data_ = data;
  capacity_ = capacity;
  bucketIndex_ = bucketIndex;
}

void CCachedMemoryBlock::reallocate(int32_t capacity) {
  requireCount(capacity, "CCachedMemoryBlock::reallocate");
  if (capacity_ < capacity) {
    if (!manager_) throw CInvalidObjectStateError("the block waits in its manager's cache", this);
    const P<IMemoryBlock> larger = manager_->getBlock(capacity);
    auto* const other = castToOrThrow<CCachedMemoryBlock>(larger.get());
    if (size_ > 0) std::memcpy(other->data_, data_, static_cast<size_t>(size_));
    uint8_t* const oldData = data_;
    const int32_t oldCapacity = capacity_;
    const int32_t oldBucket = bucketIndex_;
    setBuffer(other->data_, other->capacity_, other->bucketIndex_);
    other->setBuffer(oldData, oldCapacity, oldBucket);
    other->size_ = 0;
    // Dropping `larger` returns the old buffer to the cache, under the bucket of its own size.
  }
  if (capacity < size_) size_ = capacity;
}

void CCachedMemoryBlock::assign(const void* source, int32_t count) {
  requireCount(count, "CCachedMemoryBlock::assign");
  if (count > capacity_ && overlaps(source, count)) {
    // Growing hands the old buffer back to the cache, where another thread may take it at once.
    const P<IMemoryBlock> copy = makeObject<CMemoryBlock>(count, source);
    assign(copy->getConstData(), count);
    return;
  }
  reserve(count);
  if (count > 0) std::memmove(data_, source, static_cast<size_t>(count));
  size_ = count;
}

CMemoryManager::CMemoryManager(int32_t bucketCount)
    : bucketCount_(bucketCount), buckets_([bucketCount] {
        if (bucketCount < 0 || bucketCount > kMostBuckets) {
          throw CInvalidArgError("a memory manager has from 0 to 30 buckets", "CMemoryManager::CMemoryManager");
        }
        return std::make_unique<Bucket[]>(static_cast<size_t>(bucketCount));
      }()) {
  for (int32_t i = 0; i < bucketCount_; ++i) buckets_[i].mutex = createMutex();
}

CMemoryManager::~CMemoryManager() { CMemoryManager::purge(); }

int32_t CMemoryManager::getBucketIndex(int32_t size) {
  return size <= 0 ? 0 : std::bit_width(static_cast<uint32_t>(size)) - 1;
}

P<IMemoryBlock> CMemoryManager::getBlock(int32_t size) {
  if (size < 0) throw CInvalidArgError("a block size must not be negative", "CMemoryManager::getBlock", this);
  const int32_t index = getBucketIndex(size);
  if (index >= bucketCount_) return makeObject<CMemoryBlock>(size);

  Bucket& bucket = buckets_[index];
  CCachedMemoryBlock* block = nullptr;
  {
    const CMutexLock lock(bucket.mutex);
    block = bucket.head;
    if (block) {
      bucket.head = block->next_;
      block->next_ = nullptr;
      atomicSubtract(&cachedBytes_, cachedWeight(index));
    }
  }
  if (!block) return P<IMemoryBlock>::adopt(new CCachedMemoryBlock(this, size, index));

  // The block waited with no reference and no manager; its first reference is the caller's.
  block->referenceCount_ = 1;
  block->manager_ = this;
  block->size_ = size;
  return P<IMemoryBlock>::adopt(block);
}

void CMemoryManager::giveBack(CCachedMemoryBlock* block) {
  const P<CMemoryManager> keepAlive = this;
  Bucket& bucket = buckets_[block->bucketIndex_];
  const CMutexLock lock(bucket.mutex);
  block->next_ = bucket.head;
  bucket.head = block;
  block->manager_ = nullptr;  // a waiting block must not keep its manager alive
  atomicAdd(&cachedBytes_, cachedWeight(block->bucketIndex_));
  // With the limit at its largest, the cache never grows past it; purge() would take the bucket locks one by one.
  if (getCachedBytes() > cacheLimit_) purge();
}

void CMemoryManager::purge() {
  for (int32_t i = 0; i < bucketCount_; ++i) {
    const CMutexLock lock(buckets_[i].mutex);
    while (CCachedMemoryBlock* block = buckets_[i].head) {
      buckets_[i].head = block->next_;
      atomicSubtract(&cachedBytes_, cachedWeight(i));
      delete block;
    }
  }
}

uint32_t CMemoryManager::getCachedBytes() const { return static_cast<uint32_t>(std::atomic_ref(cachedBytes_).load()); }

}  // namespace zorp
