#pragma once

#include <cstdint>

#include "zorp/CMemoryIOStream.h"
#include "zorp/CObject.h"
#include "zorp/IMemoryManager.h"
#include "zorp/IPeekableInStream.h"
#include "zorp/IStream.h"

namespace zorp {

/// Adds look-ahead to any input stream. Bytes looked at are kept until they are read; reading takes them first.
/// The failures are the source's.
class CPeekableInStream : public CObject, public virtual IInStream, public virtual IPeekableInStream {
 public:
  explicit CPeekableInStream(IInStream* source);
  ~CPeekableInStream() override;

  int32_t peek(void* buffer, int32_t count) override;
  int64_t getLogicalPosition() override;
  int64_t find(IMemoryBlock* pattern, int32_t windowSize, ISignal* cancel) override;
  void syncPeekBuffer() override;
  void dropPeekBuffer() override;

  int64_t getPosition() override;
  int64_t getSize() override;
  bool isClosed() override;
  void close() override;
  P<IURI> getURI() override;

  void readFully(void* buffer, int32_t count) override;
  int32_t read(void* buffer, int32_t count) override;
  int32_t readBytes(uint8_t* buffer, int32_t count) override;
  void skipFully(int32_t count) override;
  int32_t skip(int32_t count) override;
  int32_t skipBytes(int32_t count) override;
  bool isEof() override;

 private:
  /// Makes the buffer of bytes looked at, for about `sizeHint` of them, and remembers where reading stands.
  void ensurePeekBuffer(int32_t sizeHint);
  /// Takes up to `count` bytes of those looked at; releases the buffer when that drains it.
  int32_t takePeeked(void* buffer, int32_t count);
  /// Skips up to `count` bytes of those looked at.
  int32_t skipPeeked(int32_t count);

  const P<IInStream> source_;
  P<CMemoryIOStream> peeked_;
  P<IMemoryManager> memoryManager_;
  /// Where reading stands in the buffer while a look-ahead is pending, else -1.
  int64_t savedPosition_ = -1;
};

}  // namespace zorp
