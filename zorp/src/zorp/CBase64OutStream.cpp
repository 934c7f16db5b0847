/*
 * Collects the bytes written to it and sends them to the target as Base64 text only on flush,
 * close or destruction. A zero byte follows the text, and `flushedSize_` records how many
 * collected bytes were covered, so that a repeated flush or close with nothing new writes no
 * second text.
 */
#include "zorp/CBase64OutStream.h"

#include <string>

#include "base64Codec.h"
#include "streamBlocks.h"
#include "zorp/IURI.h"

namespace zorp {

CBase64OutStream::CBase64OutStream(IOutStream* target, IMemoryManager* manager)
    : target_(target),
      memoryManager_(blockCacheOr(manager)),
      collected_(emptyStreamFrom(*memoryManager_, kBase64Block)) {}

CBase64OutStream::~CBase64OutStream() {
  try {
    if (hasUnwritten()) writeText();
  } catch (...) {
    // A destructor must not throw; flush() or close() first to hear of the failure.
  }
  collected_ = nullptr;
  memoryManager_ = nullptr;
  target_ = nullptr;
}

// A negative `flushedSize_` counts as unwritten even when nothing was collected, so the target
// then still gets the closing zero byte.
bool CBase64OutStream::hasUnwritten() const {
  return flushedSize_ < 0 || collected_->getMemoryBlock()->getSize() > flushedSize_;
}

// Position and size are the target's: collected bytes do not show in them before writeText() has
// run.
int64_t CBase64OutStream::getPosition() { return target_->getPosition(); }
int64_t CBase64OutStream::getSize() { return target_->getSize(); }
bool CBase64OutStream::isClosed() { return target_->isClosed(); }
P<IURI> CBase64OutStream::getURI() { return target_->getURI(); }

void CBase64OutStream::close() {
  // A target that was closed elsewhere gets no more text.
  if (!target_->isClosed() && hasUnwritten()) writeText();
  target_->close();
}

void CBase64OutStream::write(const void* data, int32_t count) {
  collected_->writeBytes(static_cast<const uint8_t*>(data), count);
}

void CBase64OutStream::flush() { writeText(); }

void CBase64OutStream::writeText() {
  if (hasUnwritten()) {
    const P<IMemoryBlock> block = collected_->getMemoryBlock();
    std::string text;
    base64::encode(block->getConstData(), static_cast<size_t>(block->getSize()), false, text);
    text += '\0';  // readers take the text up to here
    target_->write(text.data(), static_cast<int32_t>(text.size()));
    flushedSize_ = block->getSize();
  }
  // Runs even when there is no new text, so that flush() still reaches the target.
  target_->flush();
}

}  // namespace zorp
