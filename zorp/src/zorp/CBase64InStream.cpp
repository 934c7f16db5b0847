/*
 * Decodes Base64 text from a source stream as it is read. read() and skip() take bytes from the
 * buffer `decoded_`; once that is used up and the source has more, refill() reads text, decodes it
 * and rewinds the buffer. `position_` counts the decoded bytes handed out or skipped, not the
 * characters of the source.
 */
#include "zorp/CBase64InStream.h"

#include <algorithm>
#include <string>

#include "base64Codec.h"
#include "streamBlocks.h"
#include "zorp/CError.h"
#include "zorp/IURI.h"

namespace zorp {
namespace {

constexpr int32_t kCopyBuffer = 1024;

bool isWhiteSpace(uint8_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

}  // namespace

// `decoded_` is made from `memoryManager_`, so the class must declare the manager before it.
CBase64InStream::CBase64InStream(IInStream* source, IMemoryManager* manager)
    : source_(source),
      memoryManager_(blockCacheOr(manager)),
      decoded_(emptyStreamFrom(*memoryManager_, kBase64Block)) {}

CBase64InStream::~CBase64InStream() {
  // The buffer goes before the manager that it was made from.
  decoded_ = nullptr;
  memoryManager_ = nullptr;
  source_ = nullptr;
}

void CBase64InStream::refill(int32_t wanted) {
  decoded_->clear();
  const P<CMemoryIOStream> text = emptyStreamFrom(*memoryManager_, std::max(wanted, kBase64Block));
  text->writeFrom(source_, nullptr, kCopyBuffer, nullptr);
  const P<IMemoryBlock> textBlock = text->getMemoryBlock();
  const uint8_t* const begin = textBlock->getConstData();
  const uint8_t* const end = begin + textBlock->getSize();
  std::string bytes;
  // Four digits give three bytes, and up to three digits left over give at most two: 7 characters
  // reserve 1 * 3 + 2 = 5 bytes.
  bytes.reserve(static_cast<size_t>(end - begin) / 4 * 3 + 2);
  base64::Decoder decoder;
  // A zero byte or "=" ends the data, and the rest of the text read is dropped. White space
  // between digits is passed over; any other character throws.
  for (const uint8_t* c = begin; c != end && *c != 0 && *c != '='; ++c) {
    const uint8_t digit = base64::digitOf(*c);
    if (digit != base64::kNoDigit) {
      decoder.add(digit, [&](uint8_t byte) { bytes += static_cast<char>(byte); });
    } else if (!isWhiteSpace(*c)) {
      throw CParseError("Error parsing Base64 data.");
    }
  }
  decoded_->write(bytes.data(), static_cast<int32_t>(bytes.size()));
  decoded_->seek(0);
}

void CBase64InStream::refillIfDrained(int32_t wanted) {
  if (decoded_->isEof() && !source_->isEof()) refill(wanted);
}

int64_t CBase64InStream::getPosition() { return position_; }
int64_t CBase64InStream::getSize() { return -1; }
bool CBase64InStream::isClosed() { return source_->isClosed(); }
void CBase64InStream::close() { source_->close(); }
P<IURI> CBase64InStream::getURI() { return source_->getURI(); }

int32_t CBase64InStream::read(void* buffer, int32_t count) {
  auto* bytes = static_cast<uint8_t*>(buffer);
  int32_t done = 0;
  // A refill may yield no bytes, as for white space alone, so the end is tested again on each
  // round.
  while (done < count && !isEof()) {
    refillIfDrained(count - done);
    done += decoded_->read(bytes + done, count - done);
  }
  position_ += done;
  return done;
}

int32_t CBase64InStream::skip(int32_t count) {
  int32_t done = 0;
  while (done < count && !isEof()) {
    refillIfDrained(count - done);
    done += decoded_->skip(count - done);
  }
  position_ += done;
  return done;
}

// Can be false although no byte follows, since only a refill finds that out; read() then returns
// 0.
bool CBase64InStream::isEof() { return source_->isEof() && decoded_->isEof(); }

}  // namespace zorp
