#pragma once

#include <cstdint>

#include "zorp/IStream.h"

namespace zorp {

/// Who else may use a file while a stream has it open.
enum StreamShare : int32_t {
  kShareNone = 0,
  kShareRead = 1,
  /// Others may read, write and delete it.
  kShareAll = 2,
};

/// What opening for writing does with the file.
enum StreamDisposition : int32_t {
  kOpenExisting = 1,
  /// Creates the file, or empties one that exists.
  kCreateAlways = 2,
  /// Opens the file, or creates it when it is missing.
  kOpenAlways = 3,
};

/// Opens streams by URI. Each tryOpen operation gives null when this factory does not serve the URI; its open
/// partner gives the same stream or throws CFileNotFoundError for the URI instead of giving null. Failures of a
/// served URI (a missing or locked file, a share or disposition code that is none of those above, which throws
/// CInvalidArgError) pass out of both. `uri` is never null; `deleteOnClose` deletes the file when the stream is closed.
class IStreamFactory : public virtual IBase {
 public:
  virtual P<IInStream> tryOpenInStream(IURI* uri, int32_t share) = 0;
  virtual P<IInStream> openInStream(IURI* uri, int32_t share);
  virtual P<IResetableInStream> tryOpenResetableInStream(IURI* uri, int32_t share) = 0;
  virtual P<IResetableInStream> openResetableInStream(IURI* uri, int32_t share);
  virtual P<ISeekableInStream> tryOpenSeekableInStream(IURI* uri, int32_t share) = 0;
  virtual P<ISeekableInStream> openSeekableInStream(IURI* uri, int32_t share);

  virtual P<IOutStream> tryOpenOutStream(IURI* uri, int32_t share, int32_t disposition, bool deleteOnClose) = 0;
  virtual P<IOutStream> openOutStream(IURI* uri, int32_t share, int32_t disposition, bool deleteOnClose);
  virtual P<IResetableOutStream> tryOpenResetableOutStream(IURI* uri, int32_t share, int32_t disposition,
                                                           bool deleteOnClose) = 0;
  virtual P<IResetableOutStream> openResetableOutStream(IURI* uri, int32_t share, int32_t disposition,
                                                        bool deleteOnClose);
  virtual P<ISeekableOutStream> tryOpenSeekableOutStream(IURI* uri, int32_t share, int32_t disposition,
                                                         bool deleteOnClose) = 0;
  virtual P<ISeekableOutStream> openSeekableOutStream(IURI* uri, int32_t share, int32_t disposition,
                                                      bool deleteOnClose);

  virtual P<IIOStream> tryOpenIOStream(IURI* uri, int32_t share, int32_t disposition, bool deleteOnClose) = 0;
  virtual P<IIOStream> openIOStream(IURI* uri, int32_t share, int32_t disposition, bool deleteOnClose);
  virtual P<IResetableIOStream> tryOpenResetableIOStream(IURI* uri, int32_t share, int32_t disposition,
                                                         bool deleteOnClose) = 0;
  virtual P<IResetableIOStream> openResetableIOStream(IURI* uri, int32_t share, int32_t disposition,
                                                      bool deleteOnClose);
  virtual P<ISeekableIOStream> tryOpenSeekableIOStream(IURI* uri, int32_t share, int32_t disposition,
                                                       bool deleteOnClose) = 0;
  virtual P<ISeekableIOStream> openSeekableIOStream(IURI* uri, int32_t share, int32_t disposition, bool deleteOnClose);
};

/// Opens a stream by asking its factories in the order of their registration; the first that serves the URI wins.
/// Every operation holds the manager's lock, which a factory may take again on its own thread; so opening a slow
/// file makes other threads' opens wait. A factory's failure passes out unchanged and ends the search.
class IStreamManager : public virtual IStreamFactory {
 public:
  /// Appends the factory, which the manager keeps a reference to. The same factory may be registered twice.
  virtual void registerFactory(IStreamFactory* factory) = 0;
  /// Takes out and releases the first entry that is this very object; nothing happens when there is none.
  virtual void unregisterFactory(IStreamFactory* factory) = 0;
};

/// The process-wide stream manager, made on the first request with the disk-stream factory registered.
const P<IStreamManager>& getStreamManager();

}  // namespace zorp
