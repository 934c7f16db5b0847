/*
 * Turns JSON text into a tree of variants by recursive descent. The bytes of a stream or file are
 * first decoded to wide text; parse() then finds the first container, and parseValue() picks a
 * reader by the next character, with objects and arrays calling it again for their contents. The
 * readers share one cursor into the input, the buffers text_ and number_, and objects reused for
 * repeated strings and scalars. These last for one parse() call, so a parser handles one text at a
 * time.
 */
#include "zorp/CJsonParser.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

#include "zorp/CError.h"
#include "zorp/CMemoryIOStream.h"
#include "zorp/CTextFileReader.h"
#include "zorp/CURIError.h"
#include "zorp/CVariant.h"
#include "zorp/CVariantArray.h"
#include "zorp/CVariantMap.h"
#include "zorp/CVariantNull.h"
#include "zorp/IStreamFactory.h"
#include "zorp/IURI.h"
#include "zorp/stringConv.h"
#include "zorp/unicodeUnits.h"

namespace zorp {

using unicode::appendUTF8;
using unicode::combineSurrogates;
using unicode::isHighSurrogate;
using unicode::isLowSurrogate;

namespace {

/// Exponents beyond this make every finite mantissa overflow or vanish, so the digits that follow need not count.
constexpr int64_t kExponentLimit = 1'000'000'000;

/// The depth of the containers being read, for as long as one is.
class DepthGuard {
 public:
  // The limit bounds the recursion, and with it the stack, that a deeply nested text can cause. A
  // constructor that throws gets no destructor call, so the count has to be taken back here before
  // the throw.
  explicit DepthGuard(int32_t& depth) : depth_(depth) {
    if (++depth_ > CJsonParser::kMaxDepth) {
      --depth_;
      throw CJsonParserError("containers are nested more than 512 deep");
    }
  }
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int32_t& depth_;
};

}  // namespace

// Bytes that form valid UTF-8 are read as such, which covers plain ASCII; a single invalid
// sequence makes the whole text be read in the code page. The stream is rewound because writing
// leaves its position at the end.
String CJsonParser::decodeText(const void* bytes, int32_t size) {
  const bool utf8 = unicode::isValidUTF8(std::string_view(static_cast<const char*>(bytes), static_cast<size_t>(size)));
  const P<CMemoryIOStreamNoLock> stream = makeObject<CMemoryIOStreamNoLock>();
  stream->write(bytes, size);
  stream->seek(0);
  return makeObject<CTextFileReader>(stream.get(), utf8 ? CTextFileReader::kUTF8 : CTextFileReader::kCodePage)
      ->getText();
}

// Empty text gives a null pointer, not an error. Whatever precedes the first brace or bracket is
// skipped, and reading stops at the end of that container, so text after it is not looked at.
P<IVariant> CJsonParser::parse(const String& text) {
  if (text->isEmpty()) return nullptr;
  // Being a destructor, this also runs when parsing throws, so the parser never keeps the input or
  // the shared objects past the call. Values in the returned tree stay alive through their own
  // references.
  struct InputRelease {
    CJsonParser& parser;
    ~InputRelease() {
      parser.clearInput();
      parser.shared_.clear();
      parser.true_ = parser.false_ = parser.null_ = nullptr;
    }
  } release{*this};
  setInput(text);
  depth_ = 0;
  while (cursor_ < end_ && *cursor_ != L'{' && *cursor_ != L'[') ++cursor_;
  if (cursor_ == end_) {
    throw CJsonParserError("could not parse Json String, first element must be an object or an array");
  }
  return *cursor_ == L'{' ? parseObject() : parseArray();
}

// The reported size only serves to reserve memory; the end is recognised by a read that returns
// less than a full chunk. With 70000 bytes the reads give 65536 and 4464, and the second ends the
// loop. A stream of exactly 65536 bytes takes one more read, which returns 0. The stream must
// therefore fill each chunk until its data runs out.
String CJsonParser::readStreamText(IInStream* stream) {
  constexpr int32_t kChunk = 65536;
  std::string bytes;
  const int64_t size = stream->getSize() - stream->getPosition();
  if (size > 0 && size < std::numeric_limits<int32_t>::max()) bytes.reserve(static_cast<size_t>(size));
  for (int32_t count = kChunk; count == kChunk;) {
    const size_t start = bytes.size();
    bytes.resize(start + kChunk);
    count = stream->read(bytes.data() + start, kChunk);
    // Cuts off the unfilled part of the chunk; a negative count is taken as nothing read and also
    // ends the loop.
    bytes.resize(start + static_cast<size_t>(std::max(count, 0)));
  }
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    throw CJsonParserError("the text is too long");
  }
  return decodeText(bytes.data(), static_cast<int32_t>(bytes.size()));
}

