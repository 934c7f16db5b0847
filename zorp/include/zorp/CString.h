#pragma once

#include <cstdint>

#include "zorp/CObject.h"
#include "zorp/ICharEncoding.h"
#include "zorp/IString.h"

namespace zorp {

/// The implementation of IString for every encoding: encoded bytes and the encoding that reads them. Nothing changes
/// after construction, and the buffer is never written, so strings and slices may share it freely.
class CString : public CObject, public virtual IString {
 public:
  /// How a constructor takes its buffer.
  enum Mode : int32_t {
    kCopy = 0,    // copies it and adds a terminator
    kAdopt = 1,   // keeps it and deletes it with delete[]
    kBorrow = 2,  // keeps it; the caller keeps it alive
  };

  /// A size of -1 means zero-terminated text, measured by the encoding, and then sets `zeroTerminated`; a length of
  /// -1 is counted. A copy is always zero-terminated.
  CString(const void* data, int32_t size, int32_t length, bool zeroTerminated, ICharEncoding* encoding, int32_t mode);
  /// Latin-1 text; zero-terminated exactly when `size` is -1.
  CString(const char* text, int32_t size, int32_t mode);
  /// A fresh zero-terminated copy.
  CString(const CString& other);
  /// The source's code points written in `target`: the ones it cannot hold are dropped.
  CString(const IString& source, ICharEncoding* target);
  ~CString() override;
  CString& operator=(const CString&) = delete;

  static P<CString> create(const char* file, int line, const void* data, int32_t size, int32_t length,
                           bool zeroTerminated, ICharEncoding* encoding, int32_t mode);
  static P<CString> create(const char* file, int line, const char* text, int32_t size, int32_t mode);

  /// Walks the code points of encoded bytes forward or backward, decoding sixteen at a time. It lives on the stack of
  /// one algorithm and holds no reference: the owner of the text keeps it and its encoding alive.
  struct DecodeCursor {
    static constexpr int32_t kBatchSize = 16;

    /// With no start, a forward cursor starts at the beginning and a backward one at the end; a start with index -1
    /// is the end. `total` is the code points of the whole text, -1 when not known.
    DecodeCursor(const void* data, int32_t size, const ICharEncoding* encoding, const Position* start, int32_t total,
                 bool forward);
    explicit DecodeCursor(const IString& text, int32_t length = -1, const Position* start = nullptr);
    /// `length` in units; -1 means zero-terminated.
    explicit DecodeCursor(const wchar_t* text, int32_t length = -1, const Position* start = nullptr);
    /// Zero-terminated Latin-1 text.
    explicit DecodeCursor(const char* text);
    explicit DecodeCursor(const WideCharSet& set);
    explicit DecodeCursor(const Latin1CharSet& set);
    explicit DecodeCursor(const UTF32CharSet& set);

    /// Steps to the next code point in the walk's direction; false when there is none.
    bool next();
    int32_t current() const { return codePoints[batchIndex]; }
    Position position() const;
    /// The following next() yields the code point that begins at `p` (forward) or ends there (backward).
    void seek(Position p);
    void reset() { seek(start); }
    /// The code points between the start and the end of the text in the walk's direction.
    int32_t remaining();

    const void* data;
    int32_t size;
    const ICharEncoding* encoding;
    Position start;
    int32_t total;
    int32_t left;  // code points that may still be decoded in the walk's direction, -1 while not known
    bool forward;
    int32_t batchIndex = -1;
    int32_t batchCount = 0;
    int32_t codePoints[kBatchSize];
    int32_t offsets[kBatchSize + 1];
    Position nextBatch;

   private:
    void begin(const Position* from);
    int32_t countTotal();
  };

