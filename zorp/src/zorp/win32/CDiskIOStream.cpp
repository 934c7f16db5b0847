#include "zorp/win32/CDiskIOStream.h"

#include <algorithm>

#include "zorp/CMutexLock.h"
#include "zorp/CObjectError.h"
#include "zorp/CURIError.h"
#include "zorp/IMutexFactory.h"
#include "zorp/IPathes.h"
#include "zorp/IThreadManager.h"
#include "zorp/IURI.h"
#include "zorp/win32/CDiskStreamFactory.h"
#include "zorp/win32/WideText.h"
#include "zorp/win32/systemError.h"
#include "zorp/win32/windowsVersion.h"

namespace zorp::win32 {
namespace {

constexpr int32_t kRetryMillis = 250;
constexpr int kWriterRetries = 12;

DWORD shareModeOf(int32_t share) {
  switch (share) {
    case kShareNone:
      return 0;
    case kShareRead:
      return FILE_SHARE_READ;
    case kShareAll:
      return FILE_SHARE_READ | FILE_SHARE_WRITE |
             (isWindowsVersionAtLeast(5, 0, kNever, kNever) ? FILE_SHARE_DELETE : 0);
    default:
      throw CInvalidArgError();
  }
}

DWORD creationOf(int32_t disposition) {
  switch (disposition) {
    case kOpenExisting:
      return OPEN_EXISTING;
    case kCreateAlways:
      return CREATE_ALWAYS;
    case kOpenAlways:
      return OPEN_ALWAYS;
    default:
      throw CInvalidArgError();
  }
}

DWORD accessMaskOf(int32_t access) {
  return ((access & kAccessRead) ? GENERIC_READ : 0) | ((access & kAccessWrite) ? GENERIC_WRITE : 0);
}

[[noreturn]] void raiseOpenError(DWORD code, const IURI* uri) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      throw CFileNotFoundError(uri);
    case ERROR_ACCESS_DENIED:
      throw CFileAccessDeniedError(uri);
    default:
      raiseSystemError(code);
  }
}

}  // namespace

/// Holds the stream's lock and makes sure the stream is open.
class CDiskIOStream::Guard {
 public:
  explicit Guard(CDiskIOStream& stream) : lock_(stream.lock_) {
    if (!stream.handle_) throw CStreamClosedError();
  }

 private:
  const CMutexLock lock_;
};

int CDiskIOStream::openRetries(int32_t share, int32_t access) {
  return share == kShareAll || !(access & kAccessWrite) ? 0 : kWriterRetries;
}

CDiskIOStream::CDiskIOStream(const IURI* uri, int32_t share, int32_t disposition, int32_t access, bool deleteOnClose)
    : uri_(uri->clone()) {
  if (!CDiskStreamFactory::serves(uri) || !uri->hasPath()) throw CFileNotFoundError(uri);
  const DWORD shareMode = shareModeOf(share);
  const DWORD creation = creationOf(disposition);
  const DWORD accessMask = accessMaskOf(access);
  // A path that names no local file (one with a zero character in it, say) must not open a shorter one.
  const String path = getPathes()->uriToLocalPath(uri, false);
  if (path->isNull()) throw CFileNotFoundError(uri);
  const DWORD flags = FILE_ATTRIBUTE_NORMAL | (deleteOnClose ? FILE_FLAG_DELETE_ON_CLOSE : 0);
  for (int retries = openRetries(share, access);; --retries) {
    handle_.reset(::CreateFileW(WideText(path), accessMask, shareMode, nullptr, creation, flags, nullptr));
    if (handle_) break;
    const DWORD code = ::GetLastError();
    if (code != ERROR_SHARING_VIOLATION || retries == 0) raiseOpenError(code, uri);
    getThreadManager()->sleep(kRetryMillis);
  }
  lock_ = createMutex();
}

CDiskIOStream::~CDiskIOStream() = default;

P<CDiskIOStream> CDiskIOStream::create(const IURI* uri, int32_t share, int32_t disposition, int32_t access,
                                       bool deleteOnClose) {
  return makeObject<CDiskIOStream>(uri, share, disposition, access, deleteOnClose);
}

int64_t CDiskIOStream::moveTo(int64_t distance, DWORD method) {
  LARGE_INTEGER target{}, reached{};
  target.QuadPart = distance;
  if (!::SetFilePointerEx(handle_.get(), target, &reached, method)) {
    const DWORD code = ::GetLastError();
    raiseSystemError(code);
  }
  return reached.QuadPart;
}

