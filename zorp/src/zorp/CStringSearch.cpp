// Searching, tokens and counting.
#include "CStringEngine.h"

namespace zorp {

using engine::Case;
using engine::Cursor;
using engine::CursorList;
using engine::Match;

namespace {

using Position = IString::Position;

// The wanted code point is folded once, outside the scan, and each code point of the text as it is
// met, so with kFold 'E' finds 'e' and the reverse.
Match findCodePoint(const IString& self, Position start, int32_t codePoint, Case mode) {
  const int32_t wanted = engine::fold(codePoint, mode);
  return engine::scanForward(self, start, [&](int32_t c, int32_t*) { return engine::fold(c, mode) == wanted; });
}

// Only the index of start is used, as the last place that may match. A negative index makes
// scanBackward() take the whole text.
Match findLastCodePoint(const IString& self, Position start, int32_t codePoint, Case mode) {
  const int32_t wanted = engine::fold(codePoint, mode);
  return engine::scanBackward(self, start.index, [&](int32_t c, int32_t*) { return engine::fold(c, mode) == wanted; });
}

// The cursor decodes the pattern into code points, so the pattern may be in another encoding than
// the text. "abc" in "xxabc" gives a match that begins at 2 and ends at 5.
template <class Text>
Match findText(const IString& self, Position start, const Text& text, Case mode) {
  Cursor pattern(text);
  return engine::find(self, start, pattern, mode);
}

// start limits where the match begins, not where it ends: in "abab" the text "ab" is found at 2
// when start is 2, and at 0 when start is 1.
template <class Text>
Match findLastText(const IString& self, Position start, const Text& text, Case mode) {
  Cursor pattern(text);
  return engine::findLast(self, start, pattern, mode);
}

// CursorList counts a list of negative count up to its null entry and stores the count in the
// list, so repeated calls with one list count it once. With {"b", "ab"} and the text "xab" the
// match is "ab" at 1, entry 1, because the earlier place wins over the order of the list.
template <class List>
Match findAnyText(const IString& self, Position start, const List& list, Case mode) {
  CursorList patterns(list);
  return engine::findAny(self, start, patterns.data(), patterns.count(), mode, false);
}

/// The greatest place where an entry occurs; at one place the first listed wins.
template <class List>
Match findLastAnyText(const IString& self, Position start, const List& list, Case mode) {
  // Runs one backward search per entry and keeps the best, so the cost grows with the length of
  // the list.
  CursorList patterns(list);
  Match best;
  for (int32_t i = 0; i < patterns.count(); ++i) {
    Match match = engine::findLast(self, start, patterns.data()[i], mode);
    // The strict comparison keeps the first listed entry on a tie: for {"a", "ab"} in "xab" both
    // begin at 1 and entry 0 stays. It also needs the index of the initial invalid position to lie
    // below every real index.
    if (match.found() && match.begin.index > best.begin.index) {
      best = match;
      // The search for a single pattern knows nothing of the list, so the entry is filled in here.
      best.entry = i;
    }
  }
  return best;
}

// One cursor over the set serves every code point of the scan, which relies on isMember()
// searching the set from its beginning each time. For the set "xyz" and the text "aby" the match
// is at 2 with entry 1.
template <class Set>
Match findAnyChar(const IString& self, Position start, const Set& set, Case mode) {
  Cursor members(set);
  return engine::scanForward(self, start,
                             [&](int32_t c, int32_t* entry) { return engine::isMember(c, members, mode, entry); });
}

// Same as findAnyChar() but from the other end; here too start gives only the index of the last
// place to look at.
template <class Set>
Match findLastAnyChar(const IString& self, Position start, const Set& set, Case mode) {
  Cursor members(set);
  return engine::scanBackward(self, start.index,
                              [&](int32_t c, int32_t* entry) { return engine::isMember(c, members, mode, entry); });
}

// Writes the entry on a miss as well, when a default Match carries -1, so the caller's variable
// does not keep an old value.
Position found(const Match& match, int32_t* matched) {
  if (matched) *matched = match.entry;
  return match.begin;
}

/// The token from `position` up to the match, after which `position` stands; at the end it becomes invalid.
IString::PString token(const IString& self, Position& position, const Match& match, int32_t* matched) {
  if (matched) *matched = match.entry;
  // Has to come before position moves, because position is still the beginning of the piece.
  IString::PString piece = self.slice(position, match.begin);
  // Standing after the separator, not on it, is what lets the next call go on. In "a,b" the first
  // call returns "a" and moves position to 2; the second finds no comma, returns "b" and makes
  // position invalid.
  position = match.found() ? match.end : IString::kInvalidPosition;
  return piece;
}

// position is the only state between calls, so the caller keeps it and passes it back unchanged. A
// call with an invalid position returns null, which marks the end and differs from an empty token,
// such as the one between the commas of "a,,b".
template <class Find>
IString::PString nextTokenBy(const IString& self, Position& position, int32_t* matched, Find find) {
  if (!position.isValid()) {
    if (matched) *matched = -1;
    return nullptr;
  }
  // find() has finished before token() changes position, although token() gets it by reference.
  return token(self, position, find(position), matched);
}

/// The matches from the start, each search going on after the previous match.
template <class Find>
int32_t countMatches(Find find) {
  // Matches do not overlap, since each search begins at the end of the one before: "aa" counts 2
  // in "aaaa", at 0 and 2. The loop ends only if find returns matches that are not empty, which
  // the callers have to see to.
  int32_t count = 0;
  for (Match match = find(IString::kStartPosition); match.found(); match = find(match.end)) ++count;
  return count;
}

template <class Text>
int32_t countText(const IString& self, const Text& text, Case mode) {
  // The same cursor is used for all the searches, so the pattern is set up once and engine::find()
  // must not depend on where the last search left it.
  Cursor pattern(text);
  if (pattern.remaining() == 0) return 0;  // an empty text would match everywhere without moving on
  return countMatches([&](Position from) { return engine::find(self, from, pattern, mode); });
}

template <class List>
int32_t countAnyText(const IString& self, const List& list, Case mode) {
  CursorList patterns(list);
  // The final true leaves empty entries out; one of them would match with its end at from and the
  // count would never finish.
  return countMatches(
      [&](Position from) { return engine::findAny(self, from, patterns.data(), patterns.count(), mode, true); });
}

// A single pass that needs no positions, unlike countMatches(), which starts a new search after
// every match.
template <class Matches>
int32_t countCodePoints(const IString& self, Matches matches) {
  int32_t count = 0;
  Cursor cursor(self);
  while (cursor.next()) {
    if (matches(cursor.current())) ++count;
  }
  return count;
}

}  // namespace

// The result is kInvalidPosition when nothing is found, as that is the begin of a default Match;
// this holds for the other searches below that return begin.
IString::Position CString::indexOf(int32_t codePoint, Position start) const {
  return findCodePoint(*this, start, codePoint, Case::kExact).begin;
}
IString::Position CString::indexOf(const wchar_t* text, Position start) const {
  return findText(*this, start, text, Case::kExact).begin;
}
IString::Position CString::indexOf(const char* text, Position start) const {
  return findText(*this, start, text, Case::kExact).begin;
}
// An empty text is found at start itself, so a valid result does not prove that any code point
// matched.
IString::Position CString::indexOf(const IString& text, Position start) const {
  return findText(*this, start, text, Case::kExact).begin;
}

// Folding affects the comparison only. The position returned refers to this text as it stands and
// can be used with slice() directly.
IString::Position CString::indexOfIgnoreCase(int32_t codePoint, Position start) const {
  return findCodePoint(*this, start, codePoint, Case::kFold).begin;
}
IString::Position CString::indexOfIgnoreCase(const wchar_t* text, Position start) const {
  return findText(*this, start, text, Case::kFold).begin;
}
IString::Position CString::indexOfIgnoreCase(const char* text, Position start) const {
  return findText(*this, start, text, Case::kFold).begin;
}
IString::Position CString::indexOfIgnoreCase(const IString& text, Position start) const {
  return findText(*this, start, text, Case::kFold).begin;
}

// matched may be null. In "key=value;x" the list {";", "="} gives position 3 and matched 1: the
// list order decides only between entries that match at the same place.
IString::Position CString::indexOfAny(const WideList& texts, Position start, int32_t* matched) const {
  return found(findAnyText(*this, start, texts, Case::kExact), matched);
}
IString::Position CString::indexOfAny(const Latin1List& texts, Position start, int32_t* matched) const {
  return found(findAnyText(*this, start, texts, Case::kExact), matched);
}
IString::Position CString::indexOfAny(const Strings& texts, Position start, int32_t* matched) const {
  return found(findAnyText(*this, start, texts, Case::kExact), matched);
}

// matched receives the index within the set, not the code point. In "a-b_c" the set "_-" gives
// position 1 and matched 1.
IString::Position CString::indexOfAnyChar(const WideCharSet& set, Position start, int32_t* matched) const {
  return found(findAnyChar(*this, start, set, Case::kExact), matched);
}
IString::Position CString::indexOfAnyChar(const Latin1CharSet& set, Position start, int32_t* matched) const {
  return found(findAnyChar(*this, start, set, Case::kExact), matched);
}
IString::Position CString::indexOfAnyChar(const UTF32CharSet& set, Position start, int32_t* matched) const {
  return found(findAnyChar(*this, start, set, Case::kExact), matched);
}

// Entries that differ only in case are equal here, so of {"b", "B"} the first is reported even
// where the text has "B".
IString::Position CString::indexOfAnyIgnoreCase(const WideList& texts, Position start, int32_t* matched) const {
  return found(findAnyText(*this, start, texts, Case::kFold), matched);
}
IString::Position CString::indexOfAnyIgnoreCase(const Latin1List& texts, Position start, int32_t* matched) const {
  return found(findAnyText(*this, start, texts, Case::kFold), matched);
}
IString::Position CString::indexOfAnyIgnoreCase(const Strings& texts, Position start, int32_t* matched) const {
  return found(findAnyText(*this, start, texts, Case::kFold), matched);
}

// With folding, matched names the first element that is equal after folding: for the text "a" the
// set "Aa" gives 0, where the exact search gives 1.
IString::Position CString::indexOfAnyCharIgnoreCase(const WideCharSet& set, Position start, int32_t* matched) const {
  return found(findAnyChar(*this, start, set, Case::kFold), matched);
}
IString::Position CString::indexOfAnyCharIgnoreCase(const Latin1CharSet& set, Position start, int32_t* matched) const {
  return found(findAnyChar(*this, start, set, Case::kFold), matched);
}
IString::Position CString::indexOfAnyCharIgnoreCase(const UTF32CharSet& set, Position start, int32_t* matched) const {
  return found(findAnyChar(*this, start, set, Case::kFold), matched);
}

// An invalid start searches everything. In "a/b/c" that finds "/" at 3, while a start of index 2
// finds it at 1.
IString::Position CString::lastIndexOf(const wchar_t* text, Position start) const {
  return findLastText(*this, start, text, Case::kExact).begin;
}
IString::Position CString::lastIndexOf(const char* text, Position start) const {
  return findLastText(*this, start, text, Case::kExact).begin;
}
IString::Position CString::lastIndexOf(const IString& text, Position start) const {
  return findLastText(*this, start, text, Case::kExact).begin;
}
// To step back through the matches, pass a start one index before the last result; passing the
// result itself finds the same place again.
IString::Position CString::lastIndexOf(int32_t codePoint, Position start) const {
  return findLastCodePoint(*this, start, codePoint, Case::kExact).begin;
}

// As in the exact searches, start is the last place where a match may begin, and the match may
// reach beyond it.
IString::Position CString::lastIndexOfIgnoreCase(const wchar_t* text, Position start) const {
  return findLastText(*this, start, text, Case::kFold).begin;
}
IString::Position CString::lastIndexOfIgnoreCase(const char* text, Position start) const {
  return findLastText(*this, start, text, Case::kFold).begin;
}
IString::Position CString::lastIndexOfIgnoreCase(const IString& text, Position start) const {
  return findLastText(*this, start, text, Case::kFold).begin;
}
IString::Position CString::lastIndexOfIgnoreCase(int32_t codePoint, Position start) const {
  return findLastCodePoint(*this, start, codePoint, Case::kFold).begin;
}

// The entry that begins last wins, not the one that ends last or is longest. In "abcd" the list
// {"bcd", "c"} gives position 2 and matched 1.
IString::Position CString::lastIndexOfAny(const WideList& texts, Position start, int32_t* matched) const {
  return found(findLastAnyText(*this, start, texts, Case::kExact), matched);
}
IString::Position CString::lastIndexOfAny(const Latin1List& texts, Position start, int32_t* matched) const {
  return found(findLastAnyText(*this, start, texts, Case::kExact), matched);
}
IString::Position CString::lastIndexOfAny(const Strings& texts, Position start, int32_t* matched) const {
  return found(findLastAnyText(*this, start, texts, Case::kExact), matched);
}

// The order of the set has no influence on the position, only on matched when an element is
// repeated. In "a.b,c" the set ".," gives position 3 and matched 1.
IString::Position CString::lastIndexOfAnyChar(const WideCharSet& set, Position start, int32_t* matched) const {
  return found(findLastAnyChar(*this, start, set, Case::kExact), matched);
}
IString::Position CString::lastIndexOfAnyChar(const Latin1CharSet& set, Position start, int32_t* matched) const {
  return found(findLastAnyChar(*this, start, set, Case::kExact), matched);
}
IString::Position CString::lastIndexOfAnyChar(const UTF32CharSet& set, Position start, int32_t* matched) const {
  return found(findLastAnyChar(*this, start, set, Case::kExact), matched);
}

// The tie rule works on folded matches: for {"AB", "a"} in "xab" both begin at 1, so matched is 0.
IString::Position CString::lastIndexOfAnyIgnoreCase(const WideList& texts, Position start, int32_t* matched) const {
  return found(findLastAnyText(*this, start, texts, Case::kFold), matched);
}
IString::Position CString::lastIndexOfAnyIgnoreCase(const Latin1List& texts, Position start, int32_t* matched) const {
  return found(findLastAnyText(*this, start, texts, Case::kFold), matched);
}
IString::Position CString::lastIndexOfAnyIgnoreCase(const Strings& texts, Position start, int32_t* matched) const {
  return found(findLastAnyText(*this, start, texts, Case::kFold), matched);
}

// For the text "xA" the set "ab" gives position 1 and matched 0, although the text has the capital
// letter.
IString::Position CString::lastIndexOfAnyCharIgnoreCase(const WideCharSet& set, Position start,
                                                        int32_t* matched) const {
  return found(findLastAnyChar(*this, start, set, Case::kFold), matched);
}
IString::Position CString::lastIndexOfAnyCharIgnoreCase(const Latin1CharSet& set, Position start,
                                                        int32_t* matched) const {
  return found(findLastAnyChar(*this, start, set, Case::kFold), matched);
}
IString::Position CString::lastIndexOfAnyCharIgnoreCase(const UTF32CharSet& set, Position start,
                                                        int32_t* matched) const {
  return found(findLastAnyChar(*this, start, set, Case::kFold), matched);
}

// Tokens

IString::PString CString::nextToken(Position& position, const wchar_t* separator) const {
  // The lambda gets the beginning of the current token and looks for the separator from there;
  // nextTokenBy() does the rest alike for all overloads.
  return nextTokenBy(*this, position, nullptr, [&](Position p) { return findText(*this, p, separator, Case::kExact); });
}
IString::PString CString::nextToken(Position& position, const char* separator) const {
  return nextTokenBy(*this, position, nullptr, [&](Position p) { return findText(*this, p, separator, Case::kExact); });
}
IString::PString CString::nextToken(Position& position, const IString& separator) const {
  return nextTokenBy(*this, position, nullptr, [&](Position p) { return findText(*this, p, separator, Case::kExact); });
}
// For ',' the text "a,b," gives "a", "b" and an empty token after the last comma, and only then
// null.
IString::PString CString::nextToken(Position& position, int32_t separator) const {
  return nextTokenBy(*this, position, nullptr,
                     [&](Position p) { return findCodePoint(*this, p, separator, Case::kExact); });
}

// Only the separator is compared without case; the tokens are cut from this text and keep theirs.
// "1x2X3" split at "x" gives "1", "2" and "3".
IString::PString CString::nextTokenIgnoreCase(Position& position, const wchar_t* separator) const {
  return nextTokenBy(*this, position, nullptr, [&](Position p) { return findText(*this, p, separator, Case::kFold); });
}
IString::PString CString::nextTokenIgnoreCase(Position& position, const char* separator) const {
  return nextTokenBy(*this, position, nullptr, [&](Position p) { return findText(*this, p, separator, Case::kFold); });
}
IString::PString CString::nextTokenIgnoreCase(Position& position, const IString& separator) const {
  return nextTokenBy(*this, position, nullptr, [&](Position p) { return findText(*this, p, separator, Case::kFold); });
}
IString::PString CString::nextTokenIgnoreCase(Position& position, int32_t separator) const {
  return nextTokenBy(*this, position, nullptr,
                     [&](Position p) { return findCodePoint(*this, p, separator, Case::kFold); });
}

// Where one separator begins with another, the longer one has to be listed first. "a--b" with
// {"--", "-"} gives "a" and "b"; with {"-", "--"} the single dash wins each time and an empty
// token appears between them.
IString::PString CString::nextTokenAny(Position& position, const WideList& separators, int32_t* matched) const {
  return nextTokenBy(*this, position, matched,
                     [&](Position p) { return findAnyText(*this, p, separators, Case::kExact); });
}
IString::PString CString::nextTokenAny(Position& position, const Latin1List& separators, int32_t* matched) const {
  return nextTokenBy(*this, position, matched,
                     [&](Position p) { return findAnyText(*this, p, separators, Case::kExact); });
}
IString::PString CString::nextTokenAny(Position& position, const Strings& separators, int32_t* matched) const {
  return nextTokenBy(*this, position, matched,
                     [&](Position p) { return findAnyText(*this, p, separators, Case::kExact); });
}

// matched tells which separator ended the token. "a=1;b" with the set "=;" gives "a" with 0, "1"
// with 1 and "b" with -1, as no separator follows the last token.
IString::PString CString::nextTokenAnyChar(Position& position, const WideCharSet& separators, int32_t* matched) const {
  return nextTokenBy(*this, position, matched,
                     [&](Position p) { return findAnyChar(*this, p, separators, Case::kExact); });
}
IString::PString CString::nextTokenAnyChar(Position& position, const Latin1CharSet& separators,
                                           int32_t* matched) const {
  return nextTokenBy(*this, position, matched,
                     [&](Position p) { return findAnyChar(*this, p, separators, Case::kExact); });
}
IString::PString CString::nextTokenAnyChar(Position& position, const UTF32CharSet& separators, int32_t* matched) const {
  return nextTokenBy(*this, position, matched,
                     [&](Position p) { return findAnyChar(*this, p, separators, Case::kExact); });
}

// Separators that fold to the same text are reported as the first of them, so matched cannot tell
// "END" from "end".
IString::PString CString::nextTokenAnyIgnoreCase(Position& position, const WideList& separators,
                                                 int32_t* matched) const {
  return nextTokenBy(*this, position, matched,
                     [&](Position p) { return findAnyText(*this, p, separators, Case::kFold); });
}
IString::PString CString::nextTokenAnyIgnoreCase(Position& position, const Latin1List& separators,
                                                 int32_t* matched) const {
  return nextTokenBy(*this, position, matched,
                     [&](Position p) { return findAnyText(*this, p, separators, Case::kFold); });
}
IString::PString CString::nextTokenAnyIgnoreCase(Position& position, const Strings& separators,
                                                 int32_t* matched) const {
  return nextTokenBy(*this, position, matched,
                     [&](Position p) { return findAnyText(*this, p, separators, Case::kFold); });
}

// A set needs each letter in one case only: "1e2E3" with the set "e" gives "1", "2" and "3", with
// matched 0 for the first two.
IString::PString CString::nextTokenAnyCharIgnoreCase(Position& position, const WideCharSet& separators,
                                                     int32_t* matched) const {
  return nextTokenBy(*this, position, matched,
                     [&](Position p) { return findAnyChar(*this, p, separators, Case::kFold); });
}
IString::PString CString::nextTokenAnyCharIgnoreCase(Position& position, const Latin1CharSet& separators,
                                                     int32_t* matched) const {
  return nextTokenBy(*this, position, matched,
                     [&](Position p) { return findAnyChar(*this, p, separators, Case::kFold); });
}
IString::PString CString::nextTokenAnyCharIgnoreCase(Position& position, const UTF32CharSet& separators,
                                                     int32_t* matched) const {
  return nextTokenBy(*this, position, matched,
                     [&](Position p) { return findAnyChar(*this, p, separators, Case::kFold); });
}

// Counting

int32_t CString::count(const wchar_t* text) const { return countText(*this, text, Case::kExact); }
int32_t CString::count(const char* text) const { return countText(*this, text, Case::kExact); }
int32_t CString::count(const IString& text) const { return countText(*this, text, Case::kExact); }
// Counts in one pass without folding, so the value is compared as given; one that does not occur
// in the text simply gives 0.
int32_t CString::count(int32_t codePoint) const {
  return countCodePoints(*this, [&](int32_t c) { return c == codePoint; });
}
int32_t CString::countIgnoreCase(const wchar_t* text) const { return countText(*this, text, Case::kFold); }
int32_t CString::countIgnoreCase(const char* text) const { return countText(*this, text, Case::kFold); }
int32_t CString::countIgnoreCase(const IString& text) const { return countText(*this, text, Case::kFold); }
int32_t CString::countIgnoreCase(int32_t codePoint) const {
  // Folded before the pass, so that the tables are asked for the wanted code point once and not
  // for each one of the text.
  const int32_t wanted = engine::fold(codePoint, Case::kFold);
  return countCodePoints(*this, [&](int32_t c) { return engine::fold(c, Case::kFold) == wanted; });
}

// All entries share one walk, so this is not the sum of the single counts. In "aab" the list {"a",
// "aa"} counts 2, since "a" wins at both places, while {"aa", "a"} counts 1.
int32_t CString::countAny(const WideList& texts) const { return countAnyText(*this, texts, Case::kExact); }
int32_t CString::countAny(const Latin1List& texts) const { return countAnyText(*this, texts, Case::kExact); }
int32_t CString::countAny(const Strings& texts) const { return countAnyText(*this, texts, Case::kExact); }
int32_t CString::countAnyIgnoreCase(const WideList& texts) const { return countAnyText(*this, texts, Case::kFold); }
int32_t CString::countAnyIgnoreCase(const Latin1List& texts) const { return countAnyText(*this, texts, Case::kFold); }
int32_t CString::countAnyIgnoreCase(const Strings& texts) const { return countAnyText(*this, texts, Case::kFold); }

namespace {

// Counts code points of the text, not elements of the set, so a repeated element adds nothing:
// "banana" with the set "ana" gives 5. The null pointer says that the index of the element is not
// wanted.
template <class Set>
int32_t countMembers(const IString& self, const Set& set, Case mode) {
  Cursor members(set);
  return countCodePoints(self, [&](int32_t c) { return engine::isMember(c, members, mode, nullptr); });
}

}  // namespace

int32_t CString::countAnyChar(const WideCharSet& set) const { return countMembers(*this, set, Case::kExact); }
int32_t CString::countAnyChar(const Latin1CharSet& set) const { return countMembers(*this, set, Case::kExact); }
int32_t CString::countAnyChar(const UTF32CharSet& set) const { return countMembers(*this, set, Case::kExact); }
// "Banana" with the set "AN" gives 5 here and 0 in the exact count.
int32_t CString::countAnyCharIgnoreCase(const WideCharSet& set) const { return countMembers(*this, set, Case::kFold); }
int32_t CString::countAnyCharIgnoreCase(const Latin1CharSet& set) const {
  return countMembers(*this, set, Case::kFold);
}
int32_t CString::countAnyCharIgnoreCase(const UTF32CharSet& set) const { return countMembers(*this, set, Case::kFold); }

}  // namespace zorp
