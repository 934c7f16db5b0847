#pragma once

#include <cstdint>

#include "zorp/CMemoryIOStream.h"
#include "zorp/CObject.h"
#include "zorp/IMemoryManager.h"
#include "zorp/IStream.h"

namespace zorp {

/// Collects the bytes written to it and, at flush(), writes their Base64 text to the target: the standard alphabet
/// without "=" padding, followed by one zero byte, then flushes the target. A flush writes the text of every byte
/// written since construction, but only when some came since the flush before (the first writes a text even of
/// nothing). close() and destruction flush in the same way; destruction never throws, so call flush() or close() to
/// learn of a failure.
class CBase64OutStream : public CObject, public virtual IOutStream {
 public:
  /// The blocks come from `manager`, or from a manager of the stream's own.
  explicit CBase64OutStream(IOutStream* target, IMemoryManager* manager = nullptr);
  ~CBase64OutStream() override;

  /// The target's.
  int64_t getPosition() override;
  int64_t getSize() override;
  bool isClosed() override;
  /// Flushes what is unwritten, then closes the target.
  void close() override;
  P<IURI> getURI() override;

  void write(const void* data, int32_t count) override;
  void flush() override;

 private:
  /// Whether a flush has a text to write.
  bool hasUnwritten() const;
  /// Writes the text of every byte collected when some came since the last text, then flushes the target.
  void writeText();

  P<IOutStream> target_;
  P<IMemoryManager> memoryManager_;
  P<CMemoryIOStream> collected_;
  /// The bytes collected at the last flush that wrote a text; -1 before the first.
  int32_t flushedSize_ = -1;
};

}  // namespace zorp
