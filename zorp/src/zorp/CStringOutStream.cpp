#include "zorp/CStringOutStream.h"

#include "zorp/CMemoryBlock.h"
#include "zorp/IURI.h"
#include "zorp/stringConv.h"

namespace zorp {
namespace {

constexpr int32_t kDefaultRoom = 65535;

}  // namespace

// The stream writes from the start of a block that already has its size, so the count written, not the block's
// size, tells how many bytes are valid.
CStringOutStream::CStringOutStream(int32_t initialSize)
    : stream_(makeObject<CMemoryIOStream>(makeObject<CMemoryBlock>(initialSize == 0 ? kDefaultRoom : initialSize))) {}

String CStringOutStream::getString() {
  return toCPString(reinterpret_cast<const char*>(stream_->getMemoryBlock()->getConstData()), written_);
}

int64_t CStringOutStream::getPosition() { return stream_->getPosition(); }
int64_t CStringOutStream::getSize() { return written_; }
bool CStringOutStream::isClosed() { return closed_; }
void CStringOutStream::close() { closed_ = true; }
P<IURI> CStringOutStream::getURI() { return nullptr; }

// The bytes are counted once they are in, so that a failed write leaves no bytes counted that are not there.
void CStringOutStream::write(const void* data, int32_t count) {
  stream_->write(data, count);
  written_ += count;
}

int32_t CStringOutStream::writeBytes(const uint8_t* data, int32_t count) {
  write(data, count);
  return count;
}

void CStringOutStream::flush() { stream_->flush(); }

}  // namespace zorp