P<IVariant> CJsonParser::parseFile(IURI* uri) {
  const P<IInStream> stream = getStreamManager()->openInStream(uri, kShareAll);
  const String text = readStreamText(stream);
  stream->close();
  return parse(text);
}

// The choice is made by peeking, so the chosen reader still finds the first character and checks
// it itself.
P<IVariant> CJsonParser::parseValue() {
  skipIgnoredChars();
  switch (peekChar()) {
    case L'"':
      return parseString();
    case L'-':
    case L'0':
    case L'1':
    case L'2':
    case L'3':
    case L'4':
    case L'5':
    case L'6':
    case L'7':
    case L'8':
    case L'9':
      return parseNumber();
    case L't':
    case L'T':
    case L'f':
    case L'F':
      return parseBool();
    case L'n':
    case L'N':
      return parseNull();
    case L'[':
      return parseArray();
    case L'{':
      return parseObject();
    default:
      throw CJsonParserError("unknown object for parse value");
  }
}

P<IVariant> CJsonParser::parseObject() {
  const DepthGuard depth(depth_);
  skipIgnoredChars();
  expectChar(L'{');
  const P<CVariantMap> map = makeObject<CVariantMap>();
  skipIgnoredChars();
  if (peekChar() == L'}') {
    ++cursor_;
    return map;
  }
  for (;;) {
    skipIgnoredChars();
    // Lengths are in UTF-8 bytes. Names get a far higher limit than values because the same names
    // recur in object after object.
    constexpr size_t kLongestSharedName = 256;
    const String name = readText(kLongestSharedName)->getValue();
    skipIgnoredChars();
    expectChar(L':');
    skipIgnoredChars();
    map->set(name, parseValue());
    skipIgnoredChars();
    if (peekChar() != L',') break;
    ++cursor_;
  }
  skipIgnoredChars();
  expectChar(L'}');
  return map;
}

P<IVariant> CJsonParser::parseArray() {
  const DepthGuard depth(depth_);
  skipIgnoredChars();
  expectChar(L'[');
  skipIgnoredChars();
  const P<CVariantArray> array = makeObject<CVariantArray>();
  if (peekChar() == L']') {
    ++cursor_;
    return array;
  }
  array->add(parseValue());
  skipIgnoredChars();
  while (peekChar() == L',') {
    ++cursor_;
    // A value must follow each comma: in "[1,]" parseValue() meets the bracket and throws.
    array->add(parseValue());
    skipIgnoredChars();
  }
  expectChar(L']');
  return array;
}

P<IVariant> CJsonParser::parseString() {
  constexpr size_t kLongestSharedValue = 16;
  return readText(kLongestSharedValue);
}

// Reads a quoted string into text_ and returns a shared object if it has at most longestShared
// bytes. Names and values use the same table, so a name "id" and a value "id" are one object. Once
// the table holds 1024 entries, those still serve, but further strings get objects of their own.
P<CVariantString> CJsonParser::readText(size_t longestShared) {
  constexpr size_t kMostShared = 1024;
  skipIgnoredChars();
  expectChar(L'"');
  text_.clear();
  if (peekChar() == L'"') {
    ++cursor_;
  } else {
    readStringBody();
  }
  // Names, and short values such as "true" or "h264", come again and again in a document. Strings never change, so
  // one object serves them all.
  if (text_.size() > longestShared) return makeObject<CVariantString>(unicode::validUTF8String(text_));
  if (const auto known = shared_.find(std::string_view(text_)); known != shared_.end()) return known->second;
  P<CVariantString> text = makeObject<CVariantString>(unicode::validUTF8String(text_));
  if (shared_.size() < kMostShared) shared_.emplace(text_, text);
  return text;
}

