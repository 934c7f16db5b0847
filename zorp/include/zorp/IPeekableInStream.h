#pragma once

#include <cstdint>

#include "zorp/IBase.h"

namespace zorp {

class IMemoryBlock;
class ISignal;

/// Look-ahead over an input stream: bytes ahead can be looked at and searched without being consumed. Consecutive
/// peeks look further and further ahead from a look-ahead cursor; the next reading operation of the stream, or
/// syncPeekBuffer(), brings the cursor back to where reading stands.
class IPeekableInStream : public virtual IBase {
 public:
  /// Copies the next bytes from the look-ahead cursor and moves it past them; fewer than `count` only at the end
  /// of the data.
  virtual int32_t peek(void* buffer, int32_t count) = 0;
  /// The stream position of the look-ahead cursor.
  virtual int64_t getLogicalPosition() = 0;
  /// The offset from the look-ahead cursor of the first occurrence of the pattern's bytes within the next
  /// `windowSize` bytes, or -1. Consumes nothing and leaves the cursor where reading stands. Stops with -1 when
  /// `cancel` is set.
  virtual int64_t find(IMemoryBlock* pattern, int32_t windowSize, ISignal* cancel) = 0;
  /// Brings the look-ahead cursor back to where reading stands.
  virtual void syncPeekBuffer() = 0;
  /// As syncPeekBuffer(), then forgets the bytes looked at: reading goes on behind them.
  virtual void dropPeekBuffer() = 0;
};

}  // namespace zorp
