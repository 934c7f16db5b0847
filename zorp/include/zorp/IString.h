#pragma once

#include <cstdint>

#include "zorp/ICharEncoding.h"
#include "zorp/IComparable.h"
#include "zorp/P.h"

namespace zorp {

/// Immutable text in one character encoding. Every operation works on Unicode code points, whatever the encodings of
/// the string and of its arguments, so a UTF-16 string can be searched for Latin-1 text. Strings never change, so
/// any thread may read and share them.
///
/// Argument kinds, always in this order: wide text (zero-terminated UTF-16), Latin-1 text (zero-terminated; each
/// byte one code point), another string. A start is a Position or a code-point index; an index is turned into a
/// Position with getPosition() and then does what the Position form does. Char sets come as UTF-16, Latin-1 and
/// UTF-32 elements. A name ending in IgnoreCase compares code points after the simple lower-case mapping.
///
/// A string result is the same object, a slice that shares this string's bytes, or a new zero-terminated string in
/// this string's encoding; an edit that must write a code point this encoding cannot hold is made in UTF-8 instead.
/// Searches report a miss with kInvalidPosition or -1 and never raise.
class IString : public virtual IComparable {
 public:
  /// A place in one particular string: the code-point index and the byte offset in its data.
  struct Position {
    int32_t index = 0;
    int32_t offset = 0;

    bool isValid() const { return index >= 0; }
    friend bool operator==(const Position&, const Position&) = default;
  };

  /// An array of characters. A count of -1 means that the array ends at its first zero element; the first operation
  /// that reads the set counts it and writes the count back.
  template <class Element>
  struct CharSet {
    const Element* elements = nullptr;
    mutable int32_t count = -1;
  };
  using WideCharSet = CharSet<wchar_t>;
  using Latin1CharSet = CharSet<char>;
  using UTF32CharSet = CharSet<char32_t>;

  /// An array of texts: wide, Latin-1 or strings. A count of -1 means that it ends at its first null entry; it is
  /// counted and written back on first use.
  template <class Text>
  struct StringList {
    const Text* texts = nullptr;
    mutable int32_t count = -1;
  };
  using WideList = StringList<const wchar_t*>;
  using Latin1List = StringList<const char*>;
  using Strings = StringList<const IString*>;

  using PString = P<IString>;

  // Positions and characters.

  /// {index, its byte offset}; -1 gives kInvalidPosition and the length gives the end, {length, byte size}.
  virtual Position getPosition(int32_t index) const = 0;
  /// `delta` code points on from `position`; a negative delta counts again from the start.
  virtual Position advancePosition(Position position, int32_t delta) const = 0;
  virtual bool canDecodeBackward() const = 0;
  /// The code point at `position`, which moves past it; 0 at or past the end, where the position stays.
  virtual int32_t nextChar(Position& position) const = 0;
  /// The code point before `position`, which moves back onto it; 0 at index 0. Throws CMethodNotImplementedError
  /// when the encoding cannot decode backward.
  virtual int32_t prevChar(Position& position) const = 0;
  /// The code point decoded at the place, 0 when nothing decodes there. No range check.
  virtual int32_t charAt(int32_t index) const { return charAt(getPosition(index)); }
  virtual int32_t charAt(Position position) const = 0;
  /// As charAt(), but 0 outside the string.
  virtual int32_t charAtChecked(int32_t index) const { return charAtChecked(getPosition(index)); }
  virtual int32_t charAtChecked(Position position) const = 0;

  // Comparison. compare() and its twin give -1, 0 or 1 for this string from `start` against `maxCount` code points
  // of the text (-1: all of it); a proper prefix sorts first. collate() orders by the C runtime's locale, and reads
  // narrow text in the code page.

