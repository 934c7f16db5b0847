#include "zorp/CStreamManager.h"

#include <algorithm>

#include "zorp/CMutexLock.h"

namespace zorp {

CStreamManager::CStreamManager() : mutex_(createMutex()) {}

template <class Stream, class... Args>
P<Stream> CStreamManager::firstServed(P<Stream> (IStreamFactory::*open)(IURI*, Args...), IURI* uri, Args... args) {
  const CMutexLock lock(mutex_);
  // A factory may register or unregister factories while it is asked: the ones registered now are asked.
  const std::vector<P<IStreamFactory>> factories = factories_;
  for (const P<IStreamFactory>& factory : factories) {
    if (P<Stream> stream = (factory.get()->*open)(uri, args...)) return stream;
  }
  return nullptr;
}

P<IInStream> CStreamManager::tryOpenInStream(IURI* uri, int32_t share) {
  return firstServed(&IStreamFactory::tryOpenInStream, uri, share);
}

P<IResetableInStream> CStreamManager::tryOpenResetableInStream(IURI* uri, int32_t share) {
  return firstServed(&IStreamFactory::tryOpenResetableInStream, uri, share);
}

P<ISeekableInStream> CStreamManager::tryOpenSeekableInStream(IURI* uri, int32_t share) {
  return firstServed(&IStreamFactory::tryOpenSeekableInStream, uri, share);
}

P<IOutStream> CStreamManager::tryOpenOutStream(IURI* uri, int32_t share, int32_t disposition, bool deleteOnClose) {
  return firstServed(&IStreamFactory::tryOpenOutStream, uri, share, disposition, deleteOnClose);
}

P<IResetableOutStream> CStreamManager::tryOpenResetableOutStream(IURI* uri, int32_t share, int32_t disposition,
                                                                 bool deleteOnClose) {
  return firstServed(&IStreamFactory::tryOpenResetableOutStream, uri, share, disposition, deleteOnClose);
}

P<ISeekableOutStream> CStreamManager::tryOpenSeekableOutStream(IURI* uri, int32_t share, int32_t disposition,
                                                               bool deleteOnClose) {
  return firstServed(&IStreamFactory::tryOpenSeekableOutStream, uri, share, disposition, deleteOnClose);
}

P<IIOStream> CStreamManager::tryOpenIOStream(IURI* uri, int32_t share, int32_t disposition, bool deleteOnClose) {
  return firstServed(&IStreamFactory::tryOpenIOStream, uri, share, disposition, deleteOnClose);
}

P<IResetableIOStream> CStreamManager::tryOpenResetableIOStream(IURI* uri, int32_t share, int32_t disposition,
                                                               bool deleteOnClose) {
  return firstServed(&IStreamFactory::tryOpenResetableIOStream, uri, share, disposition, deleteOnClose);
}

P<ISeekableIOStream> CStreamManager::tryOpenSeekableIOStream(IURI* uri, int32_t share, int32_t disposition,
                                                             bool deleteOnClose) {
  return firstServed(&IStreamFactory::tryOpenSeekableIOStream, uri, share, disposition, deleteOnClose);
}

void CStreamManager::registerFactory(IStreamFactory* factory) {
  const CMutexLock lock(mutex_);
  factories_.emplace_back(factory);
}

void CStreamManager::unregisterFactory(IStreamFactory* factory) {
  P<IStreamFactory> removed;  // released after the lock, in case its destructor uses the manager
  {
    const CMutexLock lock(mutex_);
    const auto found = std::find(factories_.begin(), factories_.end(), factory);
    if (found == factories_.end()) return;
    removed = std::move(*found);
    factories_.erase(found);
  }
}

}  // namespace zorp
