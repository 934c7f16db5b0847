#pragma once

#include <cstdint>

#include "zorp/CMemoryIOStream.h"
#include "zorp/CObject.h"
#include "zorp/IStream.h"
#include "zorp/String.h"

namespace zorp {

/// Collects what is written and gives it back as text. Closing only marks it closed: later writes are still
/// collected.
class CStringOutStream : public CObject, public virtual IOutStream {
 public:
  /// Starts with room for `initialSize` bytes, or 65535 when it is 0.
  explicit CStringOutStream(int32_t initialSize = 0);

  /// Every byte written, zero bytes included, as code-page text.
  String getString();

  /// The number of bytes written.
  int64_t getPosition() override;
  int64_t getSize() override;
  bool isClosed() override;
  void close() override;
  /// Always null.
  P<IURI> getURI() override;

  void write(const void* data, int32_t count) override;
  int32_t writeBytes(const uint8_t* data, int32_t count) override;
  void flush() override;

 private:
  P<CMemoryIOStream> stream_;
  bool closed_ = false;
  int32_t written_ = 0;
};

}  // namespace zorp