  /// The same for equal texts in any encoding.
  virtual int32_t hashCode() const = 0;
  virtual int32_t compare(const wchar_t* text, Position start, int32_t maxCount = -1) const = 0;
  virtual int32_t compare(const wchar_t* text, int32_t start = 0, int32_t maxCount = -1) const {
    return compare(text, getPosition(start), maxCount);
  }
  virtual int32_t compare(const char* text, Position start, int32_t maxCount = -1) const = 0;
  virtual int32_t compare(const char* text, int32_t start = 0, int32_t maxCount = -1) const {
    return compare(text, getPosition(start), maxCount);
  }
  virtual int32_t compare(const IString& text, Position start, int32_t maxCount = -1) const = 0;
  virtual int32_t compare(const IString& text, int32_t start = 0, int32_t maxCount = -1) const {
    return compare(text, getPosition(start), maxCount);
  }
  virtual int32_t compareIgnoreCase(const wchar_t* text, Position start, int32_t maxCount = -1) const = 0;
  virtual int32_t compareIgnoreCase(const wchar_t* text, int32_t start = 0, int32_t maxCount = -1) const {
    return compareIgnoreCase(text, getPosition(start), maxCount);
  }
  virtual int32_t compareIgnoreCase(const char* text, Position start, int32_t maxCount = -1) const = 0;
  virtual int32_t compareIgnoreCase(const char* text, int32_t start = 0, int32_t maxCount = -1) const {
    return compareIgnoreCase(text, getPosition(start), maxCount);
  }
  virtual int32_t compareIgnoreCase(const IString& text, Position start, int32_t maxCount = -1) const = 0;
  virtual int32_t compareIgnoreCase(const IString& text, int32_t start = 0, int32_t maxCount = -1) const {
    return compareIgnoreCase(text, getPosition(start), maxCount);
  }
  virtual int32_t collate(const wchar_t* text) const = 0;
  virtual int32_t collate(const char* text) const = 0;
  virtual int32_t collate(const IString& text) const = 0;
  virtual int32_t collateIgnoreCase(const wchar_t* text) const = 0;
  virtual int32_t collateIgnoreCase(const char* text) const = 0;
  virtual int32_t collateIgnoreCase(const IString& text) const = 0;

  // Matching in place.

  /// Whether the rest of this string from `start` is the text (or, with `maxCount`, whether the first `maxCount`
  /// code points of both are equal).
  virtual bool equalsAt(const wchar_t* text, Position start, int32_t maxCount = -1) const = 0;
  virtual bool equalsAt(const wchar_t* text, int32_t start = 0, int32_t maxCount = -1) const {
    return equalsAt(text, getPosition(start), maxCount);
  }
  virtual bool equalsAt(const char* text, Position start, int32_t maxCount = -1) const = 0;
  virtual bool equalsAt(const char* text, int32_t start = 0, int32_t maxCount = -1) const {
    return equalsAt(text, getPosition(start), maxCount);
  }
  virtual bool equalsAt(const IString& text, Position start, int32_t maxCount = -1) const = 0;
  virtual bool equalsAt(const IString& text, int32_t start = 0, int32_t maxCount = -1) const {
    return equalsAt(text, getPosition(start), maxCount);
  }
  virtual bool equalsAtIgnoreCase(const wchar_t* text, Position start, int32_t maxCount = -1) const = 0;
  virtual bool equalsAtIgnoreCase(const wchar_t* text, int32_t start = 0, int32_t maxCount = -1) const {
    return equalsAtIgnoreCase(text, getPosition(start), maxCount);
  }
  virtual bool equalsAtIgnoreCase(const char* text, Position start, int32_t maxCount = -1) const = 0;
  virtual bool equalsAtIgnoreCase(const char* text, int32_t start = 0, int32_t maxCount = -1) const {
    return equalsAtIgnoreCase(text, getPosition(start), maxCount);
  }
  virtual bool equalsAtIgnoreCase(const IString& text, Position start, int32_t maxCount = -1) const = 0;
  virtual bool equalsAtIgnoreCase(const IString& text, int32_t start = 0, int32_t maxCount = -1) const {
    return equalsAtIgnoreCase(text, getPosition(start), maxCount);
  }
  /// Whether the text occurs at `start`.
  virtual bool startsWith(const wchar_t* text, Position start) const = 0;
  virtual bool startsWith(const wchar_t* text, int32_t start = 0) const { return startsWith(text, getPosition(start)); }
  virtual bool startsWith(const char* text, Position start) const = 0;
  virtual bool startsWith(const char* text, int32_t start = 0) const { return startsWith(text, getPosition(start)); }
  virtual bool startsWith(const IString& text, Position start) const = 0;
  virtual bool startsWith(const IString& text, int32_t start = 0) const { return startsWith(text, getPosition(start)); }
  virtual bool startsWithIgnoreCase(const wchar_t* text, Position start) const = 0;
  virtual bool startsWithIgnoreCase(const wchar_t* text, int32_t start = 0) const {
    return startsWithIgnoreCase(text, getPosition(start));
  }
  virtual bool startsWithIgnoreCase(const char* text, Position start) const = 0;
  virtual bool startsWithIgnoreCase(const char* text, int32_t start = 0) const {
    return startsWithIgnoreCase(text, getPosition(start));
  }
  virtual bool startsWithIgnoreCase(const IString& text, Position start) const = 0;
  virtual bool startsWithIgnoreCase(const IString& text, int32_t start = 0) const {
    return startsWithIgnoreCase(text, getPosition(start));
  }
  virtual bool endsWith(const wchar_t* text) const = 0;
  virtual bool endsWith(const char* text) const = 0;
  virtual bool endsWith(const IString& text) const = 0;
  virtual bool endsWithIgnoreCase(const wchar_t* text) const = 0;
  virtual bool endsWithIgnoreCase(const char* text) const = 0;
  virtual bool endsWithIgnoreCase(const IString& text) const = 0;

