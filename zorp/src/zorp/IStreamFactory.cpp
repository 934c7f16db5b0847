// The open operations of every stream factory: its tryOpen partner, or CFileNotFoundError.

#include "zorp/IStreamFactory.h"

#include "zorp/CURIError.h"

namespace zorp {
namespace {

template <class Stream>
P<Stream> served(P<Stream> stream, IURI* uri) {
  if (!stream) throw CFileNotFoundError(uri);
  return stream;
}

}  // namespace

P<IInStream> IStreamFactory::openInStream(IURI* uri, int32_t share) { return served(tryOpenInStream(uri, share), uri); }

P<IResetableInStream> IStreamFactory::openResetableInStream(IURI* uri, int32_t share) {
  return served(tryOpenResetableInStream(uri, share), uri);
}

P<ISeekableInStream> IStreamFactory::openSeekableInStream(IURI* uri, int32_t share) {
  return served(tryOpenSeekableInStream(uri, share), uri);
}

P<IOutStream> IStreamFactory::openOutStream(IURI* uri, int32_t share, int32_t disposition, bool deleteOnClose) {
  return served(tryOpenOutStream(uri, share, disposition, deleteOnClose), uri);
}

P<IResetableOutStream> IStreamFactory::openResetableOutStream(IURI* uri, int32_t share, int32_t disposition,
                                                              bool deleteOnClose) {
  return served(tryOpenResetableOutStream(uri, share, disposition, deleteOnClose), uri);
}

P<ISeekableOutStream> IStreamFactory::openSeekableOutStream(IURI* uri, int32_t share, int32_t disposition,
                                                            bool deleteOnClose) {
  return served(tryOpenSeekableOutStream(uri, share, disposition, deleteOnClose), uri);
}

P<IIOStream> IStreamFactory::openIOStream(IURI* uri, int32_t share, int32_t disposition, bool deleteOnClose) {
  return served(tryOpenIOStream(uri, share, disposition, deleteOnClose), uri);
}

P<IResetableIOStream> IStreamFactory::openResetableIOStream(IURI* uri, int32_t share, int32_t disposition,
                                                            bool deleteOnClose) {
  return served(tryOpenResetableIOStream(uri, share, disposition, deleteOnClose), uri);
}

P<ISeekableIOStream> IStreamFactory::openSeekableIOStream(IURI* uri, int32_t share, int32_t disposition,
                                                          bool deleteOnClose) {
  return served(tryOpenSeekableIOStream(uri, share, disposition, deleteOnClose), uri);
}

}  // namespace zorp