int64_t CDiskIOStream::getPosition() {
  const Guard guard(*this);
  return moveTo(0, FILE_CURRENT);
}

int64_t CDiskIOStream::getSize() {
  const Guard guard(*this);
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(handle_.get(), &size)) {
    const DWORD code = ::GetLastError();
    raiseSystemError(code);
  }
  return size.QuadPart;
}

bool CDiskIOStream::isClosed() { return !handle_; }

void CDiskIOStream::close() {
  const CMutexLock lock(lock_);
  handle_.reset();
}

P<IURI> CDiskIOStream::getURI() { return uri_; }

int32_t CDiskIOStream::read(void* buffer, int32_t count) {
  const Guard guard(*this);
  if (count <= 0) return 0;
  DWORD got = 0;
  if (!::ReadFile(handle_.get(), buffer, static_cast<DWORD>(count), &got, nullptr)) {
    const DWORD code = ::GetLastError();
    raiseSystemError(code);
  }
  return static_cast<int32_t>(got);
}

int32_t CDiskIOStream::skip(int32_t count) {
  const Guard guard(*this);
  const int64_t left = getSize() - getPosition();
  int64_t distance = count;
  if (count > 0) distance = std::max<int64_t>(0, std::min<int64_t>(count, left));
  seekRelative(distance);
  return static_cast<int32_t>(distance);
}

bool CDiskIOStream::isEof() {
  const Guard guard(*this);
  return getPosition() >= getSize();
}

void CDiskIOStream::write(const void* data, int32_t count) {
  const Guard guard(*this);
  if (count < 0) throw CInvalidArgError("a negative count", "write", this);
  const auto* bytes = static_cast<const uint8_t*>(data);
  // The system may write fewer bytes than asked (a full disk does so); the rest follows, or its failure is raised.
  while (count > 0) {
    DWORD written = 0;
    if (!::WriteFile(handle_.get(), bytes, static_cast<DWORD>(count), &written, nullptr)) {
      const DWORD code = ::GetLastError();
      raiseSystemError(code);
    }
    if (written == 0) raiseSystemError(ERROR_WRITE_FAULT);
    bytes += written;
    count -= static_cast<int32_t>(written);
  }
}

int32_t CDiskIOStream::writeBytes(const uint8_t* data, int32_t count) {
  write(data, count);
  return count;
}

void CDiskIOStream::flush() {
  const Guard guard(*this);
  if (!::FlushFileBuffers(handle_.get())) {
    const DWORD code = ::GetLastError();
    raiseSystemError(code);
  }
}

P<IStreamMarker> CDiskIOStream::createMarker() { return makeObject<CMarker>(getPosition()); }

void CDiskIOStream::resetToMarker(IStreamMarker* marker) {
  IMarker* const own = castTo<IMarker>(marker);
  if (!own) {
    if (!marker) throw CInvalidArgError("no marker", "resetToMarker", this);
    throw CCastError(marker, typeid(IMarker));
  }
  seek(own->getPosition());
}

void CDiskIOStream::seek(int64_t position) {
  const Guard guard(*this);
  moveTo(position, FILE_BEGIN);
}

void CDiskIOStream::seekFromEnd(int64_t offset) {
  const Guard guard(*this);
  moveTo(offset, FILE_END);
}

void CDiskIOStream::seekRelative(int64_t offset) {
  const Guard guard(*this);
  moveTo(offset, FILE_CURRENT);
}

CDiskInStream::CDiskInStream(const IURI* uri, int32_t share)
    : TDiskStreamView(CDiskIOStream::create(uri, share, kOpenExisting, kAccessRead, false)) {}

P<CDiskInStream> CDiskInStream::create(const IURI* uri, int32_t share) { return makeObject<CDiskInStream>(uri, share); }

CDiskOutStream::CDiskOutStream(const IURI* uri, int32_t share, int32_t disposition, bool deleteOnClose)
    : TDiskStreamView(CDiskIOStream::create(uri, share, disposition, kAccessWrite, deleteOnClose)) {}

P<CDiskOutStream> CDiskOutStream::create(const IURI* uri, int32_t share, int32_t disposition, bool deleteOnClose) {
  return makeObject<CDiskOutStream>(uri, share, disposition, deleteOnClose);
}

}  // namespace zorp::win32