  // Search forward from `start`. The Any forms find the first place where any entry of the list or set matches, and
  // put the entry's index into `matched` when it is not null.

  virtual Position indexOf(int32_t codePoint, Position start) const = 0;
  virtual Position indexOf(int32_t codePoint, int32_t start = 0) const {
    return indexOf(codePoint, getPosition(start));
  }
  virtual Position indexOf(const wchar_t* text, Position start) const = 0;
  virtual Position indexOf(const wchar_t* text, int32_t start = 0) const { return indexOf(text, getPosition(start)); }
  virtual Position indexOf(const char* text, Position start) const = 0;
  virtual Position indexOf(const char* text, int32_t start = 0) const { return indexOf(text, getPosition(start)); }
  virtual Position indexOf(const IString& text, Position start) const = 0;
  virtual Position indexOf(const IString& text, int32_t start = 0) const { return indexOf(text, getPosition(start)); }
  virtual Position indexOfIgnoreCase(int32_t codePoint, Position start) const = 0;
  virtual Position indexOfIgnoreCase(int32_t codePoint, int32_t start = 0) const {
    return indexOfIgnoreCase(codePoint, getPosition(start));
  }
  virtual Position indexOfIgnoreCase(const wchar_t* text, Position start) const = 0;
  virtual Position indexOfIgnoreCase(const wchar_t* text, int32_t start = 0) const {
    return indexOfIgnoreCase(text, getPosition(start));
  }
  virtual Position indexOfIgnoreCase(const char* text, Position start) const = 0;
  virtual Position indexOfIgnoreCase(const char* text, int32_t start = 0) const {
    return indexOfIgnoreCase(text, getPosition(start));
  }
  virtual Position indexOfIgnoreCase(const IString& text, Position start) const = 0;
  virtual Position indexOfIgnoreCase(const IString& text, int32_t start = 0) const {
    return indexOfIgnoreCase(text, getPosition(start));
  }
  virtual Position indexOfAny(const WideList& texts, Position start, int32_t* matched = nullptr) const = 0;
  virtual Position indexOfAny(const WideList& texts, int32_t start = 0, int32_t* matched = nullptr) const {
    return indexOfAny(texts, getPosition(start), matched);
  }
  virtual Position indexOfAny(const Latin1List& texts, Position start, int32_t* matched = nullptr) const = 0;
  virtual Position indexOfAny(const Latin1List& texts, int32_t start = 0, int32_t* matched = nullptr) const {
    return indexOfAny(texts, getPosition(start), matched);
  }
  virtual Position indexOfAny(const Strings& texts, Position start, int32_t* matched = nullptr) const = 0;
  virtual Position indexOfAny(const Strings& texts, int32_t start = 0, int32_t* matched = nullptr) const {
    return indexOfAny(texts, getPosition(start), matched);
  }
  virtual Position indexOfAnyChar(const WideCharSet& set, Position start, int32_t* matched = nullptr) const = 0;
  virtual Position indexOfAnyChar(const WideCharSet& set, int32_t start = 0, int32_t* matched = nullptr) const {
    return indexOfAnyChar(set, getPosition(start), matched);
  }
  virtual Position indexOfAnyChar(const Latin1CharSet& set, Position start, int32_t* matched = nullptr) const = 0;
  virtual Position indexOfAnyChar(const Latin1CharSet& set, int32_t start = 0, int32_t* matched = nullptr) const {
    return indexOfAnyChar(set, getPosition(start), matched);
  }
  virtual Position indexOfAnyChar(const UTF32CharSet& set, Position start, int32_t* matched = nullptr) const = 0;
  virtual Position indexOfAnyChar(const UTF32CharSet& set, int32_t start = 0, int32_t* matched = nullptr) const {
    return indexOfAnyChar(set, getPosition(start), matched);
  }
  virtual Position indexOfAnyIgnoreCase(const WideList& texts, Position start, int32_t* matched = nullptr) const = 0;
  virtual Position indexOfAnyIgnoreCase(const WideList& texts, int32_t start = 0, int32_t* matched = nullptr) const {
    return indexOfAnyIgnoreCase(texts, getPosition(start), matched);
  }
  virtual Position indexOfAnyIgnoreCase(const Latin1List& texts, Position start, int32_t* matched = nullptr) const = 0;
  virtual Position indexOfAnyIgnoreCase(const Latin1List& texts, int32_t start = 0, int32_t* matched = nullptr) const {
    return indexOfAnyIgnoreCase(texts, getPosition(start), matched);
  }
  virtual Position indexOfAnyIgnoreCase(const Strings& texts, Position start, int32_t* matched = nullptr) const = 0;
  virtual Position indexOfAnyIgnoreCase(const Strings& texts, int32_t start = 0, int32_t* matched = nullptr) const {
    return indexOfAnyIgnoreCase(texts, getPosition(start), matched);
  }
  virtual Position indexOfAnyCharIgnoreCase(const WideCharSet& set, Position start,
                                            int32_t* matched = nullptr) const = 0;
  virtual Position indexOfAnyCharIgnoreCase(const WideCharSet& set, int32_t start = 0,
                                            int32_t* matched = nullptr) const {
    return indexOfAnyCharIgnoreCase(set, getPosition(start), matched);
  }
  virtual Position indexOfAnyCharIgnoreCase(const Latin1CharSet& set, Position start,
                                            int32_t* matched = nullptr) const = 0;
  virtual Position indexOfAnyCharIgnoreCase(const Latin1CharSet& set, int32_t start = 0,
                                            int32_t* matched = nullptr) const {
    return indexOfAnyCharIgnoreCase(set, getPosition(start), matched);
  }
  virtual Position indexOfAnyCharIgnoreCase(const UTF32CharSet& set, Position start,
                                            int32_t* matched = nullptr) const = 0;
  virtual Position indexOfAnyCharIgnoreCase(const UTF32CharSet& set, int32_t start = 0,
                                            int32_t* matched = nullptr) const {
    return indexOfAnyCharIgnoreCase(set, getPosition(start), matched);
  }

