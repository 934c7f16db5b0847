#pragma once

#include <vector>

#include "zorp/CObject.h"
#include "zorp/IMutex.h"
#include "zorp/IStreamFactory.h"

namespace zorp {

/// The stream manager of IStreamManager. The process-wide one comes from getStreamManager(); others start with no
/// factory.
class CStreamManager : public CObject, public virtual IStreamManager {
 public:
  CStreamManager();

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

  void registerFactory(IStreamFactory* factory) override;
  void unregisterFactory(IStreamFactory* factory) override;

 private:
  /// The first stream that a factory's `open` gives, asked in the order of registration, under the lock.
  template <class Stream, class... Args>
  P<Stream> firstServed(P<Stream> (IStreamFactory::*open)(IURI*, Args...), IURI* uri, Args... args);

  const P<IMutex> mutex_;
  std::vector<P<IStreamFactory>> factories_;
};

}  // namespace zorp
