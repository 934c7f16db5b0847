/*
 * Serves a text in memory as an input stream. The constructors pass its bytes, without the
 * terminator, to setText(), which sets up a memory stream that the reading, skipping and position
 * calls go to.
 */
#include "zorp/CStringInStream.h"

#include <cstring>
#include <cwchar>

#include "zorp/CMemoryBlock.h"
#include "zorp/IURI.h"

namespace zorp {

// No text is taken as an empty one.
CStringInStream::CStringInStream(const char* text) {
  setText(text, text ? static_cast<int32_t>(std::strlen(text)) : 0);
}

CStringInStream::CStringInStream(const wchar_t* text) {
  // The stream counts bytes, not characters: with a 16-bit wchar_t, "abc" makes 6.
  setText(text, text ? static_cast<int32_t>(std::wcslen(text) * sizeof(wchar_t)) : 0);
}

// Replaces the stream and drops the URI, so setURI() has to come after this call.
void CStringInStream::setText(const void* bytes, int32_t count) {
  uri_ = nullptr;
  stream_ = makeObject<CMemoryIOStream>(makeObject<CMemoryBlock>(count, bytes));
}

// Keeps a clone, not the caller's object; null removes the URI.
void CStringInStream::setURI(const IURI* uri) { uri_ = uri ? uri->clone() : nullptr; }

int64_t CStringInStream::getPosition() { return stream_->getPosition(); }
int64_t CStringInStream::getSize() { return stream_->getSize(); }
bool CStringInStream::isClosed() { return stream_->isClosed(); }
void CStringInStream::close() { stream_->close(); }
P<IURI> CStringInStream::getURI() { return uri_; }
void CStringInStream::readFully(void* buffer, int32_t count) { stream_->readFully(buffer, count); }
int32_t CStringInStream::read(void* buffer, int32_t count) { return stream_->read(buffer, count); }
int32_t CStringInStream::readBytes(uint8_t* buffer, int32_t count) { return stream_->readBytes(buffer, count); }
void CStringInStream::skipFully(int32_t count) { stream_->skipFully(count); }
int32_t CStringInStream::skip(int32_t count) { return stream_->skip(count); }
int32_t CStringInStream::skipBytes(int32_t count) { return stream_->skipBytes(count); }
bool CStringInStream::isEof() { return stream_->isEof(); }

}  // namespace zorp