  // Search backward: the last match that begins at or before `start`; kInvalidPosition or -1 as start searches the
  // whole string.

  virtual Position lastIndexOf(const wchar_t* text, Position start) const = 0;
  virtual Position lastIndexOf(const wchar_t* text, int32_t start = -1) const {
    return lastIndexOf(text, getPosition(start));
  }
  virtual Position lastIndexOf(const char* text, Position start) const = 0;
  virtual Position lastIndexOf(const char* text, int32_t start = -1) const {
    return lastIndexOf(text, getPosition(start));
  }
  virtual Position lastIndexOf(const IString& text, Position start) const = 0;
  virtual Position lastIndexOf(const IString& text, int32_t start = -1) const {
    return lastIndexOf(text, getPosition(start));
  }
  virtual Position lastIndexOf(int32_t codePoint, Position start) const = 0;
  virtual Position lastIndexOf(int32_t codePoint, int32_t start = -1) const {
    return lastIndexOf(codePoint, getPosition(start));
  }
  virtual Position lastIndexOfIgnoreCase(const wchar_t* text, Position start) const = 0;
  virtual Position lastIndexOfIgnoreCase(const wchar_t* text, int32_t start = -1) const {
    return lastIndexOfIgnoreCase(text, getPosition(start));
  }
  virtual Position lastIndexOfIgnoreCase(const char* text, Position start) const = 0;
  virtual Position lastIndexOfIgnoreCase(const char* text, int32_t start = -1) const {
    return lastIndexOfIgnoreCase(text, getPosition(start));
  }
  virtual Position lastIndexOfIgnoreCase(const IString& text, Position start) const = 0;
  virtual Position lastIndexOfIgnoreCase(const IString& text, int32_t start = -1) const {
    return lastIndexOfIgnoreCase(text, getPosition(start));
  }
  virtual Position lastIndexOfIgnoreCase(int32_t codePoint, Position start) const = 0;
  virtual Position lastIndexOfIgnoreCase(int32_t codePoint, int32_t start = -1) const {
    return lastIndexOfIgnoreCase(codePoint, getPosition(start));
  }
  virtual Position lastIndexOfAny(const WideList& texts, Position start, int32_t* matched = nullptr) const = 0;
  virtual Position lastIndexOfAny(const WideList& texts, int32_t start = -1, int32_t* matched = nullptr) const {
    return lastIndexOfAny(texts, getPosition(start), matched);
  }
  virtual Position lastIndexOfAny(const Latin1List& texts, Position start, int32_t* matched = nullptr) const = 0;
  virtual Position lastIndexOfAny(const Latin1List& texts, int32_t start = -1, int32_t* matched = nullptr) const {
    return lastIndexOfAny(texts, getPosition(start), matched);
  }
  virtual Position lastIndexOfAny(const Strings& texts, Position start, int32_t* matched = nullptr) const = 0;
  virtual Position lastIndexOfAny(const Strings& texts, int32_t start = -1, int32_t* matched = nullptr) const {
    return lastIndexOfAny(texts, getPosition(start), matched);
  }
  virtual Position lastIndexOfAnyChar(const WideCharSet& set, Position start, int32_t* matched = nullptr) const = 0;
  virtual Position lastIndexOfAnyChar(const WideCharSet& set, int32_t start = -1, int32_t* matched = nullptr) const {
    return lastIndexOfAnyChar(set, getPosition(start), matched);
  }
  virtual Position lastIndexOfAnyChar(const Latin1CharSet& set, Position start, int32_t* matched = nullptr) const = 0;
  virtual Position lastIndexOfAnyChar(const Latin1CharSet& set, int32_t start = -1, int32_t* matched = nullptr) const {
    return lastIndexOfAnyChar(set, getPosition(start), matched);
  }
  virtual Position lastIndexOfAnyChar(const UTF32CharSet& set, Position start, int32_t* matched = nullptr) const = 0;
  virtual Position lastIndexOfAnyChar(const UTF32CharSet& set, int32_t start = -1, int32_t* matched = nullptr) const {
    return lastIndexOfAnyChar(set, getPosition(start), matched);
  }
  virtual Position lastIndexOfAnyIgnoreCase(const WideList& texts, Position start,
                                            int32_t* matched = nullptr) const = 0;
  virtual Position lastIndexOfAnyIgnoreCase(const WideList& texts, int32_t start = -1,
                                            int32_t* matched = nullptr) const {
    return lastIndexOfAnyIgnoreCase(texts, getPosition(start), matched);
  }
  virtual Position lastIndexOfAnyIgnoreCase(const Latin1List& texts, Position start,
                                            int32_t* matched = nullptr) const = 0;
  virtual Position lastIndexOfAnyIgnoreCase(const Latin1List& texts, int32_t start = -1,
                                            int32_t* matched = nullptr) const {
    return lastIndexOfAnyIgnoreCase(texts, getPosition(start), matched);
  }
  virtual Position lastIndexOfAnyIgnoreCase(const Strings& texts, Position start, int32_t* matched = nullptr) const = 0;
  virtual Position lastIndexOfAnyIgnoreCase(const Strings& texts, int32_t start = -1,
                                            int32_t* matched = nullptr) const {
    return lastIndexOfAnyIgnoreCase(texts, getPosition(start), matched);
  }
  virtual Position lastIndexOfAnyCharIgnoreCase(const WideCharSet& set, Position start,
                                                int32_t* matched = nullptr) const = 0;
  virtual Position lastIndexOfAnyCharIgnoreCase(const WideCharSet& set, int32_t start = -1,
                                                int32_t* matched = nullptr) const {
    return lastIndexOfAnyCharIgnoreCase(set, getPosition(start), matched);
  }
  virtual Position lastIndexOfAnyCharIgnoreCase(const Latin1CharSet& set, Position start,
                                                int32_t* matched = nullptr) const = 0;
  virtual Position lastIndexOfAnyCharIgnoreCase(const Latin1CharSet& set, int32_t start = -1,
                                                int32_t* matched = nullptr) const {
    return lastIndexOfAnyCharIgnoreCase(set, getPosition(start), matched);
  }
  virtual Position lastIndexOfAnyCharIgnoreCase(const UTF32CharSet& set, Position start,
                                                int32_t* matched = nullptr) const = 0;
  virtual Position lastIndexOfAnyCharIgnoreCase(const UTF32CharSet& set, int32_t start = -1,
                                                int32_t* matched = nullptr) const {
    return lastIndexOfAnyCharIgnoreCase(set, getPosition(start), matched);
  }