// Appends to text_ up to and including the closing quote; the opening quote must already be
// consumed. It alternates between copying a run of plain characters and decoding one escape.
void CJsonParser::readStringBody() {
  for (;;) {
    // A run of plain characters, which go in as they are, control characters included.
    const wchar_t* run = cursor_;
    while (cursor_ < end_ && *cursor_ != L'"' && *cursor_ != L'\\') ++cursor_;
    for (const wchar_t* c = run; c < cursor_; ++c) {
      const uint32_t unit = *c;
      if (unit < 0x80) {
        text_ += static_cast<char>(unit);
      } else if (isHighSurrogate(unit) && c + 1 < cursor_ && isLowSurrogate(c[1])) {
        appendUTF8(text_, combineSurrogates(unit, c[1]));
        ++c;
      } else {
        appendUTF8(text_, unit);
      }
    }
    if (cursor_ == end_) throw CParseError("unexpected end of stream");
    // Steps over the character that ended the run, which is either the closing quote or the
    // backslash of an escape.
    if (*cursor_++ == L'"') return;

    if (cursor_ == end_) throw CJsonParserError("unexspected end of stream");
    const wchar_t escaped = *cursor_++;
    switch (escaped) {
      case L'"':
      case L'\\':
      case L'/':
        text_ += static_cast<char>(escaped);
        break;
      case L'b':
        text_ += '\b';
        break;
      case L'f':
        text_ += '\f';
        break;
      case L'n':
        text_ += '\n';
        break;
      case L'r':
        text_ += '\r';
        break;
      case L't':
        text_ += '\t';
        break;
      case L'u':
      case L'U':
        readUnicodeEscape();
        break;
      default:
        throw CJsonParserError(String("unknown char in excaped string: ") + toWCharString(&escaped, 1));
    }
    // The closing quote may follow an escape directly.
    if (peekChar() == L'"') {
      ++cursor_;
      return;
    }
  }
}

void CJsonParser::readUnicodeEscape() {
  const auto readUnit = [this]() -> uint32_t {
    if (end_ - cursor_ < 4) {
      cursor_ = end_;
      throw CJsonParserError("stream size to small for reading unicode char");
    }
    uint32_t unit = 0;
    for (int i = 0; i < 4; ++i) {
      const int32_t digit = unicode::hexDigitValue(*cursor_++);
      if (digit < 0) throw CJsonParserError("could not parse unicode escaped string");
      unit = unit << 4 | static_cast<uint32_t>(digit);
    }
    return unit;
  };
  const uint32_t unit = readUnit();
  // An escaped surrogate pair stands for one code point.
  if (isHighSurrogate(unit) && end_ - cursor_ >= 6 && cursor_[0] == L'\\' &&
      (cursor_[1] == L'u' || cursor_[1] == L'U')) {
    const wchar_t* const pairStart = cursor_;
    cursor_ += 2;
    uint32_t low = 0;
    bool hex = true;
    // Digits are read through an index, without moving the cursor, since this is only an attempt.
    // The length test above guarantees that all four characters exist.
    for (int i = 0; i < 4 && hex; ++i) {
      const int32_t digit = unicode::hexDigitValue(cursor_[i]);
      hex = digit >= 0;
      low = low << 4 | static_cast<uint32_t>(digit);
    }
    if (hex && isLowSurrogate(low)) {
      cursor_ += 4;
      appendUTF8(text_, combineSurrogates(unit, low));
      return;
    }
    // The second escape is no matching half, so the cursor returns to its backslash and
    // readStringBody() decodes it as an escape of its own.
    cursor_ = pairStart;
  }
  appendUTF8(text_, unit);
}

