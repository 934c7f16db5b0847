#include "zorp/win32/CDiskStreamFactory.h"

#include "zorp/IURI.h"
#include "zorp/win32/CDiskIOStream.h"

namespace zorp::win32 {
namespace {

constexpr int32_t kReadAndWrite = kAccessRead | kAccessWrite;

template <class Stream>
P<Stream> inStream(IURI* uri, int32_t share) {
  if (!CDiskStreamFactory::serves(uri)) return nullptr;
  return CDiskInStream::create(uri, share);
}

template <class Stream>
P<Stream> outStream(IURI* uri, int32_t share, int32_t disposition, bool deleteOnClose) {
  if (!CDiskStreamFactory::serves(uri)) return nullptr;
  return CDiskOutStream::create(uri, share, disposition, deleteOnClose);
}

template <class Stream>
P<Stream> ioStream(IURI* uri, int32_t share, int32_t disposition, bool deleteOnClose) {
  if (!CDiskStreamFactory::serves(uri)) return nullptr;
  return CDiskIOStream::create(uri, share, disposition, kReadAndWrite, deleteOnClose);
}

}  // namespace

bool CDiskStreamFactory::serves(const IURI* uri) { return uri->isScheme("file") || !uri->hasScheme(); }

P<IInStream> CDiskStreamFactory::tryOpenInStream(IURI* uri, int32_t share) { return inStream<IInStream>(uri, share); }

P<IResetableInStream> CDiskStreamFactory::tryOpenResetableInStream(IURI* uri, int32_t share) {
  return inStream<IResetableInStream>(uri, share);
}

P<ISeekableInStream> CDiskStreamFactory::tryOpenSeekableInStream(IURI* uri, int32_t share) {
  return inStream<ISeekableInStream>(uri, share);
}

P<IOutStream> CDiskStreamFactory::tryOpenOutStream(IURI* uri, int32_t share, int32_t disposition, bool deleteOnClose) {
  return outStream<IOutStream>(uri, share, disposition, deleteOnClose);
}

P<IResetableOutStream> CDiskStreamFactory::tryOpenResetableOutStream(IURI* uri, int32_t share, int32_t disposition,
                                                                     bool deleteOnClose) {
  return outStream<IResetableOutStream>(uri, share, disposition, deleteOnClose);
}

P<ISeekableOutStream> CDiskStreamFactory::tryOpenSeekableOutStream(IURI* uri, int32_t share, int32_t disposition,
                                                                   bool deleteOnClose) {
  return outStream<ISeekableOutStream>(uri, share, disposition, deleteOnClose);
}

P<IIOStream> CDiskStreamFactory::tryOpenIOStream(IURI* uri, int32_t share, int32_t disposition, bool deleteOnClose) {
  return ioStream<IIOStream>(uri, share, disposition, deleteOnClose);
}

P<IResetableIOStream> CDiskStreamFactory::tryOpenResetableIOStream(IURI* uri, int32_t share, int32_t disposition,
                                                                   bool deleteOnClose) {
  return ioStream<IResetableIOStream>(uri, share, disposition, deleteOnClose);
}

P<ISeekableIOStream> CDiskStreamFactory::tryOpenSeekableIOStream(IURI* uri, int32_t share, int32_t disposition,
                                                                 bool deleteOnClose) {
  return ioStream<ISeekableIOStream>(uri, share, disposition, deleteOnClose);
}

}  // namespace zorp::win32