  // Slices and edits.

  /// A slice of the code points from `from` up to `to`; kInvalidPosition or -1 as `to` means the end. Always a new
  /// slice object that shares these bytes and is not zero-terminated.
  virtual PString slice(Position from, Position to = kInvalidPosition) const = 0;
  virtual PString slice(int32_t from, int32_t to = -1) const { return slice(getPosition(from), getPosition(to)); }
  /// This string followed by the text, or the text followed by it: always a new string.
  virtual PString append(const wchar_t* text) const = 0;
  virtual PString append(const char* text) const = 0;
  virtual PString append(const IString& text) const = 0;
  virtual PString prepend(const wchar_t* text) const = 0;
  virtual PString prepend(const char* text) const = 0;
  virtual PString prepend(const IString& text) const = 0;
  /// `count` code points from `start` replaced by the text (-1: to the end). A start outside the string or a count
  /// past its end throws CInvalidArgError.
  virtual PString splice(Position start, int32_t count, const wchar_t* text) const = 0;
  virtual PString splice(int32_t start, int32_t count, const wchar_t* text) const {
    return splice(getPosition(start), count, text);
  }
  virtual PString splice(Position start, int32_t count, const char* text) const = 0;
  virtual PString splice(int32_t start, int32_t count, const char* text) const {
    return splice(getPosition(start), count, text);
  }
  virtual PString splice(Position start, int32_t count, const IString& text) const = 0;
  virtual PString splice(int32_t start, int32_t count, const IString& text) const {
    return splice(getPosition(start), count, text);
  }

