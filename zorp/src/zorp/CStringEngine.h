#pragma once

// The few engines under the string interface. Every operation of CString turns its arguments into cursors and calls
// one of these: the comparison, the forward and backward searches, the scan for members of a set, and the builder
// that measures a new text before it writes it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "zorp/CString.h"
#include "zorp/CUnicodeTables.h"

namespace zorp::engine {

using Position = IString::Position;
using Cursor = CString::DecodeCursor;

enum class Case : bool { kExact, kFold };

inline int32_t fold(int32_t codePoint, Case mode) {
  return mode == Case::kFold ? CUnicodeTables::getInstance().toLower(codePoint) : codePoint;
}

/// A forward cursor over `text` from `start`; kInvalidPosition starts at the end.
inline Cursor cursorFrom(const IString& text, Position start) { return Cursor(text, -1, &start); }

/// -1, 0 or 1 for `text` from its cursor's place against `other`, both cut to `maxCount` code points (-1: all).
/// With `prefixOnly`, running out of `other` first counts as equal.
int32_t compareFrom(Cursor& text, Cursor& other, int32_t maxCount, bool prefixOnly, Case mode);

/// Where a match begins and where it ends.
struct Match {
  Position begin = IString::kInvalidPosition;
  Position end = IString::kInvalidPosition;
  int32_t entry = -1;

  bool found() const { return begin.isValid(); }
};

/// The first occurrence of `pattern` in `text` at or after `start`. An empty pattern matches at `start`.
Match find(const IString& text, Position start, Cursor& pattern, Case mode);

/// The earliest occurrence of any of the patterns; at one place the first listed wins. `skipEmpty` leaves empty
/// patterns out, for the callers that step past each match.
Match findAny(const IString& text, Position start, Cursor* patterns, int32_t count, Case mode, bool skipEmpty);

/// The last occurrence of `pattern` that begins at or before `start`; kInvalidPosition searches everything.
Match findLast(const IString& text, Position start, Cursor& pattern, Case mode);

/// Whether `codePoint` is in the set; `element` receives the index of the first element that matches it.
bool isMember(int32_t codePoint, Cursor& set, Case mode, int32_t* element);

/// The first code point at or after `start` for which `matches(codePoint, entry)` is true.
template <class Matches>
Match scanForward(const IString& text, Position start, Matches matches) {
  Cursor cursor = cursorFrom(text, start);
  int32_t entry = -1;
  while (cursor.next()) {
    if (matches(cursor.current(), &entry)) {
      const Position at = cursor.position();
      return {at, {at.index + 1, cursor.offsets[cursor.batchIndex + 1]}, entry};
    }
  }
  return {};
}

/// The last code point whose index is at most `last` (-1: the whole text) for which `matches` is true. The walk goes
/// backward where the encoding allows it and forward over the whole text otherwise.
template <class Matches>
Match scanBackward(const IString& text, int32_t last, Matches matches) {
  const int32_t length = text.getLength();
  if (last < 0 || last >= length) last = length - 1;
  if (last < 0) return {};
  int32_t entry = -1;
  if (text.canDecodeBackward()) {
    const Position end = last + 1 == length ? Position{length, text.getSize()} : text.getPosition(last + 1);
    Cursor cursor(text.getData(), text.getSize(), text.getEncoding().get(), &end, length, false);
    while (cursor.next()) {
      if (matches(cursor.current(), &entry)) {
        const Position at = cursor.position();
        return {at, text.advancePosition(at, 1), entry};
      }
    }
    return {};
  }
  Match result;
  Cursor cursor(text);
  while (cursor.next()) {
    const Position at = cursor.position();
    if (at.index > last) break;
    if (matches(cursor.current(), &entry)) result = {at, {at.index + 1, cursor.offsets[cursor.batchIndex + 1]}, entry};
  }
  return result;
}

/// Cursors over the entries of a list, on the stack for short lists.
class CursorList {
 public:
  template <class Text>
  explicit CursorList(const IString::StringList<Text>& list) {
    if (list.count < 0) {
      int32_t count = 0;
      if (list.texts) {
        while (list.texts[count]) ++count;
      }
      list.count = count;
    }
    count_ = list.texts ? list.count : 0;
    if (count_ > kInline) {
      if (static_cast<size_t>(count_) > SIZE_MAX / sizeof(Cursor)) throw std::bad_alloc();
      heap_.reset(static_cast<Cursor*>(::operator new(sizeof(Cursor) * count_)));
    }
    Cursor* const cursors = data();
    for (int32_t i = 0; i < count_; ++i) new (&cursors[i]) Cursor(cursorOver(list.texts[i]));
  }
  CursorList(const CursorList&) = delete;
  CursorList& operator=(const CursorList&) = delete;

  Cursor* data() { return heap_ ? heap_.get() : reinterpret_cast<Cursor*>(inline_); }
  int32_t count() const { return count_; }

 private:
  static constexpr int32_t kInline = 8;
  struct Free {
    void operator()(Cursor* cursors) const { ::operator delete(cursors); }
  };

  static Cursor cursorOver(const wchar_t* text) { return Cursor(text ? text : L""); }
  static Cursor cursorOver(const char* text) { return Cursor(text ? text : ""); }
  static Cursor cursorOver(const IString* text) { return text ? Cursor(*text) : Cursor(""); }

  int32_t count_ = 0;
  alignas(Cursor) unsigned char inline_[kInline * sizeof(Cursor)];
  std::unique_ptr<Cursor, Free> heap_;
};

/// Measures or writes a new text in one encoding. Measuring notes whether a code point would not read back as
/// itself, which sends an edit to UTF-8.
class TextWriter {
 public:
  /// Measures when `buffer` is null.
  TextWriter(const ICharEncoding* encoding, uint8_t* buffer, int32_t capacity);

  /// Bytes already in this writer's encoding, holding `length` code points.
  void copy(const void* bytes, int32_t size, int32_t length);
  /// The bytes of `text` from `from` to `to`; `text` is in this writer's encoding.
  void copy(const IString& text, Position from, Position to);
  void put(int32_t codePoint);
  /// Every code point of the cursor, from its start.
  void put(Cursor& text);

  int64_t size() const { return size_; }
  int64_t length() const { return length_; }
  bool lossy() const { return lossy_; }

 private:
  bool readsBack(int32_t codePoint) const;

  const ICharEncoding* encoding_;
  uint32_t tag_;
  uint8_t* buffer_;
  int32_t capacity_;
  int64_t size_ = 0;
  int64_t length_ = 0;
  bool lossy_ = false;
};

/// Runs `emit(writer, source)` to measure and again to write a new string in `text`'s encoding. When a code point
/// would not survive that encoding, both runs are made again on a UTF-8 copy of `text`, which `emit` then gets as
/// its source. Sizes beyond what a string can hold fail as an allocation failure.
template <class Emit>
IString::PString build(const IString& text, Emit emit);

IString::PString buildFrom(const IString& text, void (*emit)(TextWriter&, const IString&, const void*),
                           const void* context);

template <class Emit>
IString::PString build(const IString& text, Emit emit) {
  return buildFrom(
      text,
      [](TextWriter& writer, const IString& source, const void* context) {
        (*static_cast<const Emit*>(context))(writer, source);
      },
      &emit);
}

}  // namespace zorp::engine
