#pragma once

#include <cstdint>

#include "zorp/CMemoryIOStream.h"
#include "zorp/CObject.h"
#include "zorp/IStream.h"

namespace zorp {

/// The bytes of a text as an input stream: narrow text byte for byte, wide text as 2 bytes per unit, little-endian;
/// no terminating zero. The stream keeps a copy and behaves as a CMemoryIOStream over it.
class CStringInStream : public CObject, public virtual IInStream {
 public:
  explicit CStringInStream(const char* text);
  explicit CStringInStream(const wchar_t* text);

  /// Replaces the bytes with a copy of `count` bytes at `bytes`, from position 0, and forgets the URI.
  void setText(const void* bytes, int32_t count);
  /// Keeps a copy of `uri`, which getURI() gives from now on.
  virtual void setURI(const IURI* uri);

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
  P<CMemoryIOStream> stream_;
  P<IURI> uri_;
};

}  // namespace zorp