  // Tokens: the slice from `position` up to the next separator, after which `position` stands. The last token runs
  // to the end and leaves `position` invalid; from an invalid position the result is an empty pointer. An empty
  // separator gives an empty token and leaves `position` where it was.

  virtual PString nextToken(Position& position, const wchar_t* separator) const = 0;
  virtual PString nextToken(Position& position, const char* separator) const = 0;
  virtual PString nextToken(Position& position, const IString& separator) const = 0;
  virtual PString nextToken(Position& position, int32_t separator) const = 0;
  virtual PString nextTokenIgnoreCase(Position& position, const wchar_t* separator) const = 0;
  virtual PString nextTokenIgnoreCase(Position& position, const char* separator) const = 0;
  virtual PString nextTokenIgnoreCase(Position& position, const IString& separator) const = 0;
  virtual PString nextTokenIgnoreCase(Position& position, int32_t separator) const = 0;
  virtual PString nextTokenAny(Position& position, const WideList& separators, int32_t* matched = nullptr) const = 0;
  virtual PString nextTokenAny(Position& position, const Latin1List& separators, int32_t* matched = nullptr) const = 0;
  virtual PString nextTokenAny(Position& position, const Strings& separators, int32_t* matched = nullptr) const = 0;
  virtual PString nextTokenAnyChar(Position& position, const WideCharSet& separators,
                                   int32_t* matched = nullptr) const = 0;
  virtual PString nextTokenAnyChar(Position& position, const Latin1CharSet& separators,
                                   int32_t* matched = nullptr) const = 0;
  virtual PString nextTokenAnyChar(Position& position, const UTF32CharSet& separators,
                                   int32_t* matched = nullptr) const = 0;
  virtual PString nextTokenAnyIgnoreCase(Position& position, const WideList& separators,
                                         int32_t* matched = nullptr) const = 0;
  virtual PString nextTokenAnyIgnoreCase(Position& position, const Latin1List& separators,
                                         int32_t* matched = nullptr) const = 0;
  virtual PString nextTokenAnyIgnoreCase(Position& position, const Strings& separators,
                                         int32_t* matched = nullptr) const = 0;
  virtual PString nextTokenAnyCharIgnoreCase(Position& position, const WideCharSet& separators,
                                             int32_t* matched = nullptr) const = 0;
  virtual PString nextTokenAnyCharIgnoreCase(Position& position, const Latin1CharSet& separators,
                                             int32_t* matched = nullptr) const = 0;
  virtual PString nextTokenAnyCharIgnoreCase(Position& position, const UTF32CharSet& separators,
                                             int32_t* matched = nullptr) const = 0;

