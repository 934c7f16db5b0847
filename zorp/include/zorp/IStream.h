#pragma once

#include <cstdint>

#include "zorp/IBase.h"
#include "zorp/P.h"

// The byte streams of the library. Positions and sizes are signed 64-bit byte counts; the counts that reading,
// skipping and writing take and give are signed 32-bit and never negative unless an operation says so.
//
// Closing is one-way. After close() every operation that reads, writes, skips, flushes, makes a marker or seeks
// throws CStreamClosedError; isClosed() and getURI() still answer, and each class says whether getPosition() and
// getSize() do. A stream is released with its last reference, which also gives up what it holds.
//
// Streams take no lock unless their class says so; the interfaces promise nothing about threads.
namespace zorp {

class IURI;
class ISignal;
class IOutStream;

class IStreamBase : public virtual IBase {
 public:
  /// The offset of the next byte read or written.
  virtual int64_t getPosition() = 0;
  virtual int64_t getSize() = 0;
  virtual bool isClosed() = 0;
  /// Gives up what the stream holds (a file handle, for instance). Closing again does nothing.
  virtual void close() = 0;
  /// The URI the stream was opened with or made for; null when it has none.
  virtual P<IURI> getURI() = 0;
};

class IInStream : public virtual IStreamBase {
 public:
  /// Copies the rest of this stream into `target`, through `buffer` when one is given, else through one of
  /// `bufferSize` bytes of its own. Stops early when `cancel` is set, and when a read brings nothing; never waits.
  /// Throws CInvalidArgError for a `bufferSize` below 1.
  virtual void readTo(IOutStream* target, uint8_t* buffer, int32_t bufferSize, ISignal* cancel);
  /// Reads exactly `count` bytes. When the stream ends first, what there was has been consumed and
  /// CEndOfStreamError follows.
  virtual void readFully(void* buffer, int32_t count);
  /// Copies up to `count` bytes and gives their number: fewer only at the end of the stream, 0 at its end.
  virtual int32_t read(void* buffer, int32_t count) = 0;
  /// The same as read().
  virtual int32_t readBytes(uint8_t* buffer, int32_t count);
  /// Skips exactly `count` bytes, or throws CEndOfStreamError where the stream ends, having skipped to there.
  virtual void skipFully(int32_t count);
  /// Skips up to `count` bytes and gives how many.
  virtual int32_t skip(int32_t count) = 0;
  /// The same as skip().
  virtual int32_t skipBytes(int32_t count);
  /// The position has reached the size.
  virtual bool isEof() = 0;
};

class IOutStream : public virtual IStreamBase {
 public:
  /// Copies the rest of `source` into this stream, through `buffer` when one is given, else through one of
  /// `bufferSize` bytes of its own. Stops early when `cancel` is set. While the source has no bytes yet, yields
  /// the thread for about a millisecond and tries again. A negative count from the source throws CException
  /// "Input stream read error"; what was copied stays written. Throws CInvalidArgError for a `bufferSize` below 1.
  virtual void writeFrom(IInStream* source, uint8_t* buffer, int32_t bufferSize, ISignal* cancel);
  /// Writes all `count` bytes at the position and moves past them, or throws.
  virtual void write(const void* data, int32_t count) = 0;
  /// write(), then gives `count`.
  virtual int32_t writeBytes(const uint8_t* data, int32_t count);
  /// Hands buffered bytes to the medium.
  virtual void flush() = 0;
};

/// A stream that reads and writes. It is no IOutStream: a class that should also pass as one derives from both.
class IIOStream : public virtual IInStream {
 public:
  virtual void write(const void* data, int32_t count) = 0;
  virtual int32_t writeBytes(const uint8_t* data, int32_t count);
  virtual void flush() = 0;
};

/// A position that a resetable stream can go back to.
class IStreamMarker : public virtual IBase {
 public:
  virtual int64_t getPosition() = 0;
};

// Each resetable stream makes markers of its own class and takes back only those: any other marker throws
// CCastError. A marker holds no reference to its stream.
class IResetableStream : public virtual IStreamBase {
 public:
  virtual P<IStreamMarker> createMarker() = 0;
  virtual void resetToMarker(IStreamMarker* marker) = 0;
};

class IResetableInStream : public virtual IInStream {
 public:
  virtual P<IStreamMarker> createMarker() = 0;
  virtual void resetToMarker(IStreamMarker* marker) = 0;
};

class IResetableOutStream : public virtual IOutStream {
 public:
  virtual P<IStreamMarker> createMarker() = 0;
  virtual void resetToMarker(IStreamMarker* marker) = 0;
};

class IResetableIOStream : public virtual IIOStream {
 public:
  virtual P<IStreamMarker> createMarker() = 0;
  virtual void resetToMarker(IStreamMarker* marker) = 0;
};

// Seeking moves the position: from the start, from the end (size + offset) or from the position.
class ISeekableStream : public virtual IResetableStream {
 public:
  virtual void seek(int64_t position) = 0;
  virtual void seekFromEnd(int64_t offset) = 0;
  virtual void seekRelative(int64_t offset) = 0;
};

class ISeekableInStream : public virtual IResetableInStream {
 public:
  virtual void seek(int64_t position) = 0;
  virtual void seekFromEnd(int64_t offset) = 0;
  virtual void seekRelative(int64_t offset) = 0;
};

class ISeekableOutStream : public virtual IResetableOutStream {
 public:
  virtual void seek(int64_t position) = 0;
  virtual void seekFromEnd(int64_t offset) = 0;
  virtual void seekRelative(int64_t offset) = 0;
};

class ISeekableIOStream : public virtual IResetableIOStream {
 public:
  virtual void seek(int64_t position) = 0;
  virtual void seekFromEnd(int64_t offset) = 0;
  virtual void seekRelative(int64_t offset) = 0;
};

}  // namespace zorp
