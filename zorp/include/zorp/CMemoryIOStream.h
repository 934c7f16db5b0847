#pragma once

#include <cstdint>

#include "zorp/CObject.h"
#include "zorp/IMemoryBlock.h"
#include "zorp/IMutex.h"
#include "zorp/IStream.h"

namespace zorp {

/// How a memory stream guards itself.
struct MemoryStreamLocking {
  /// Every operation holds the stream's own mutex, which the same thread may take again: one stream may be shared
  /// between threads.
  struct Mutex {
    Mutex();
    void lock();
    void unlock();
    P<IMutex> mutex;
  };
  /// No lock: one thread at a time uses the stream.
  struct None {
    void lock() {}
    void unlock() {}
  };
};

/// A read-write stream over the bytes of a memory block, which it grows as it writes, doubling the capacity whenever
/// a write reaches it. The stream's size is the block's size: bytes written are in the caller's block at once, and
/// what the caller changes in it the stream sees (without a lock; keep other threads off the stream meanwhile).
/// Sizes are those of a block, signed 32-bit. No operation touches memory outside the block.
///
/// After close() the operations that read, skip, write, flush, make markers or seek throw CStreamClosedError;
/// getPosition(), getSize(), isEof(), getURI(), getMemoryBlock() and clear() still answer.
template <class Locking>
class TMemoryIOStream : public CObject,
                        public virtual ISeekableIOStream,
                        public virtual ISeekableInStream,
                        public virtual ISeekableOutStream,
                        public virtual ISeekableStream,
                        public TCreatable<TMemoryIOStream<Locking>> {
 public:
  /// What tells this class's markers from those of other streams. Any stream of this class takes any of them.
  class IMarker : public virtual IStreamMarker {
   public:
    virtual void isMemoryStreamMarker() = 0;
  };

  class CMarker : public CObject, public virtual IMarker {
   public:
    explicit CMarker(int64_t position) : position_(position) {}
    int64_t getPosition() override { return position_; }
    void isMemoryStreamMarker() override {}

   private:
    const int64_t position_;
  };

  /// Works on `block` in place, from position 0, or on a new empty block of its own. Keeps a copy of `uri`.
  /// create(out, file, line, block) makes one into `out`, without URI.
  explicit TMemoryIOStream(IMemoryBlock* block = nullptr, const IURI* uri = nullptr);
  ~TMemoryIOStream() override;

  P<IMemoryBlock> getMemoryBlock() const { return block_; }
  /// Empties the block, keeping its capacity, and goes to position 0, closed or not.
  void clear();

  int64_t getPosition() override;
  int64_t getSize() override;
  bool isClosed() override;
  void close() override;
  P<IURI> getURI() override;

  int32_t read(void* buffer, int32_t count) override;
  int32_t skip(int32_t count) override;
  bool isEof() override;

  void write(const void* data, int32_t count) override;
  int32_t writeBytes(const uint8_t* data, int32_t count) override;
  void flush() override;

  P<IStreamMarker> createMarker() override;
  /// Throws CCastError for a marker of another class.
  void resetToMarker(IStreamMarker* marker) override;
  /// Throws CInvalidArgError for a position outside 0 to the size, which stays as it was.
  void seek(int64_t position) override;
  void seekFromEnd(int64_t offset) override;
  void seekRelative(int64_t offset) override;

 private:
  class Guard;

  /// The bytes from the position to the end; none when someone has shrunk the block below the position.
  int64_t remaining() const;
  void checkOpen() const;

  mutable Locking lock_;
  const P<IMemoryBlock> block_;
  P<IURI> uri_;
  int64_t position_ = 0;
  bool closed_ = false;
};

extern template class TMemoryIOStream<MemoryStreamLocking::Mutex>;
extern template class TMemoryIOStream<MemoryStreamLocking::None>;

/// The memory stream that threads may share.
using CMemoryIOStream = TMemoryIOStream<MemoryStreamLocking::Mutex>;
/// The memory stream of one thread, which takes no lock.
using CMemoryIOStreamNoLock = TMemoryIOStream<MemoryStreamLocking::None>;

}  // namespace zorp