  // Counting: the matches that do not overlap, left to right. An empty text, or an empty entry of a list, counts as
  // no match.

  virtual int32_t count(const wchar_t* text) const = 0;
  virtual int32_t count(const char* text) const = 0;
  virtual int32_t count(const IString& text) const = 0;
  virtual int32_t count(int32_t codePoint) const = 0;
  virtual int32_t countIgnoreCase(const wchar_t* text) const = 0;
  virtual int32_t countIgnoreCase(const char* text) const = 0;
  virtual int32_t countIgnoreCase(const IString& text) const = 0;
  virtual int32_t countIgnoreCase(int32_t codePoint) const = 0;
  virtual int32_t countAny(const WideList& texts) const = 0;
  virtual int32_t countAny(const Latin1List& texts) const = 0;
  virtual int32_t countAny(const Strings& texts) const = 0;
  virtual int32_t countAnyChar(const WideCharSet& set) const = 0;
  virtual int32_t countAnyChar(const Latin1CharSet& set) const = 0;
  virtual int32_t countAnyChar(const UTF32CharSet& set) const = 0;
  virtual int32_t countAnyIgnoreCase(const WideList& texts) const = 0;
  virtual int32_t countAnyIgnoreCase(const Latin1List& texts) const = 0;
  virtual int32_t countAnyIgnoreCase(const Strings& texts) const = 0;
  virtual int32_t countAnyCharIgnoreCase(const WideCharSet& set) const = 0;
  virtual int32_t countAnyCharIgnoreCase(const Latin1CharSet& set) const = 0;
  virtual int32_t countAnyCharIgnoreCase(const UTF32CharSet& set) const = 0;

  // Trims: a new slice without the code point, or the set's code points, repeated at the ends; an empty Latin-1
  // string, not zero-terminated, when nothing is left.

  virtual PString trim(int32_t codePoint) const = 0;
  virtual PString trimIgnoreCase(int32_t codePoint) const = 0;
  virtual PString trimLeft(int32_t codePoint) const = 0;
  virtual PString trimLeftIgnoreCase(int32_t codePoint) const = 0;
  virtual PString trimRight(int32_t codePoint) const = 0;
  virtual PString trimRightIgnoreCase(int32_t codePoint) const = 0;
  virtual PString trimAnyChar(const WideCharSet& set) const = 0;
  virtual PString trimAnyChar(const Latin1CharSet& set) const = 0;
  virtual PString trimAnyChar(const UTF32CharSet& set) const = 0;
  virtual PString trimAnyCharIgnoreCase(const WideCharSet& set) const = 0;
  virtual PString trimAnyCharIgnoreCase(const Latin1CharSet& set) const = 0;
  virtual PString trimAnyCharIgnoreCase(const UTF32CharSet& set) const = 0;
  virtual PString trimLeftAnyChar(const WideCharSet& set) const = 0;
  virtual PString trimLeftAnyChar(const Latin1CharSet& set) const = 0;
  virtual PString trimLeftAnyChar(const UTF32CharSet& set) const = 0;
  virtual PString trimLeftAnyCharIgnoreCase(const WideCharSet& set) const = 0;
  virtual PString trimLeftAnyCharIgnoreCase(const Latin1CharSet& set) const = 0;
  virtual PString trimLeftAnyCharIgnoreCase(const UTF32CharSet& set) const = 0;
  virtual PString trimRightAnyChar(const WideCharSet& set) const = 0;
  virtual PString trimRightAnyChar(const Latin1CharSet& set) const = 0;
  virtual PString trimRightAnyChar(const UTF32CharSet& set) const = 0;
  virtual PString trimRightAnyCharIgnoreCase(const WideCharSet& set) const = 0;
  virtual PString trimRightAnyCharIgnoreCase(const Latin1CharSet& set) const = 0;
  virtual PString trimRightAnyCharIgnoreCase(const UTF32CharSet& set) const = 0;

