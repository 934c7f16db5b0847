#pragma once

#include <windows.h>

#include <cstdint>
#include <utility>

#include "zorp/CObject.h"
#include "zorp/IMutex.h"
#include "zorp/IStream.h"
#include "zorp/win32/resources.h"

namespace zorp::win32 {

/// What a disk stream may do with its file.
enum DiskAccess : int32_t {
  kAccessRead = 1,
  kAccessWrite = 2,
};

/// A file, read and written through every stream view at once. Every operation holds the stream's own lock, so one
/// stream may be shared between threads; streams on one file coordinate only through the share modes. Positions
/// and sizes are 64-bit: files past 4 GiB work on every target. A position beyond the end may be sought; the file
/// grows when it is written there.
///
/// After close() every operation but isClosed() and getURI() throws CStreamClosedError, getPosition() and
/// getSize() included.
class CDiskIOStream : public CObject,
                      public virtual ISeekableIOStream,
                      public virtual ISeekableInStream,
                      public virtual ISeekableOutStream,
                      public virtual ISeekableStream {
 public:
  /// What tells this class's markers from those of other streams.
  class IMarker : public virtual IStreamMarker {
   public:
    virtual void isDiskStreamMarker() = 0;
  };

  class CMarker : public CObject, public virtual IMarker {
   public:
    explicit CMarker(int64_t position) : position_(position) {}
    int64_t getPosition() override { return position_; }
    void isDiskStreamMarker() override {}

   private:
    const int64_t position_;
  };

  /// Opens the file that a "file" URI, or a URI without scheme, names; `share` and `disposition` take the codes of
  /// IStreamFactory, `access` the bits of DiskAccess. Throws CFileNotFoundError for any other URI, one without a
  /// path or one that names no local file, and for a missing file or folder; CFileAccessDeniedError when access is
  /// denied; CInvalidArgError for a code that is none of those; the system's error for any other failure. A file
  /// that another process holds is tried again for 3 seconds when writing with a share other than kShareAll.
  CDiskIOStream(const IURI* uri, int32_t share, int32_t disposition, int32_t access, bool deleteOnClose);
  ~CDiskIOStream() override;

  static P<CDiskIOStream> create(const IURI* uri, int32_t share, int32_t disposition, int32_t access,
                                 bool deleteOnClose);

  int64_t getPosition() override;
  int64_t getSize() override;
  bool isClosed() override;
  void close() override;
  P<IURI> getURI() override;

  /// Gives what the system read: fewer bytes than asked only at the end of the file.
  int32_t read(void* buffer, int32_t count) override;
  /// Stops at the end: from beyond it, skipping forward moves nothing. A negative count moves back.
  int32_t skip(int32_t count) override;
  bool isEof() override;

  void write(const void* data, int32_t count) override;
  int32_t writeBytes(const uint8_t* data, int32_t count) override;
  void flush() override;

  P<IStreamMarker> createMarker() override;
  /// Throws CCastError for a marker of another class.
  void resetToMarker(IStreamMarker* marker) override;
  void seek(int64_t position) override;
  void seekFromEnd(int64_t offset) override;
  void seekRelative(int64_t offset) override;

  /// How often opening is tried again while another process holds the file: every 250 ms.
  static int openRetries(int32_t share, int32_t access);

 private:
  class Guard;

  int64_t moveTo(int64_t distance, DWORD method);

  UniqueHandle handle_;
  P<IMutex> lock_;
  P<IURI> uri_;
};

/// What the reading and the writing view of a file share: both forward every operation to one CDiskIOStream of
/// their own, so markers, errors and locking are that stream's.
template <class View>
class TDiskStreamView : public CObject, public virtual View, public virtual ISeekableStream {
 public:
  int64_t getPosition() override { return file_->getPosition(); }
  int64_t getSize() override { return file_->getSize(); }
  bool isClosed() override { return file_->isClosed(); }
  void close() override { file_->close(); }
  P<IURI> getURI() override { return file_->getURI(); }
  P<IStreamMarker> createMarker() override { return file_->createMarker(); }
  void resetToMarker(IStreamMarker* marker) override { file_->resetToMarker(marker); }
  void seek(int64_t position) override { file_->seek(position); }
  void seekFromEnd(int64_t offset) override { file_->seekFromEnd(offset); }
  void seekRelative(int64_t offset) override { file_->seekRelative(offset); }

 protected:
  explicit TDiskStreamView(P<CDiskIOStream> file) : file_(std::move(file)) {}

  const P<CDiskIOStream> file_;
};

/// The reading view of a file, opened with read access.
class CDiskInStream : public TDiskStreamView<ISeekableInStream> {
 public:
  /// Opens an existing file; throws as CDiskIOStream does.
  CDiskInStream(const IURI* uri, int32_t share);

  static P<CDiskInStream> create(const IURI* uri, int32_t share);

  int32_t read(void* buffer, int32_t count) override { return file_->read(buffer, count); }
  int32_t skip(int32_t count) override { return file_->skip(count); }
  bool isEof() override { return file_->isEof(); }
};

/// The writing view of a file, opened with write access.
class CDiskOutStream : public TDiskStreamView<ISeekableOutStream> {
 public:
  /// Throws as CDiskIOStream does.
  CDiskOutStream(const IURI* uri, int32_t share, int32_t disposition, bool deleteOnClose);

  static P<CDiskOutStream> create(const IURI* uri, int32_t share, int32_t disposition, bool deleteOnClose);

  void write(const void* data, int32_t count) override { file_->write(data, count); }
  void flush() override { file_->flush(); }
};

}  // namespace zorp::win32