// Marks the digit ranges in the input first and chooses the type afterwards: an Int64 if the
// number is plainly whole and fits, otherwise a double.
P<IVariant> CJsonParser::parseNumber() {
  bool negative = false;
  if (peekChar() == L'-') {
    ++cursor_;
    negative = true;
  }
  const wchar_t* const integerBegin = cursor_;
  if (peekChar() == L'0') {
    ++cursor_;
  } else if (isNonZeroDigit()) {
    while (isDigit()) ++cursor_;
  }
  const wchar_t* const integerEnd = cursor_;

  const wchar_t* fractionBegin = cursor_;
  const wchar_t* fractionEnd = cursor_;
  if (peekChar() == L'.') {
    ++cursor_;
    fractionBegin = cursor_;
    while (isDigit()) ++cursor_;
    fractionEnd = cursor_;
  }

  int64_t exponent = 0;
  const wchar_t next = peekChar();
  if (next == L'e' || next == L'E') {
    ++cursor_;
    bool negativeExponent = false;
    if (peekChar() == L'-') {
      ++cursor_;
      negativeExponent = true;
    }
    if (peekChar() == L'+') ++cursor_;
    for (; isDigit(); ++cursor_) {
      // Digits past the limit are consumed but no longer counted. The exponent can reach
      // 9999999999 at most, so the int64_t cannot overflow.
      if (exponent < kExponentLimit) exponent = exponent * 10 + (*cursor_ - L'0');
    }
    if (negativeExponent) exponent = -exponent;
  }

  // Only exponents 0 and 1 with an all-zero fraction count as whole: 12.00 gives the integer 12
  // and 12e1 gives 120, but 1.5e1 becomes the double 15.
  bool wholeNumber = exponent == 0 || exponent == 1;
  for (const wchar_t* c = fractionBegin; wholeNumber && c < fractionEnd; ++c) wholeNumber = *c == L'0';
  if (wholeNumber) {
    constexpr uint64_t kMostNegative = uint64_t{1} << 63;
    uint64_t magnitude = 0;
    bool fits = true;
    for (const wchar_t* c = integerBegin; fits && c < integerEnd; ++c) {
      const auto digit = static_cast<uint64_t>(*c - L'0');
      // Tests before multiplying that the result stays within 2^63. After 922337203685477580 a
      // digit 8 still fits, giving exactly 2^63, while a 9 does not and sends the number to the
      // double path.
      fits = magnitude <= (kMostNegative - digit) / 10;
      magnitude = magnitude * 10 + digit;
    }
    if (fits && exponent == 1) {
      fits = magnitude <= kMostNegative / 10;
      magnitude *= 10;
    }
    // A magnitude of 2^63 itself exists only as a negative int64_t. Negating while still unsigned
    // avoids the signed overflow that this value would cause.
    if (fits && (negative || magnitude < kMostNegative)) {
      const int64_t value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
      return makeObject<CVariantInt64>(value);
    }
  }

  // Every other number is the double nearest to its decimal value.
  number_.clear();
  if (integerBegin == integerEnd) number_ += '0';
  for (const wchar_t* c = integerBegin; c < integerEnd; ++c) number_ += static_cast<char>(*c);
  number_ += '.';
  for (const wchar_t* c = fractionBegin; c < fractionEnd; ++c) number_ += static_cast<char>(*c);
  number_ += '0';
  number_ += 'e';
  number_ += std::to_string(exponent);
  double value = 0;
  const auto result = std::from_chars(number_.data(), number_.data() + number_.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Out of range either way: the place of the first significant digit tells overflow from underflow.
    int64_t order = exponent;
    const wchar_t* c = integerBegin;
    while (c < integerEnd && *c == L'0') ++c;
    if (c < integerEnd) {
      order += integerEnd - c;
    } else {
      const wchar_t* f = fractionBegin;
      while (f < fractionEnd && *f == L'0') ++f;
      order -= f - fractionBegin;
    }
    value = order > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return makeObject<CVariantDouble>(negative ? -value : value);
}

P<IVariant> CJsonParser::parseBool() {
  peekChar();
  // Both words have at least four letters, so this check makes the reads of word[0] to word[3]
  // valid; the fifth letter of "false" is checked separately.
  if (end_ - cursor_ < 4) {
    cursor_ = end_;
    throw CEndOfStreamError();
  }
  const wchar_t* const word = cursor_;
  cursor_ += 4;
  // Scalars never change, so one object serves every true, false and null of a document.
  if (word[0] == L't' && word[1] == L'r' && word[2] == L'u' && word[3] == L'e') {
    if (!true_) CVariantBoolean::create(true_, __FILE__, __LINE__, true);
    return true_;
  }
  if (word[0] == L'f' && word[1] == L'a' && word[2] == L'l' && word[3] == L's' && peekChar() == L'e') {
    ++cursor_;
    if (!false_) CVariantBoolean::create(false_, __FILE__, __LINE__, false);
    return false_;
  }
  throw CJsonParserError("could not parse boolean value");
}

// Letter case is ignored, so "NULL" is accepted as well. A mismatch is rethrown as
// CJsonParserError with the same description, so callers see the parser's own error type.
P<IVariant> CJsonParser::parseNull() {
  try {
    for (const wchar_t c : {L'n', L'u', L'l', L'l'}) expectCharIgnoreCase(c);
  } catch (const CParseError& error) {
    throw CJsonParserError(error.getDescription());
  }
  if (!null_) null_ = makeObject<CVariantNull>();
  return null_;
}

}  // namespace zorp