  // Replacing every match, left to right; the same object when nothing matches. An empty pattern, or an empty entry
  // of a list, matches nothing.

  virtual PString replaceAll(const wchar_t* pattern, const wchar_t* replacement) const = 0;
  virtual PString replaceAll(const char* pattern, const char* replacement) const = 0;
  virtual PString replaceAll(const IString& pattern, const IString& replacement) const = 0;
  virtual PString replaceAll(int32_t pattern, int32_t replacement) const = 0;
  virtual PString replaceAllIgnoreCase(const wchar_t* pattern, const wchar_t* replacement) const = 0;
  virtual PString replaceAllIgnoreCase(const char* pattern, const char* replacement) const = 0;
  virtual PString replaceAllIgnoreCase(const IString& pattern, const IString& replacement) const = 0;
  virtual PString replaceAllIgnoreCase(int32_t pattern, int32_t replacement) const = 0;
  virtual PString replaceAny(const WideList& patterns, const wchar_t* replacement) const = 0;
  virtual PString replaceAny(const Latin1List& patterns, const char* replacement) const = 0;
  virtual PString replaceAny(const Strings& patterns, const IString& replacement) const = 0;
  virtual PString replaceAnyChar(const WideCharSet& set, const IString& replacement) const = 0;
  virtual PString replaceAnyChar(const Latin1CharSet& set, const IString& replacement) const = 0;
  virtual PString replaceAnyChar(const UTF32CharSet& set, const IString& replacement) const = 0;
  virtual PString replaceAnyChar(const WideCharSet& set, int32_t replacement) const = 0;
  virtual PString replaceAnyChar(const Latin1CharSet& set, int32_t replacement) const = 0;
  virtual PString replaceAnyChar(const UTF32CharSet& set, int32_t replacement) const = 0;
  virtual PString replaceAnyIgnoreCase(const WideList& patterns, const wchar_t* replacement) const = 0;
  virtual PString replaceAnyIgnoreCase(const Latin1List& patterns, const char* replacement) const = 0;
  virtual PString replaceAnyIgnoreCase(const Strings& patterns, const IString& replacement) const = 0;
  virtual PString replaceAnyCharIgnoreCase(const WideCharSet& set, const IString& replacement) const = 0;
  virtual PString replaceAnyCharIgnoreCase(const Latin1CharSet& set, const IString& replacement) const = 0;
  virtual PString replaceAnyCharIgnoreCase(const UTF32CharSet& set, const IString& replacement) const = 0;
  virtual PString replaceAnyCharIgnoreCase(const WideCharSet& set, int32_t replacement) const = 0;
  virtual PString replaceAnyCharIgnoreCase(const Latin1CharSet& set, int32_t replacement) const = 0;
  virtual PString replaceAnyCharIgnoreCase(const UTF32CharSet& set, int32_t replacement) const = 0;

  /// Every code point through the simple case mapping; the same object when nothing changes.
  virtual PString toLowerCase() const = 0;
  virtual PString toUpperCase() const = 0;

  // The object itself.

  /// True only for the null strings, which otherwise answer as empty strings.
  virtual bool isNull() const = 0;
  virtual uint32_t getEncodingTag() const = 0;
  virtual bool hasEncoding(uint32_t tag) const = 0;
  virtual P<ICharEncoding> getEncoding() const = 0;
  /// Code points.
  virtual int32_t getLength() const = 0;
  virtual bool isEmpty() const = 0;
  /// Whether an encoded zero follows the text in its buffer.
  virtual bool isZeroTerminated() const = 0;
  /// This object when it is zero-terminated, otherwise a terminated copy.
  virtual PString toZeroTerminated() const = 0;
  /// The encoded bytes, valid as long as the string.
  virtual const void* getData() const = 0;
  /// Bytes, without the terminator.
  virtual int32_t getSize() const = 0;

  static constexpr Position kStartPosition{0, 0};
  static constexpr Position kInvalidPosition{-1, -1};
};

}  // namespace zorp