  // The forms that take a code-point index come from IString, which turns the index into a Position.
  using IString::charAt;
  using IString::charAtChecked;
  using IString::compare;
  using IString::compareIgnoreCase;
  using IString::equalsAt;
  using IString::equalsAtIgnoreCase;
  using IString::indexOf;
  using IString::indexOfAny;
  using IString::indexOfAnyChar;
  using IString::indexOfAnyCharIgnoreCase;
  using IString::indexOfAnyIgnoreCase;
  using IString::indexOfIgnoreCase;
  using IString::lastIndexOf;
  using IString::lastIndexOfAny;
  using IString::lastIndexOfAnyChar;
  using IString::lastIndexOfAnyCharIgnoreCase;
  using IString::lastIndexOfAnyIgnoreCase;
  using IString::lastIndexOfIgnoreCase;
  using IString::slice;
  using IString::splice;
  using IString::startsWith;
  using IString::startsWithIgnoreCase;

  // Positions and characters.
  Position getPosition(int32_t index) const override;
  Position advancePosition(Position position, int32_t delta) const override;
  bool canDecodeBackward() const override;
  int32_t nextChar(Position& position) const override;
  int32_t prevChar(Position& position) const override;
  int32_t charAt(Position position) const override;
  int32_t charAtChecked(Position position) const override;
  int32_t hashCode() const override;
  int32_t compare(const wchar_t* text, Position start, int32_t maxCount) const override;
  int32_t compare(const char* text, Position start, int32_t maxCount) const override;
  int32_t compare(const IString& text, Position start, int32_t maxCount) const override;
  int32_t compareIgnoreCase(const wchar_t* text, Position start, int32_t maxCount) const override;
  int32_t compareIgnoreCase(const char* text, Position start, int32_t maxCount) const override;
  int32_t compareIgnoreCase(const IString& text, Position start, int32_t maxCount) const override;
  int32_t collate(const wchar_t* text) const override;
  int32_t collate(const char* text) const override;
  int32_t collate(const IString& text) const override;
  int32_t collateIgnoreCase(const wchar_t* text) const override;
  int32_t collateIgnoreCase(const char* text) const override;
  int32_t collateIgnoreCase(const IString& text) const override;
  bool equalsAt(const wchar_t* text, Position start, int32_t maxCount) const override;
  bool equalsAt(const char* text, Position start, int32_t maxCount) const override;
  bool equalsAt(const IString& text, Position start, int32_t maxCount) const override;
  bool equalsAtIgnoreCase(const wchar_t* text, Position start, int32_t maxCount) const override;
  bool equalsAtIgnoreCase(const char* text, Position start, int32_t maxCount) const override;
  bool equalsAtIgnoreCase(const IString& text, Position start, int32_t maxCount) const override;
  bool startsWith(const wchar_t* text, Position start) const override;
  bool startsWith(const char* text, Position start) const override;
  bool startsWith(const IString& text, Position start) const override;
  bool startsWithIgnoreCase(const wchar_t* text, Position start) const override;
  bool startsWithIgnoreCase(const char* text, Position start) const override;
  bool startsWithIgnoreCase(const IString& text, Position start) const override;
  bool endsWith(const wchar_t* text) const override;
  bool endsWith(const char* text) const override;
  bool endsWith(const IString& text) const override;
  bool endsWithIgnoreCase(const wchar_t* text) const override;
  bool endsWithIgnoreCase(const char* text) const override;
  bool endsWithIgnoreCase(const IString& text) const override;
  Position indexOf(int32_t codePoint, Position start) const override;
  Position indexOf(const wchar_t* text, Position start) const override;
  Position indexOf(const char* text, Position start) const override;
  Position indexOf(const IString& text, Position start) const override;
  Position indexOfIgnoreCase(int32_t codePoint, Position start) const override;
  Position indexOfIgnoreCase(const wchar_t* text, Position start) const override;
  Position indexOfIgnoreCase(const char* text, Position start) const override;
  Position indexOfIgnoreCase(const IString& text, Position start) const override;
  Position indexOfAny(const WideList& texts, Position start, int32_t* matched) const override;
  Position indexOfAny(const Latin1List& texts, Position start, int32_t* matched) const override;
  Position indexOfAny(const Strings& texts, Position start, int32_t* matched) const override;
  Position indexOfAnyChar(const WideCharSet& set, Position start, int32_t* matched) const override;
  Position indexOfAnyChar(const Latin1CharSet& set, Position start, int32_t* matched) const override;
  Position indexOfAnyChar(const UTF32CharSet& set, Position start, int32_t* matched) const override;
  Position indexOfAnyIgnoreCase(const WideList& texts, Position start, int32_t* matched) const override;
  Position indexOfAnyIgnoreCase(const Latin1List& texts, Position start, int32_t* matched) const override;
  Position indexOfAnyIgnoreCase(const Strings& texts, Position start, int32_t* matched) const override;
  Position indexOfAnyCharIgnoreCase(const WideCharSet& set, Position start, int32_t* matched) const override;
  Position indexOfAnyCharIgnoreCase(const Latin1CharSet& set, Position start, int32_t* matched) const override;
  Position indexOfAnyCharIgnoreCase(const UTF32CharSet& set, Position start, int32_t* matched) const override;
  Position lastIndexOf(const wchar_t* text, Position start) const override;
  Position lastIndexOf(const char* text, Position start) const override;
  Position lastIndexOf(const IString& text, Position start) const override;
  Position lastIndexOf(int32_t codePoint, Position start) const override;
  Position lastIndexOfIgnoreCase(const wchar_t* text, Position start) const override;
  Position lastIndexOfIgnoreCase(const char* text, Position start) const override;
  Position lastIndexOfIgnoreCase(const IString& text, Position start) const override;
  Position lastIndexOfIgnoreCase(int32_t codePoint, Position start) const override;
  Position lastIndexOfAny(const WideList& texts, Position start, int32_t* matched) const override;
  Position lastIndexOfAny(const Latin1List& texts, Position start, int32_t* matched) const override;
  Position lastIndexOfAny(const Strings& texts, Position start, int32_t* matched) const override;
  Position lastIndexOfAnyChar(const WideCharSet& set, Position start, int32_t* matched) const override;
  Position lastIndexOfAnyChar(const Latin1CharSet& set, Position start, int32_t* matched) const override;
  Position lastIndexOfAnyChar(const UTF32CharSet& set, Position start, int32_t* matched) const override;
  Position lastIndexOfAnyIgnoreCase(const WideList& texts, Position start, int32_t* matched) const override;
  Position lastIndexOfAnyIgnoreCase(const Latin1List& texts, Position start, int32_t* matched) const override;
  Position lastIndexOfAnyIgnoreCase(const Strings& texts, Position start, int32_t* matched) const override;
  Position lastIndexOfAnyCharIgnoreCase(const WideCharSet& set, Position start, int32_t* matched) const override;
  Position lastIndexOfAnyCharIgnoreCase(const Latin1CharSet& set, Position start, int32_t* matched) const override;
  Position lastIndexOfAnyCharIgnoreCase(const UTF32CharSet& set, Position start, int32_t* matched) const override;
  PString slice(Position from, Position to) const override;
  PString append(const wchar_t* text) const override;
  PString append(const char* text) const override;
  PString append(const IString& text) const override;
  PString prepend(const wchar_t* text) const override;
  PString prepend(const char* text) const override;
  PString prepend(const IString& text) const override;
  PString splice(Position start, int32_t count, const wchar_t* text) const override;
  PString splice(Position start, int32_t count, const char* text) const override;
  PString splice(Position start, int32_t count, const IString& text) const override;
  PString nextToken(Position& position, const wchar_t* separator) const override;
  PString nextToken(Position& position, const char* separator) const override;
  PString nextToken(Position& position, const IString& separator) const override;
  PString nextToken(Position& position, int32_t separator) const override;
  PString nextTokenIgnoreCase(Position& position, const wchar_t* separator) const override;
  PString nextTokenIgnoreCase(Position& position, const char* separator) const override;
  PString nextTokenIgnoreCase(Position& position, const IString& separator) const override;
  PString nextTokenIgnoreCase(Position& position, int32_t separator) const override;
  PString nextTokenAny(Position& position, const WideList& separators, int32_t* matched) const override;
  PString nextTokenAny(Position& position, const Latin1List& separators, int32_t* matched) const override;
  PString nextTokenAny(Position& position, const Strings& separators, int32_t* matched) const override;
  PString nextTokenAnyChar(Position& position, const WideCharSet& separators, int32_t* matched) const override;
  PString nextTokenAnyChar(Position& position, const Latin1CharSet& separators, int32_t* matched) const override;
  PString nextTokenAnyChar(Position& position, const UTF32CharSet& separators, int32_t* matched) const override;
  PString nextTokenAnyIgnoreCase(Position& position, const WideList& separators, int32_t* matched) const override;
  PString nextTokenAnyIgnoreCase(Position& position, const Latin1List& separators, int32_t* matched) const override;
  PString nextTokenAnyIgnoreCase(Position& position, const Strings& separators, int32_t* matched) const override;
  PString nextTokenAnyCharIgnoreCase(Position& position, const WideCharSet& separators,
                                     int32_t* matched) const override;
  PString nextTokenAnyCharIgnoreCase(Position& position, const Latin1CharSet& separators,
                                     int32_t* matched) const override;
  PString nextTokenAnyCharIgnoreCase(Position& position, const UTF32CharSet& separators,
                                     int32_t* matched) const override;
  int32_t count(const wchar_t* text) const override;
  int32_t count(const char* text) const override;
  int32_t count(const IString& text) const override;
  int32_t count(int32_t codePoint) const override;
  int32_t countIgnoreCase(const wchar_t* text) const override;
  int32_t countIgnoreCase(const char* text) const override;
  int32_t countIgnoreCase(const IString& text) const override;
  int32_t countIgnoreCase(int32_t codePoint) const override;
  int32_t countAny(const WideList& texts) const override;
  int32_t countAny(const Latin1List& texts) const override;
  int32_t countAny(const Strings& texts) const override;
  int32_t countAnyChar(const WideCharSet& set) const override;
  int32_t countAnyChar(const Latin1CharSet& set) const override;
  int32_t countAnyChar(const UTF32CharSet& set) const override;
  int32_t countAnyIgnoreCase(const WideList& texts) const override;
  int32_t countAnyIgnoreCase(const Latin1List& texts) const override;
  int32_t countAnyIgnoreCase(const Strings& texts) const override;
  int32_t countAnyCharIgnoreCase(const WideCharSet& set) const override;
  int32_t countAnyCharIgnoreCase(const Latin1CharSet& set) const override;
  int32_t countAnyCharIgnoreCase(const UTF32CharSet& set) const override;
  PString trim(int32_t codePoint) const override;
  PString trimIgnoreCase(int32_t codePoint) const override;
  PString trimLeft(int32_t codePoint) const override;
  PString trimLeftIgnoreCase(int32_t codePoint) const override;
  PString trimRight(int32_t codePoint) const override;
  PString trimRightIgnoreCase(int32_t codePoint) const override;
  PString trimAnyChar(const WideCharSet& set) const override;
  PString trimAnyChar(const Latin1CharSet& set) const override;
  PString trimAnyChar(const UTF32CharSet& set) const override;
  PString trimAnyCharIgnoreCase(const WideCharSet& set) const override;
  PString trimAnyCharIgnoreCase(const Latin1CharSet& set) const override;
  PString trimAnyCharIgnoreCase(const UTF32CharSet& set) const override;
  PString trimLeftAnyChar(const WideCharSet& set) const override;
  PString trimLeftAnyChar(const Latin1CharSet& set) const override;
  PString trimLeftAnyChar(const UTF32CharSet& set) const override;
  PString trimLeftAnyCharIgnoreCase(const WideCharSet& set) const override;
  PString trimLeftAnyCharIgnoreCase(const Latin1CharSet& set) const override;
  PString trimLeftAnyCharIgnoreCase(const UTF32CharSet& set) const override;
  PString trimRightAnyChar(const WideCharSet& set) const override;
  PString trimRightAnyChar(const Latin1CharSet& set) const override;
  PString trimRightAnyChar(const UTF32CharSet& set) const override;
  PString trimRightAnyCharIgnoreCase(const WideCharSet& set) const override;
  PString trimRightAnyCharIgnoreCase(const Latin1CharSet& set) const override;
  PString trimRightAnyCharIgnoreCase(const UTF32CharSet& set) const override;
  PString replaceAll(const wchar_t* pattern, const wchar_t* replacement) const override;
  PString replaceAll(const char* pattern, const char* replacement) const override;
  PString replaceAll(const IString& pattern, const IString& replacement) const override;
  PString replaceAll(int32_t pattern, int32_t replacement) const override;
  PString replaceAllIgnoreCase(const wchar_t* pattern, const wchar_t* replacement) const override;
  PString replaceAllIgnoreCase(const char* pattern, const char* replacement) const override;
  PString replaceAllIgnoreCase(const IString& pattern, const IString& replacement) const override;
  PString replaceAllIgnoreCase(int32_t pattern, int32_t replacement) const override;
  PString replaceAny(const WideList& patterns, const wchar_t* replacement) const override;
  PString replaceAny(const Latin1List& patterns, const char* replacement) const override;
  PString replaceAny(const Strings& patterns, const IString& replacement) const override;
  PString replaceAnyChar(const WideCharSet& set, const IString& replacement) const override;
  PString replaceAnyChar(const Latin1CharSet& set, const IString& replacement) const override;
  PString replaceAnyChar(const UTF32CharSet& set, const IString& replacement) const override;
  PString replaceAnyChar(const WideCharSet& set, int32_t replacement) const override;
  PString replaceAnyChar(const Latin1CharSet& set, int32_t replacement) const override;
  PString replaceAnyChar(const UTF32CharSet& set, int32_t replacement) const override;
  PString replaceAnyIgnoreCase(const WideList& patterns, const wchar_t* replacement) const override;
  PString replaceAnyIgnoreCase(const Latin1List& patterns, const char* replacement) const override;
  PString replaceAnyIgnoreCase(const Strings& patterns, const IString& replacement) const override;
  PString replaceAnyCharIgnoreCase(const WideCharSet& set, const IString& replacement) const override;
  PString replaceAnyCharIgnoreCase(const Latin1CharSet& set, const IString& replacement) const override;
  PString replaceAnyCharIgnoreCase(const UTF32CharSet& set, const IString& replacement) const override;
  PString replaceAnyCharIgnoreCase(const WideCharSet& set, int32_t replacement) const override;
  PString replaceAnyCharIgnoreCase(const Latin1CharSet& set, int32_t replacement) const override;
  PString replaceAnyCharIgnoreCase(const UTF32CharSet& set, int32_t replacement) const override;
  PString toLowerCase() const override;
  PString toUpperCase() const override;
  bool isNull() const override;
  uint32_t getEncodingTag() const override;
  bool hasEncoding(uint32_t tag) const override;
  P<ICharEncoding> getEncoding() const override;
  int32_t getLength() const override;
  bool isEmpty() const override;
  bool isZeroTerminated() const override;
  PString toZeroTerminated() const override;
  const void* getData() const override;
  int32_t getSize() const override;

  int32_t compareTo(const IBase* other) const override;

 protected:
  void init(const void* data, int32_t size, int32_t length, bool zeroTerminated, ICharEncoding* encoding, int32_t mode);

 private:
  friend class CStringSlice;
  CString() = default;

  const void* data_ = nullptr;
  int32_t size_ = 0;
  bool zeroTerminated_ = false;
  bool ownsBuffer_ = false;
  P<ICharEncoding> encoding_;
  int32_t length_ = 0;
};

}  // namespace zorp
