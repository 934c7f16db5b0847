#pragma once

#include "zorp/CObject.h"
#include "zorp/IStreamFactory.h"

namespace zorp::win32 {

/// Serves "file" URIs and URIs without scheme with disk streams: input streams read, output streams write, read-write
/// streams do both. Every other URI gives null. A served URI whose file cannot be opened throws, and the stream
/// manager asks no other factory then.
class CDiskStreamFactory : public CObject, public virtual IStreamFactory {
 public:
  P<IInStream> tryOpenInStream(IURI* uri, int32_t share) override;
  P<IResetableInStream> tryOpenResetableInStream(IURI* uri, int32_t share) override;
  P<ISeekableInStream> tryOpenSeekableInStream(IURI* uri, int32_t share) override;
  P<IOutStream> tryOpenOutStream(IURI* uri, int32_t share, int32_t disposition, bool deleteOnClose) override;
  P<IResetableOutStream> tryOpenResetableOutStream(IURI* uri, int32_t share, int32_t disposition,
                                                   bool deleteOnClose) override;
  P<ISeekableOutStream> tryOpenSeekableOutStream(IURI* uri, int32_t share, int32_t disposition,
                                                 bool deleteOnClose) override;
  P<IIOStream> tryOpenIOStream(IURI* uri, int32_t share, int32_t disposition, bool deleteOnClose) override;
  P<IResetableIOStream> tryOpenResetableIOStream(IURI* uri, int32_t share, int32_t disposition,
                                                 bool deleteOnClose) override;
  P<ISeekableIOStream> tryOpenSeekableIOStream(IURI* uri, int32_t share, int32_t disposition,
                                               bool deleteOnClose) override;

  /// Whether the factory serves the URI.
  static bool serves(const IURI* uri);
};

}  // namespace zorp::win32
