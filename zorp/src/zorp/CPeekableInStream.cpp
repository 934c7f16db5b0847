#include "zorp/CPeekableInStream.h"

#include <algorithm>
#include <cstring>

#include "streamBlocks.h"
#include "zorp/ISignal.h"
#include "zorp/IURI.h"

namespace zorp {

CPeekableInStream::CPeekableInStream(IInStream* source) : source_(source), memoryManager_(blockCacheOr(nullptr)) {}

CPeekableInStream::~CPeekableInStream() {
  memoryManager_ = nullptr;
  peeked_ = nullptr;
}

void CPeekableInStream::ensurePeekBuffer(int32_t sizeHint) {
  if (!peeked_) peeked_ = emptyStreamFrom(*memoryManager_, sizeHint);
  if (savedPosition_ < 0) savedPosition_ = peeked_->getPosition();
}

int32_t CPeekableInStream::peek(void* buffer, int32_t count) {
  ensurePeekBuffer(count);
  auto* bytes = static_cast<uint8_t*>(buffer);
  int32_t got = 0;
  if (!peeked_->isEof()) got = peeked_->read(bytes, count);
  while (got < count) {
    const int32_t more = source_->read(bytes + got, count - got);
    if (more <= 0) break;
    peeked_->write(bytes + got, more);  // the cursor stands at the buffer's end
    got += more;
  }
  return got;
}

int64_t CPeekableInStream::getLogicalPosition() {
  const int64_t ahead = peeked_ ? peeked_->getPosition() - peeked_->getSize() : 0;
  return source_->getPosition() + ahead;
}

int64_t CPeekableInStream::find(IMemoryBlock* pattern, int32_t windowSize, ISignal* cancel) {
  struct Restore {
    CPeekableInStream& stream;
    ~Restore() { stream.syncPeekBuffer(); }
  } const restore{*this};
  ensurePeekBuffer(windowSize);
  const uint8_t* const wanted = pattern->getConstData();
  const int32_t length = pattern->getSize();
  if (length == 0) return 0;
  const P<IMemoryBlock> window = memoryManager_->getBlock(std::max(windowSize, 0));
  const int32_t seen = peek(window->getData(), windowSize);
  // Only the bytes that were looked at are searched, never the rest of the window's buffer.
  const uint8_t* const begin = window->getConstData();
  const uint8_t* const end = begin + std::max(seen, 0);
  for (const uint8_t* candidate = begin;; ++candidate) {
    candidate = std::find(candidate, end, wanted[0]);
    if (end - candidate < length) return -1;
    if (std::memcmp(candidate, wanted, static_cast<size_t>(length)) == 0) return candidate - begin;
    if (cancel && cancel->isSet()) return -1;
  }
}

void CPeekableInStream::syncPeekBuffer() {
  if (savedPosition_ < 0) return;
  if (peeked_) peeked_->seek(savedPosition_);
  savedPosition_ = -1;
}

void CPeekableInStream::dropPeekBuffer() {
  syncPeekBuffer();
  peeked_ = nullptr;
}

int32_t CPeekableInStream::takePeeked(void* buffer, int32_t count) {
  if (!peeked_) return 0;
  const int32_t got = peeked_->read(buffer, count);
  if (peeked_->isEof()) peeked_ = nullptr;
  return got;
}

int32_t CPeekableInStream::skipPeeked(int32_t count) { return peeked_ ? peeked_->skip(count) : 0; }

int64_t CPeekableInStream::getPosition() {
  syncPeekBuffer();
  return getLogicalPosition();
}

int64_t CPeekableInStream::getSize() { return source_->getSize(); }
bool CPeekableInStream::isClosed() { return source_->isClosed(); }
void CPeekableInStream::close() { source_->close(); }
P<IURI> CPeekableInStream::getURI() { return source_->getURI(); }

void CPeekableInStream::readFully(void* buffer, int32_t count) {
  syncPeekBuffer();
  const int32_t got = takePeeked(buffer, count);
  if (got < count) source_->readFully(static_cast<uint8_t*>(buffer) + got, count - got);
}

int32_t CPeekableInStream::read(void* buffer, int32_t count) {
  syncPeekBuffer();
  const int32_t got = takePeeked(buffer, count);
  if (got >= count) return got;
  return got + std::max(source_->read(static_cast<uint8_t*>(buffer) + got, count - got), 0);
}

int32_t CPeekableInStream::readBytes(uint8_t* buffer, int32_t count) {
  syncPeekBuffer();
  const int32_t got = takePeeked(buffer, count);
  if (got >= count) return got;
  return got + std::max(source_->readBytes(buffer + got, count - got), 0);
}

void CPeekableInStream::skipFully(int32_t count) {
  syncPeekBuffer();
  const int32_t skipped = skipPeeked(count);
  if (skipped < count) source_->skipFully(count - skipped);
}

int32_t CPeekableInStream::skip(int32_t count) {
  syncPeekBuffer();
  const int32_t skipped = skipPeeked(count);
  if (skipped >= count) return skipped;
  return skipped + source_->skip(count - skipped);
}

int32_t CPeekableInStream::skipBytes(int32_t count) {
  syncPeekBuffer();
  const int32_t skipped = skipPeeked(count);
  if (skipped >= count) return skipped;
  return skipped + source_->skipBytes(count - skipped);
}

bool CPeekableInStream::isEof() {
  syncPeekBuffer();
  return source_->isEof() && (!peeked_ || peeked_->isEof());
}

}  // namespace zorp
