#pragma once

#include <cstdint>

#include "zorp/CMemoryIOStream.h"
#include "zorp/CObject.h"
#include "zorp/IMemoryManager.h"
#include "zorp/IStream.h"

namespace zorp {

/// Delivers the bytes of the Base64 text that a source holds: the standard alphabet, up to the first zero byte or
/// "=", white space skipped. The first read or skip decodes the whole source. Any other character throws
/// CParseError. It reports no size (-1); its position is the count of bytes delivered.
class CBase64InStream : public CObject, public virtual IInStream {
 public:
  /// The blocks come from `manager`, or from a manager of the stream's own.
  explicit CBase64InStream(IInStream* source, IMemoryManager* manager = nullptr);
  ~CBase64InStream() override;

  /// Decodes the rest of the source, in place of what was decoded before.
  void refill(int32_t wanted);

  int64_t getPosition() override;
  int64_t getSize() override;
  /// The source's.
  bool isClosed() override;
  void close() override;
  P<IURI> getURI() override;

  int32_t read(void* buffer, int32_t count) override;
  int32_t skip(int32_t count) override;
  bool isEof() override;

 private:
  /// Refills when everything decoded has been delivered and the source has more.
  void refillIfDrained(int32_t wanted);

  P<IInStream> source_;
  P<IMemoryManager> memoryManager_;
  P<CMemoryIOStream> decoded_;
  int64_t position_ = 0;
};

}  // namespace zorp
