// The operations that every stream inherits.

#include "zorp/IStream.h"

#include <memory>

#include "zorp/CObjectError.h"
#include "zorp/CURIError.h"
#include "zorp/ISignal.h"
#include "zorp/IThreadManager.h"

namespace zorp {
namespace {

/// The caller's buffer, or one of its own.
class CopyBuffer {
 public:
  CopyBuffer(uint8_t* given, int32_t size, const char* method) : data_(given) {
    if (size < 1) throw CInvalidArgError("the buffer size is below 1", method);
    if (!data_) {
      owned_ = std::make_unique<uint8_t[]>(static_cast<size_t>(size));
      data_ = owned_.get();
    }
  }
  uint8_t* get() const { return data_; }

 private:
  std::unique_ptr<uint8_t[]> owned_;
  uint8_t* data_;
};

bool cancelled(ISignal* cancel) { return cancel && cancel->isSet(); }

[[noreturn]] void raiseReadError() { throw CException("Input stream read error"); }

}  // namespace

void IInStream::readTo(IOutStream* target, uint8_t* buffer, int32_t bufferSize, ISignal* cancel) {
  const CopyBuffer copy(buffer, bufferSize, "readTo");
  while (!isEof() && !cancelled(cancel)) {
    const int32_t count = read(copy.get(), bufferSize);
    if (count < 0) raiseReadError();
    if (count == 0) break;  // nothing more now, and this copy does not wait
    target->write(copy.get(), count);
  }
}

void IInStream::readFully(void* buffer, int32_t count) {
  auto* const bytes = static_cast<uint8_t*>(buffer);
  int32_t done = 0;
  while (done < count) {
    const int32_t got = read(bytes + done, count - done);
    if (got <= 0) throw CEndOfStreamError();
    done += got;
  }
}

int32_t IInStream::readBytes(uint8_t* buffer, int32_t count) { return read(buffer, count); }

void IInStream::skipFully(int32_t count) {
  if (count < 0) {  // streams that can go back do so; the end is behind
    skip(count);
    return;
  }
  int32_t done = 0;
  while (done < count) {
    const int32_t skipped = skip(count - done);
    if (skipped <= 0) throw CEndOfStreamError();
    done += skipped;
  }
}

int32_t IInStream::skipBytes(int32_t count) { return skip(count); }

void IOutStream::writeFrom(IInStream* source, uint8_t* buffer, int32_t bufferSize, ISignal* cancel) {
  const CopyBuffer copy(buffer, bufferSize, "writeFrom");
  while (!source->isEof() && !cancelled(cancel)) {
    const int32_t count = source->read(copy.get(), bufferSize);
    if (count < 0) raiseReadError();
    if (count == 0) {
      getThreadManager()->yield(true);
    } else {
      write(copy.get(), count);
    }
  }
}

int32_t IOutStream::writeBytes(const uint8_t* data, int32_t count) {
  write(data, count);
  return count;
}

int32_t IIOStream::writeBytes(const uint8_t* data, int32_t count) {
  write(data, count);
  return count;
}

}  // namespace zorp
