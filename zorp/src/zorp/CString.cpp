#include "zorp/CString.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "zorp/CLatin1CharEncoding.h"
#include "zorp/CObjectError.h"
#include "zorp/CStringSlice.h"
#include "zorp/CUTF16CharEncoding.h"
#include "zorp/CUTF32CharEncoding.h"

namespace zorp {
namespace {

/// Room for the encoded zero after copied text. Every encoding's zero fits, and unused room stays zero.
constexpr int32_t kTerminatorRoom = 4;

}  // namespace

// Construction

CString::CString(const void* data, int32_t size, int32_t length, bool zeroTerminated, ICharEncoding* encoding,
                 int32_t mode) {
  init(data, size, length, zeroTerminated, encoding, mode);
}

CString::CString(const char* text, int32_t size, int32_t mode) {
  init(text, size, size < 0 ? -1 : size, size < 0, CLatin1CharEncoding::getInstance(), mode);
}

CString::CString(const CString& other) : IBase(other), IComparable(other), IString(other), CObject(other) {
  init(other.data_, other.size_, other.length_, true, other.encoding_, kCopy);
}

CString::CString(const IString& source, ICharEncoding* target) {
  DecodeCursor cursor(source);
  int64_t size = 0;
  while (cursor.next()) {
    const int32_t encoded = target->getEncodedSize(cursor.current());
    if (encoded > 0) size += encoded;
  }
  if (size > INT32_MAX - kTerminatorRoom) throw std::bad_alloc();
  uint8_t* const buffer = new uint8_t[size + kTerminatorRoom]();
  int32_t written = 0;
  int32_t length = 0;
  cursor.reset();
  while (cursor.next()) {
    const int32_t after = target->encodeChar(cursor.current(), buffer, static_cast<int32_t>(size), written);
    if (after != written) ++length;
    written = after;
  }
  data_ = buffer;
  size_ = written;
  zeroTerminated_ = true;
  ownsBuffer_ = true;
  encoding_ = target;
  length_ = length;
}

CString::~CString() {
  if (ownsBuffer_ && data_) delete[] static_cast<const uint8_t*>(data_);
}

void CString::init(const void* data, int32_t size, int32_t length, bool zeroTerminated, ICharEncoding* encoding,
                   int32_t mode) {
  if (!data) size = 0;
  if (size < 0) size = encoding->getZeroTerminatedSize(data);
  if (mode == kAdopt || mode == kBorrow) {
    data_ = data;
    ownsBuffer_ = mode == kAdopt;
    zeroTerminated_ = zeroTerminated;
  } else {
    if (size > INT32_MAX - kTerminatorRoom) throw std::bad_alloc();
    uint8_t* const buffer = new uint8_t[size + kTerminatorRoom]();
    if (size > 0) std::memcpy(buffer, data, size);
    encoding->encodeChar(0, buffer, size + kTerminatorRoom, size);
    data_ = buffer;
    ownsBuffer_ = true;
    zeroTerminated_ = true;
  }
  size_ = size;
  encoding_ = encoding;
  length_ = length >= 0 ? length : encoding->countChars(data_, size_, 0);
}

P<CString> CString::create(const char*, int, const void* data, int32_t size, int32_t length, bool zeroTerminated,
                           ICharEncoding* encoding, int32_t mode) {
  return makeObject<CString>(data, size, length, zeroTerminated, encoding, mode);
}

P<CString> CString::create(const char*, int, const char* text, int32_t size, int32_t mode) {
  return makeObject<CString>(text, size, mode);
}

CStringSlice::CStringSlice(const void* data, int32_t size, int32_t length, ICharEncoding* encoding, const IBase* parent)
    : parent_(parent) {
  init(data, size, length, false, encoding, kBorrow);
}

CStringSlice::~CStringSlice() = default;

P<CStringSlice> CStringSlice::create(const char*, int, const void* data, int32_t size, int32_t length,
                                     ICharEncoding* encoding, const IBase* parent) {
  return makeObject<CStringSlice>(data, size, length, encoding, parent);
}

// Positions and characters

IString::Position CString::getPosition(int32_t index) const {
  if (index < 0) return kInvalidPosition;
  if (index == length_) return {length_, size_};
  if (index > length_) return {index, -1};
  return {index, encoding_->getCharOffset(data_, size_, index)};
}

IString::Position CString::advancePosition(Position position, int32_t delta) const {
  if (delta == 0) return position;
  if (delta < 0) return getPosition(position.index + delta);
  if (position.index < 0 || position.offset < 0 || position.offset > size_) return kInvalidPosition;
  const int32_t index = position.index + delta;
  if (index == length_) return {length_, size_};
  const int32_t offset =
      encoding_->getCharOffset(static_cast<const uint8_t*>(data_) + position.offset, size_ - position.offset, delta);
  return {index, offset < 0 ? -1 : position.offset + offset};
}

bool CString::canDecodeBackward() const { return encoding_->canDecodeBackward(); }

int32_t CString::nextChar(Position& position) const {
  if (position.index < 0 || position.index >= length_) return 0;
  int32_t codePoint = 0;
  const int32_t after = encoding_->decodeChar(codePoint, data_, size_, position.offset);
  if (after < 0) return 0;
  position = {position.index + 1, after};
  return codePoint;
}

int32_t CString::prevChar(Position& position) const {
  if (position.index <= 0) return 0;
  if (!encoding_->canDecodeBackward()) throw CMethodNotImplementedError();
  int32_t codePoint = 0;
  const int32_t begin = encoding_->decodePrevChar(codePoint, data_, size_, std::min(position.offset, size_));
  if (begin < 0) return 0;
  position = {position.index - 1, begin};
  return codePoint;
}

int32_t CString::charAt(Position position) const {
  int32_t codePoint = 0;
  return encoding_->decodeChar(codePoint, data_, size_, position.offset) < 0 ? 0 : codePoint;
}

int32_t CString::charAtChecked(Position position) const {
  if (position.index < 0 || position.index >= length_) return 0;
  return charAt(position);
}

IString::PString CString::slice(Position from, Position to) const {
  if (!to.isValid()) to = {length_, size_};
  if (!from.isValid()) from = {length_, size_};
  // Positions that do not belong to this string are kept inside it.
  const bool inside = from.offset >= 0 && from.offset <= to.offset && to.offset <= size_ && from.index <= to.index;
  const int32_t begin = std::clamp(from.offset, 0, size_);
  const int32_t end = std::clamp(to.offset, begin, size_);
  const uint8_t* const data = static_cast<const uint8_t*>(data_) + begin;
  const int32_t length = inside ? to.index - from.index : encoding_->countChars(data, end - begin, 0);
  return CStringSlice::create("zorp/src/zorp/CString", __LINE__, data, end - begin, length, encoding_, this);
}

// The object itself

bool CString::isNull() const { return false; }
uint32_t CString::getEncodingTag() const { return encoding_->getTag(); }
bool CString::hasEncoding(uint32_t tag) const { return encoding_->getTag() == tag; }
P<ICharEncoding> CString::getEncoding() const { return encoding_; }
int32_t CString::getLength() const { return length_; }
bool CString::isEmpty() const { return length_ == 0; }
bool CString::isZeroTerminated() const { return zeroTerminated_; }

IString::PString CString::toZeroTerminated() const {
  if (zeroTerminated_) return const_cast<CString*>(this);
  return makeObject<CString>(*this);
}

const void* CString::getData() const { return data_; }
int32_t CString::getSize() const { return size_; }

// The decoding cursor

CString::DecodeCursor::DecodeCursor(const void* data, int32_t size, const ICharEncoding* encoding,
                                    const Position* start, int32_t total, bool forward)
    : data(data), size(size), encoding(encoding), total(total), forward(forward) {
  begin(start);
}

CString::DecodeCursor::DecodeCursor(const IString& text, int32_t length, const Position* start)
    : data(text.getData()),
      size(text.getSize()),
      encoding(text.getEncoding()),
      total(length >= 0 ? length : text.getLength()),
      forward(true) {
  begin(start);
}

CString::DecodeCursor::DecodeCursor(const wchar_t* text, int32_t length, const Position* start)
    : data(text), encoding(CUTF16CharEncoding::getInstance()), total(-1), forward(true) {
  if (!text) length = 0;
  size = 2 * (length >= 0 ? length : static_cast<int32_t>(std::wcslen(text)));
  begin(start);
}

CString::DecodeCursor::DecodeCursor(const char* text)
    : data(text),
      size(text ? static_cast<int32_t>(std::strlen(text)) : 0),
      encoding(CLatin1CharEncoding::getInstance()),
      total(size),
      forward(true) {
  begin(nullptr);
}

namespace {

template <class Element>
int32_t countedElements(const IString::CharSet<Element>& set) {
  if (set.count < 0) {
    int32_t count = 0;
    if (set.elements) {
      while (set.elements[count] != 0) ++count;
    }
    set.count = count;
  }
  return set.elements ? set.count : 0;
}

}  // namespace

CString::DecodeCursor::DecodeCursor(const WideCharSet& set)
    : data(set.elements),
      size(2 * countedElements(set)),
      encoding(CUTF16CharEncoding::getInstance()),
      total(-1),
      forward(true) {
  begin(nullptr);
}

CString::DecodeCursor::DecodeCursor(const Latin1CharSet& set)
    : data(set.elements),
      size(countedElements(set)),
      encoding(CLatin1CharEncoding::getInstance()),
      total(size),
      forward(true) {
  begin(nullptr);
}

CString::DecodeCursor::DecodeCursor(const UTF32CharSet& set)
    : data(set.elements),
      size(4 * countedElements(set)),
      encoding(CUTF32CharEncoding::getInstance()),
      total(size / 4),
      forward(true) {
  begin(nullptr);
}

void CString::DecodeCursor::begin(const Position* from) {
  if (from) {
    start = *from;
  } else {
    start = forward ? kStartPosition : kInvalidPosition;
  }
  seek(start);
}

int32_t CString::DecodeCursor::countTotal() {
  if (total < 0) {
    if (start.isValid() && start.offset >= 0 && start.offset <= size) {
      total = start.index + encoding->countChars(data, size, start.offset);
    } else {
      total = encoding->countChars(data, size, 0);
    }
  }
  return total;
}

void CString::DecodeCursor::seek(Position p) {
  if (!p.isValid()) p = {countTotal(), size};
  if (batchCount > 0) {
    if (forward) {
      const int32_t i = p.index - (nextBatch.index - batchCount);
      if (i >= 0 && i < batchCount && offsets[i] == p.offset) {
        batchIndex = i - 1;
        return;
      }
    } else {
      const int32_t i = nextBatch.index + batchCount - p.index;
      if (i > 0 && i < batchCount && offsets[i - 1] == p.offset) {
        batchIndex = i - 1;
        return;
      }
    }
  }
  batchCount = 0;
  batchIndex = -1;
  nextBatch = p;
  if (forward) {
    left = total < 0 ? -1 : std::max(total - p.index, 0);
  } else {
    left = std::max(p.index, 0);
  }
}

bool CString::DecodeCursor::next() {
  if (++batchIndex < batchCount) return true;
  batchIndex = 0;
  batchCount = 0;
  int32_t wanted = kBatchSize;
  if (left >= 0) {
    if (left == 0) return false;
    wanted = std::min(left, kBatchSize);
  }
  if (nextBatch.offset < 0 || nextBatch.offset > size) return false;
  int32_t count = 0;
  int32_t after;
  if (forward) {
    after = encoding->decodeChars(codePoints, wanted, count, data, size, nextBatch.offset, offsets);
    nextBatch.index += count;
  } else {
    after = encoding->decodePrevChars(codePoints, wanted, count, data, size, nextBatch.offset, offsets);
    nextBatch.index -= count;
  }
  nextBatch.offset = after;
  if (left >= 0) left -= count;
  if (count == 0) {
    if (forward && total < 0) total = nextBatch.index;
    left = 0;
    return false;
  }
  offsets[count] = after;
  batchCount = count;
  return true;
}

IString::Position CString::DecodeCursor::position() const {
  const int32_t index =
      forward ? nextBatch.index - batchCount + batchIndex : nextBatch.index + batchCount - 1 - batchIndex;
  return {index, offsets[batchIndex]};
}

int32_t CString::DecodeCursor::remaining() {
  countTotal();
  if (forward) return start.isValid() ? total - start.index : 0;
  return start.isValid() ? start.index : total;
}

}  // namespace zorp
