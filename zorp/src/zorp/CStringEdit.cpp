// Edits, replacements, trims and case mapping. New text is built by the measuring writer; trims are slices.
#include "CStringEngine.h"
#include "zorp/CObjectError.h"

namespace zorp {

using engine::Case;
using engine::Cursor;
using engine::CursorList;
using engine::Match;
using engine::TextWriter;

namespace {

using Position = IString::Position;

constexpr char kFile[] = "zorp/src/zorp/CString";

Position endOf(const IString& text) { return {text.getLength(), text.getSize()}; }

/// `count` code points from `start` replaced by the text of `insert`.
IString::PString spliceText(const IString& self, Position start, int32_t count, Cursor& insert) {
  const int32_t length = self.getLength();
  if (!start.isValid()) start = endOf(self);
  if (start.index > length || start.offset < 0 || start.offset > self.getSize() || count < -1 ||
      (count > length - start.index)) {
    throw CInvalidArgError("start or count", "splice", &self);
  }
  // A start whose byte offset does not belong to its index can leave the end of the range outside the text.
  const Position end = count == -1 ? endOf(self) : self.advancePosition(start, count);
  if (end.offset < start.offset || end.offset > self.getSize()) throw CInvalidArgError("start", "splice", &self);
  const int32_t index = start.index;
  return engine::build(self, [&](TextWriter& out, const IString& source) {
    const bool same = &source == &self;
    const Position from = same ? start : source.getPosition(index);
    const Position to = same ? end : count == -1 ? endOf(source) : source.advancePosition(from, count);
    out.copy(source, IString::kStartPosition, from);
    out.put(insert);
    out.copy(source, to, endOf(source));
  });
}

template <class Text>
IString::PString spliceWith(const IString& self, Position start, int32_t count, const Text& text) {
  Cursor insert(text);
  return spliceText(self, start, count, insert);
}

/// This string with every match of `find` replaced by what `put` writes; itself when nothing matches.
template <class Find, class Put>
IString::PString replaceMatches(const IString& self, Find find, Put put) {
  if (!find(self, IString::kStartPosition).found()) return const_cast<IString*>(&self);
  return engine::build(self, [&](TextWriter& out, const IString& source) {
    Position at = IString::kStartPosition;
    for (Match match = find(source, at); match.found(); match = find(source, at)) {
      out.copy(source, at, match.begin);
      put(out);
      at = match.end;
    }
    out.copy(source, at, endOf(source));
  });
}

template <class Text>
IString::PString replaceText(const IString& self, const Text& pattern, const Text& replacement, Case mode) {
  Cursor searched(pattern);
  if (searched.remaining() == 0) return const_cast<IString*>(&self);  // an empty pattern replaces nothing
  Cursor inserted(replacement);
  return replaceMatches(
      self, [&](const IString& text, Position from) { return engine::find(text, from, searched, mode); },
      [&](TextWriter& out) { out.put(inserted); });
}

IString::PString replaceCodePoint(const IString& self, int32_t pattern, int32_t replacement, Case mode) {
  const int32_t wanted = engine::fold(pattern, mode);
  return replaceMatches(
      self,
      [&](const IString& text, Position from) {
        return engine::scanForward(text, from, [&](int32_t c, int32_t*) { return engine::fold(c, mode) == wanted; });
      },
      [&](TextWriter& out) { out.put(replacement); });
}

template <class List, class Text>
IString::PString replaceListed(const IString& self, const List& patterns, const Text& replacement, Case mode) {
  CursorList searched(patterns);
  Cursor inserted(replacement);
  return replaceMatches(
      self,
      [&](const IString& text, Position from) {
        return engine::findAny(text, from, searched.data(), searched.count(), mode, true);
      },
      [&](TextWriter& out) { out.put(inserted); });
}

/// Every member of the set replaced by what `put` writes, in one walk.
template <class Set, class Put>
IString::PString replaceMembers(const IString& self, const Set& set, Case mode, Put put) {
  Cursor members(set);
  const auto isMember = [&](int32_t c) { return engine::isMember(c, members, mode, nullptr); };
  bool any = false;
  Cursor scan(self);
  while (!any && scan.next()) any = isMember(scan.current());
  if (!any) return const_cast<IString*>(&self);
  return engine::build(self, [&](TextWriter& out, const IString& source) {
    Position kept = IString::kStartPosition;
    Cursor cursor(source);
    while (cursor.next()) {
      if (!isMember(cursor.current())) continue;
      const Position at = cursor.position();
      out.copy(source, kept, at);
      put(out);
      kept = {at.index + 1, cursor.offsets[cursor.batchIndex + 1]};
    }
    out.copy(source, kept, endOf(source));
  });
}

template <class Set>
IString::PString replaceMembersByText(const IString& self, const Set& set, const IString& replacement, Case mode) {
  Cursor inserted(replacement);
  return replaceMembers(self, set, mode, [&](TextWriter& out) { out.put(inserted); });
}

template <class Set>
IString::PString replaceMembersByCodePoint(const IString& self, const Set& set, int32_t replacement, Case mode) {
  return replaceMembers(self, set, mode, [&](TextWriter& out) { out.put(replacement); });
}

/// What a trim gives when nothing is left: an empty Latin-1 string over a literal.
IString::PString trimmedAway() { return CString::create(kFile, __LINE__, "", 0, CString::kBorrow); }

enum Ends { kLeft = 1, kRight = 2, kBoth = kLeft | kRight };

template <class Trimmed>
IString::PString trimWhere(const IString& self, Ends ends, Trimmed trimmed) {
  Position from = IString::kStartPosition;
  Position to = endOf(self);
  if (ends & kLeft) {
    const Match kept = engine::scanForward(self, from, [&](int32_t c, int32_t*) { return !trimmed(c); });
    if (!kept.found()) return trimmedAway();
    from = kept.begin;
  }
  if (ends & kRight) {
    const Match kept = engine::scanBackward(self, -1, [&](int32_t c, int32_t*) { return !trimmed(c); });
    if (!kept.found()) return trimmedAway();
    to = kept.end;
  }
  return self.slice(from, to);
}

IString::PString trimCodePoint(const IString& self, int32_t codePoint, Ends ends, Case mode) {
  const int32_t wanted = engine::fold(codePoint, mode);
  return trimWhere(self, ends, [&](int32_t c) { return engine::fold(c, mode) == wanted; });
}

template <class Set>
IString::PString trimSet(const IString& self, const Set& set, Ends ends, Case mode) {
  Cursor members(set);
  return trimWhere(self, ends, [&](int32_t c) { return engine::isMember(c, members, mode, nullptr); });
}

/// Every code point through `map`; this string itself when none changes.
IString::PString mapCase(const IString& self, int32_t (CUnicodeTables::*map)(int32_t) const) {
  const CUnicodeTables& tables = CUnicodeTables::getInstance();
  bool changes = false;
  Cursor scan(self);
  while (!changes && scan.next()) changes = (tables.*map)(scan.current()) != scan.current();
  if (!changes) return const_cast<IString*>(&self);
  return engine::build(self, [&](TextWriter& out, const IString& source) {
    Cursor cursor(source);
    while (cursor.next()) out.put((tables.*map)(cursor.current()));
  });
}

}  // namespace

IString::PString CString::append(const wchar_t* text) const { return spliceWith(*this, {length_, size_}, 0, text); }
IString::PString CString::append(const char* text) const { return spliceWith(*this, {length_, size_}, 0, text); }
IString::PString CString::append(const IString& text) const { return spliceWith(*this, {length_, size_}, 0, text); }
IString::PString CString::prepend(const wchar_t* text) const { return spliceWith(*this, kStartPosition, 0, text); }
IString::PString CString::prepend(const char* text) const { return spliceWith(*this, kStartPosition, 0, text); }
IString::PString CString::prepend(const IString& text) const { return spliceWith(*this, kStartPosition, 0, text); }

IString::PString CString::splice(Position start, int32_t count, const wchar_t* text) const {
  return spliceWith(*this, start, count, text);
}
IString::PString CString::splice(Position start, int32_t count, const char* text) const {
  return spliceWith(*this, start, count, text);
}
IString::PString CString::splice(Position start, int32_t count, const IString& text) const {
  return spliceWith(*this, start, count, text);
}

IString::PString CString::trim(int32_t codePoint) const { return trimCodePoint(*this, codePoint, kBoth, Case::kExact); }
IString::PString CString::trimIgnoreCase(int32_t codePoint) const {
  return trimCodePoint(*this, codePoint, kBoth, Case::kFold);
}
IString::PString CString::trimLeft(int32_t codePoint) const {
  return trimCodePoint(*this, codePoint, kLeft, Case::kExact);
}
IString::PString CString::trimLeftIgnoreCase(int32_t codePoint) const {
  return trimCodePoint(*this, codePoint, kLeft, Case::kFold);
}
IString::PString CString::trimRight(int32_t codePoint) const {
  return trimCodePoint(*this, codePoint, kRight, Case::kExact);
}
IString::PString CString::trimRightIgnoreCase(int32_t codePoint) const {
  return trimCodePoint(*this, codePoint, kRight, Case::kFold);
}

IString::PString CString::trimAnyChar(const WideCharSet& set) const { return trimSet(*this, set, kBoth, Case::kExact); }
IString::PString CString::trimAnyChar(const Latin1CharSet& set) const {
  return trimSet(*this, set, kBoth, Case::kExact);
}
IString::PString CString::trimAnyChar(const UTF32CharSet& set) const {
  return trimSet(*this, set, kBoth, Case::kExact);
}
IString::PString CString::trimAnyCharIgnoreCase(const WideCharSet& set) const {
  return trimSet(*this, set, kBoth, Case::kFold);
}
IString::PString CString::trimAnyCharIgnoreCase(const Latin1CharSet& set) const {
  return trimSet(*this, set, kBoth, Case::kFold);
}
IString::PString CString::trimAnyCharIgnoreCase(const UTF32CharSet& set) const {
  return trimSet(*this, set, kBoth, Case::kFold);
}
IString::PString CString::trimLeftAnyChar(const WideCharSet& set) const {
  return trimSet(*this, set, kLeft, Case::kExact);
}
IString::PString CString::trimLeftAnyChar(const Latin1CharSet& set) const {
  return trimSet(*this, set, kLeft, Case::kExact);
}
IString::PString CString::trimLeftAnyChar(const UTF32CharSet& set) const {
  return trimSet(*this, set, kLeft, Case::kExact);
}
IString::PString CString::trimLeftAnyCharIgnoreCase(const WideCharSet& set) const {
  return trimSet(*this, set, kLeft, Case::kFold);
}
IString::PString CString::trimLeftAnyCharIgnoreCase(const Latin1CharSet& set) const {
  return trimSet(*this, set, kLeft, Case::kFold);
}
IString::PString CString::trimLeftAnyCharIgnoreCase(const UTF32CharSet& set) const {
  return trimSet(*this, set, kLeft, Case::kFold);
}
IString::PString CString::trimRightAnyChar(const WideCharSet& set) const {
  return trimSet(*this, set, kRight, Case::kExact);
}
IString::PString CString::trimRightAnyChar(const Latin1CharSet& set) const {
  return trimSet(*this, set, kRight, Case::kExact);
}
IString::PString CString::trimRightAnyChar(const UTF32CharSet& set) const {
  return trimSet(*this, set, kRight, Case::kExact);
}
IString::PString CString::trimRightAnyCharIgnoreCase(const WideCharSet& set) const {
  return trimSet(*this, set, kRight, Case::kFold);
}
IString::PString CString::trimRightAnyCharIgnoreCase(const Latin1CharSet& set) const {
  return trimSet(*this, set, kRight, Case::kFold);
}
IString::PString CString::trimRightAnyCharIgnoreCase(const UTF32CharSet& set) const {
  return trimSet(*this, set, kRight, Case::kFold);
}

IString::PString CString::replaceAll(const wchar_t* pattern, const wchar_t* replacement) const {
  return replaceText(*this, pattern, replacement, Case::kExact);
}
IString::PString CString::replaceAll(const char* pattern, const char* replacement) const {
  return replaceText(*this, pattern, replacement, Case::kExact);
}
IString::PString CString::replaceAll(const IString& pattern, const IString& replacement) const {
  return replaceText(*this, pattern, replacement, Case::kExact);
}
IString::PString CString::replaceAll(int32_t pattern, int32_t replacement) const {
  return replaceCodePoint(*this, pattern, replacement, Case::kExact);
}
IString::PString CString::replaceAllIgnoreCase(const wchar_t* pattern, const wchar_t* replacement) const {
  return replaceText(*this, pattern, replacement, Case::kFold);
}
IString::PString CString::replaceAllIgnoreCase(const char* pattern, const char* replacement) const {
  return replaceText(*this, pattern, replacement, Case::kFold);
}
IString::PString CString::replaceAllIgnoreCase(const IString& pattern, const IString& replacement) const {
  return replaceText(*this, pattern, replacement, Case::kFold);
}
IString::PString CString::replaceAllIgnoreCase(int32_t pattern, int32_t replacement) const {
  return replaceCodePoint(*this, pattern, replacement, Case::kFold);
}

IString::PString CString::replaceAny(const WideList& patterns, const wchar_t* replacement) const {
  return replaceListed(*this, patterns, replacement, Case::kExact);
}
IString::PString CString::replaceAny(const Latin1List& patterns, const char* replacement) const {
  return replaceListed(*this, patterns, replacement, Case::kExact);
}
IString::PString CString::replaceAny(const Strings& patterns, const IString& replacement) const {
  return replaceListed(*this, patterns, replacement, Case::kExact);
}
IString::PString CString::replaceAnyChar(const WideCharSet& set, const IString& replacement) const {
  return replaceMembersByText(*this, set, replacement, Case::kExact);
}
IString::PString CString::replaceAnyChar(const Latin1CharSet& set, const IString& replacement) const {
  return replaceMembersByText(*this, set, replacement, Case::kExact);
}
IString::PString CString::replaceAnyChar(const UTF32CharSet& set, const IString& replacement) const {
  return replaceMembersByText(*this, set, replacement, Case::kExact);
}
IString::PString CString::replaceAnyChar(const WideCharSet& set, int32_t replacement) const {
  return replaceMembersByCodePoint(*this, set, replacement, Case::kExact);
}
IString::PString CString::replaceAnyChar(const Latin1CharSet& set, int32_t replacement) const {
  return replaceMembersByCodePoint(*this, set, replacement, Case::kExact);
}
IString::PString CString::replaceAnyChar(const UTF32CharSet& set, int32_t replacement) const {
  return replaceMembersByCodePoint(*this, set, replacement, Case::kExact);
}

IString::PString CString::replaceAnyIgnoreCase(const WideList& patterns, const wchar_t* replacement) const {
  return replaceListed(*this, patterns, replacement, Case::kFold);
}
IString::PString CString::replaceAnyIgnoreCase(const Latin1List& patterns, const char* replacement) const {
  return replaceListed(*this, patterns, replacement, Case::kFold);
}
IString::PString CString::replaceAnyIgnoreCase(const Strings& patterns, const IString& replacement) const {
  return replaceListed(*this, patterns, replacement, Case::kFold);
}
IString::PString CString::replaceAnyCharIgnoreCase(const WideCharSet& set, const IString& replacement) const {
  return replaceMembersByText(*this, set, replacement, Case::kFold);
}
IString::PString CString::replaceAnyCharIgnoreCase(const Latin1CharSet& set, const IString& replacement) const {
  return replaceMembersByText(*this, set, replacement, Case::kFold);
}
IString::PString CString::replaceAnyCharIgnoreCase(const UTF32CharSet& set, const IString& replacement) const {
  return replaceMembersByText(*this, set, replacement, Case::kFold);
}
IString::PString CString::replaceAnyCharIgnoreCase(const WideCharSet& set, int32_t replacement) const {
  return replaceMembersByCodePoint(*this, set, replacement, Case::kFold);
}
IString::PString CString::replaceAnyCharIgnoreCase(const Latin1CharSet& set, int32_t replacement) const {
  return replaceMembersByCodePoint(*this, set, replacement, Case::kFold);
}
IString::PString CString::replaceAnyCharIgnoreCase(const UTF32CharSet& set, int32_t replacement) const {
  return replaceMembersByCodePoint(*this, set, replacement, Case::kFold);
}

IString::PString CString::toLowerCase() const { return mapCase(*this, &CUnicodeTables::toLower); }
IString::PString CString::toUpperCase() const { return mapCase(*this, &CUnicodeTables::toUpper); }

}  // namespace zorp
