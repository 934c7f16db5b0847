#include "CStringEngine.h"

#include <algorithm>
#include <cstring>

#include "zorp/CUTF8CharEncoding.h"

namespace zorp::engine {

int32_t compareFrom(Cursor& text, Cursor& other, int32_t maxCount, bool prefixOnly, Case mode) {
  for (int32_t i = 0;; ++i) {
    if (maxCount != -1 && i >= maxCount) return 0;
    if (!other.next()) return prefixOnly ? 0 : (text.next() ? 1 : 0);
    if (!text.next()) return -1;
    const int32_t a = text.current();
    const int32_t b = other.current();
    if (a == b) continue;
    const auto foldedA = static_cast<uint32_t>(fold(a, mode));
    const auto foldedB = static_cast<uint32_t>(fold(b, mode));
    if (foldedA != foldedB) return foldedA < foldedB ? -1 : 1;
  }
}

namespace {

/// Whether the pattern, whose first code point has matched at the cursor's place, goes on to match; `end` then
/// receives where the match ends. The cursor is not moved.
bool matchesHere(const Cursor& text, Cursor& pattern, Case mode, Position& end) {
  Cursor rest = text;
  for (;;) {
    if (!pattern.next()) {
      end = {rest.position().index + 1, rest.offsets[rest.batchIndex + 1]};
      return true;
    }
    if (!rest.next()) return false;
    if (rest.current() != pattern.current() && fold(rest.current(), mode) != fold(pattern.current(), mode)) {
      return false;
    }
  }
}

/// The pattern's first code point, folded, or false for an empty pattern. The cursor is left after it.
bool firstOf(Cursor& pattern, Case mode, int32_t& first) {
  pattern.reset();
  if (!pattern.next()) return false;
  first = fold(pattern.current(), mode);
  return true;
}

}  // namespace

Match find(const IString& text, Position start, Cursor& pattern, Case mode) {
  return findAny(text, start, &pattern, 1, mode, false);
}

Match findAny(const IString& text, Position start, Cursor* patterns, int32_t count, Case mode, bool skipEmpty) {
  const int32_t left = start.isValid() ? text.getLength() - start.index : 0;
  // The first code point of each pattern, for the short lists that most callers give; patterns that cannot fit are
  // left out, and an empty one matches at once.
  constexpr int32_t kRemembered = 16;
  int32_t firsts[kRemembered];
  bool usable[kRemembered];
  const auto firstAt = [&](int32_t i, int32_t& first) {
    if (i < kRemembered) {
      first = firsts[i];
      return usable[i];
    }
    return !(patterns[i].total >= 0 && patterns[i].total > left) && firstOf(patterns[i], mode, first);
  };
  int32_t candidates = 0;
  int32_t firstEmpty = -1;
  for (int32_t i = 0; i < count; ++i) {
    int32_t first = 0;
    const bool fits = !(patterns[i].total >= 0 && patterns[i].total > left);
    const bool empty = fits && !firstOf(patterns[i], mode, first);
    if (empty && !skipEmpty) {
      firstEmpty = i;
      break;
    }
    if (i < kRemembered) {
      firsts[i] = first;
      usable[i] = fits && !empty;
    }
    candidates += fits && !empty;
  }
  if (firstEmpty >= 0) {
    // An empty pattern matches at the start itself, where only a pattern listed before it can win; past the end of
    // the text there is nothing to match.
    if (!start.isValid()) return {};
    Cursor cursor = cursorFrom(text, start);
    if (cursor.next()) {
      const int32_t here = fold(cursor.current(), mode);
      for (int32_t i = 0; i < firstEmpty; ++i) {
        int32_t first;
        if (!firstAt(i, first) || first != here) continue;
        firstOf(patterns[i], mode, first);
        Position end;
        if (matchesHere(cursor, patterns[i], mode, end)) return {cursor.position(), end, i};
      }
    }
    return {start, start, firstEmpty};
  }
  if (candidates == 0) return {};

  Cursor cursor = cursorFrom(text, start);
  while (cursor.next()) {
    const int32_t here = fold(cursor.current(), mode);
    for (int32_t i = 0; i < count; ++i) {
      int32_t first;
      if (!firstAt(i, first) || first != here) continue;
      Cursor& pattern = patterns[i];
      firstOf(pattern, mode, first);
      Position end;
      if (matchesHere(cursor, pattern, mode, end)) return {cursor.position(), end, i};
    }
  }
  return {};
}

Match findLast(const IString& text, Position start, Cursor& pattern, Case mode) {
  const int32_t n = pattern.remaining();
  const int32_t length = text.getLength();
  int32_t limit = length - n;
  if (start.isValid() && start.index < limit) limit = start.index;
  if (limit < 0) return {};
  if (limit == length) return {{length, text.getSize()}, {length, text.getSize()}, 0};
  Match last;
  Position from = IString::kStartPosition;
  for (;;) {
    const Match match = find(text, from, pattern, mode);
    if (!match.found() || match.begin.index > limit) break;
    last = match;
    if (match.begin.index == limit) break;
    from = text.advancePosition(match.begin, 1);
  }
  return last;
}

bool isMember(int32_t codePoint, Cursor& set, Case mode, int32_t* element) {
  const int32_t folded = fold(codePoint, mode);
  set.reset();
  if (set.next() && set.left == 0 && set.batchIndex == 0) {
    // The whole set is in one batch: look through it directly.
    for (int32_t i = 0; i < set.batchCount; ++i) {
      const int32_t member = set.codePoints[i];
      if (member == codePoint || fold(member, mode) == folded) {
        if (element) *element = i;
        return true;
      }
    }
    return false;
  }
  set.reset();
  for (int32_t i = 0; set.next(); ++i) {
    if (set.current() == codePoint || fold(set.current(), mode) == folded) {
      if (element) *element = i;
      return true;
    }
  }
  return false;
}

// Building

TextWriter::TextWriter(const ICharEncoding* encoding, uint8_t* buffer, int32_t capacity)
    : encoding_(encoding), tag_(encoding->getTag()), buffer_(buffer), capacity_(capacity) {}

void TextWriter::copy(const void* bytes, int32_t size, int32_t length) {
  if (size <= 0) return;
  if (buffer_) {
    // The measure fits unless another thread changed the C locale, and with it the code page's encoder, between the
    // two runs; the text may then come out different, but never longer than its buffer.
    if (size > capacity_ - size_) size = static_cast<int32_t>(std::max<int64_t>(capacity_ - size_, 0));
    std::memcpy(buffer_ + size_, bytes, size);
  }
  size_ += size;
  length_ += length;
}

void TextWriter::copy(const IString& text, Position from, Position to) {
  copy(static_cast<const uint8_t*>(text.getData()) + from.offset, to.offset - from.offset, to.index - from.index);
}

bool TextWriter::readsBack(int32_t codePoint) const {
  switch (tag_) {
    case kUTF8Tag:
    case kUTF16Tag:
    case kUTF32Tag:
      return true;  // whatever they can encode, they decode unchanged
    case kLatin1Tag:
      return static_cast<uint32_t>(codePoint) <= 0xFF;
    default: {
      uint8_t bytes[8];
      const int32_t size = encoding_->encodeChar(codePoint, bytes, sizeof bytes, 0);
      int32_t decoded = 0;
      return size > 0 && encoding_->decodeCharStrict(decoded, bytes, size, 0) == size && decoded == codePoint;
    }
  }
}

void TextWriter::put(int32_t codePoint) {
  if (buffer_) {
    const auto offset = static_cast<int32_t>(size_);
    const int32_t after = encoding_->encodeChar(codePoint, buffer_, capacity_, offset);
    if (after == offset) return;
    size_ = after;
    ++length_;
    return;
  }
  const int32_t size = encoding_->getEncodedSize(codePoint);
  if (size < 1 || !readsBack(codePoint)) {
    lossy_ = true;
    return;
  }
  size_ += size;
  ++length_;
}

void TextWriter::put(Cursor& text) {
  text.reset();
  while (text.next()) put(text.current());
}

namespace {

constexpr int32_t kTerminatorRoom = 4;
constexpr char kFile[] = "zorp/src/zorp/CString";

}  // namespace

IString::PString buildFrom(const IString& text, void (*emit)(TextWriter&, const IString&, const void*),
                           const void* context) {
  const IString* source = &text;
  P<IString> utf8Copy;
  for (;;) {
    const P<ICharEncoding> encoding = source->getEncoding();
    TextWriter measure(encoding, nullptr, 0);
    emit(measure, *source, context);
    if (measure.lossy() && !source->hasEncoding(kUTF8Tag)) {
      utf8Copy = makeObject<CString>(text, CUTF8CharEncoding::getInstance());
      source = utf8Copy;
      continue;
    }
    if (measure.size() > INT32_MAX - kTerminatorRoom) throw std::bad_alloc();
    const auto size = static_cast<int32_t>(measure.size());
    uint8_t* const buffer = new uint8_t[size + kTerminatorRoom]();
    TextWriter write(encoding, buffer, size);
    try {
      emit(write, *source, context);
      encoding->encodeChar(0, buffer, size + kTerminatorRoom, static_cast<int32_t>(write.size()));
      return CString::create(kFile, __LINE__, buffer, static_cast<int32_t>(write.size()),
                             static_cast<int32_t>(write.length()), true, encoding, CString::kAdopt);
    } catch (...) {
      delete[] buffer;
      throw;
    }
  }
}

}  // namespace zorp::engine
