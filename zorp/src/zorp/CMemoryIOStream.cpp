#include "zorp/CMemoryIOStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "zorp/CError.h"
#include "zorp/CMemoryBlock.h"
#include "zorp/CObjectError.h"
#include "zorp/CURIError.h"
#include "zorp/IMutexFactory.h"
#include "zorp/IURI.h"

namespace zorp {

MemoryStreamLocking::Mutex::Mutex() : mutex(createMutex()) {}

void MemoryStreamLocking::Mutex::lock() { mutex->lock(); }

void MemoryStreamLocking::Mutex::unlock() { mutex->unlock(); }

template <class Locking>
class TMemoryIOStream<Locking>::Guard {
 public:
  explicit Guard(const TMemoryIOStream& stream) : lock_(stream.lock_) { lock_.lock(); }
  ~Guard() { lock_.unlock(); }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

 private:
  Locking& lock_;
};

template <class Locking>
TMemoryIOStream<Locking>::TMemoryIOStream(IMemoryBlock* block, const IURI* uri)
    : block_(block ? P<IMemoryBlock>(block) : makeObject<CMemoryBlock>()), uri_(uri ? uri->clone() : nullptr) {}

template <class Locking>
TMemoryIOStream<Locking>::~TMemoryIOStream() {
  uri_ = nullptr;  // the URI goes before the block
}

template <class Locking>
void TMemoryIOStream<Locking>::checkOpen() const {
  if (closed_) throw CStreamClosedError();
}

template <class Locking>
int64_t TMemoryIOStream<Locking>::remaining() const {
  return std::max<int64_t>(0, block_->getSize() - position_);
}

template <class Locking>
void TMemoryIOStream<Locking>::clear() {
  const Guard guard(*this);
  block_->setSize(0);
  position_ = 0;
}

template <class Locking>
int64_t TMemoryIOStream<Locking>::getPosition() {
  const Guard guard(*this);
  return position_;
}

template <class Locking>
int64_t TMemoryIOStream<Locking>::getSize() {
  const Guard guard(*this);
  return block_->getSize();
}

template <class Locking>
bool TMemoryIOStream<Locking>::isClosed() {
  const Guard guard(*this);
  return closed_;
}

template <class Locking>
void TMemoryIOStream<Locking>::close() {
  const Guard guard(*this);
  closed_ = true;
}

template <class Locking>
P<IURI> TMemoryIOStream<Locking>::getURI() {
  const Guard guard(*this);
  return uri_;
}

template <class Locking>
int32_t TMemoryIOStream<Locking>::read(void* buffer, int32_t count) {
  const Guard guard(*this);
  checkOpen();
  const auto n = static_cast<int32_t>(std::clamp<int64_t>(count, 0, remaining()));
  if (n > 0) std::memcpy(buffer, block_->getConstData() + position_, static_cast<size_t>(n));
  position_ += n;
  return n;
}

template <class Locking>
int32_t TMemoryIOStream<Locking>::skip(int32_t count) {
  const Guard guard(*this);
  checkOpen();
  const auto n = static_cast<int32_t>(std::clamp<int64_t>(count, 0, remaining()));
  position_ += n;
  return n;
}

template <class Locking>
bool TMemoryIOStream<Locking>::isEof() {
  const Guard guard(*this);
  return position_ >= block_->getSize();
}

template <class Locking>
void TMemoryIOStream<Locking>::write(const void* data, int32_t count) {
  const Guard guard(*this);
  checkOpen();
  if (count < 0) throw CInvalidArgError("a negative count", "write", this);
  constexpr int64_t kLargest = std::numeric_limits<int32_t>::max();
  const int64_t size = block_->getSize();
  const int64_t start = std::min(position_, size);  // where the stream writes, even if the block was shrunk
  const int64_t end = start + count;
  if (end > kLargest) throw COutOfmemoryException("A memory stream cannot hold more than 2 GiB.", end);
  if (end >= block_->getCapacity()) {  // reaching the capacity counts, so that appends keep doubling it
    block_->reserve(static_cast<int32_t>(std::min(2 * size, kLargest)));
    block_->reserve(static_cast<int32_t>(end));
  }
  if (count > 0) std::memcpy(block_->getData() + start, data, static_cast<size_t>(count));
  position_ = end;
  if (end > size) block_->setSize(static_cast<int32_t>(end));
}

template <class Locking>
int32_t TMemoryIOStream<Locking>::writeBytes(const uint8_t* data, int32_t count) {
  write(data, count);
  return count;
}

template <class Locking>
void TMemoryIOStream<Locking>::flush() {
  const Guard guard(*this);
  checkOpen();
}

template <class Locking>
P<IStreamMarker> TMemoryIOStream<Locking>::createMarker() {
  const Guard guard(*this);
  checkOpen();
  return makeObject<CMarker>(position_);
}

template <class Locking>
void TMemoryIOStream<Locking>::resetToMarker(IStreamMarker* marker) {
  const Guard guard(*this);
  checkOpen();
  IMarker* const own = castTo<IMarker>(marker);
  if (!own) {
    if (!marker) throw CInvalidArgError("no marker", "resetToMarker", this);
    throw CCastError(marker, typeid(IMarker));
  }
  seek(own->getPosition());
}

template <class Locking>
void TMemoryIOStream<Locking>::seek(int64_t position) {
  const Guard guard(*this);
  checkOpen();
  if (position < 0 || position > block_->getSize()) throw CInvalidArgError();
  position_ = position;
}

template <class Locking>
void TMemoryIOStream<Locking>::seekFromEnd(int64_t offset) {
  seek(getSize() + offset);
}

template <class Locking>
void TMemoryIOStream<Locking>::seekRelative(int64_t offset) {
  seek(getPosition() + offset);
}

template class TMemoryIOStream<MemoryStreamLocking::Mutex>;
template class TMemoryIOStream<MemoryStreamLocking::None>;

}  // namespace zorp
