#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "zorp/CParserBase.h"
#include "zorp/CVariant.h"
#include "zorp/IVariant.h"

namespace zorp {

class IInStream;
class IURI;

/// Reads JSON text into variants: an object becomes a CVariantMap, an array a CVariantArray, a string a
/// CVariantString, true and false a CVariantBoolean, null a CVariantNull. A number is a CVariantInt64 when its
/// fraction digits are all zero and its exponent is absent, 0 or 1, and the value fits 64 bits; otherwise it is the
/// CVariantDouble nearest to it.
///
/// The reader is lenient: it skips whatever precedes the first "{" or "[", ignores what follows the container that
/// starts there, and accepts "-" alone, "-.5" and "NULL". Failures are CJsonParserError or CParseError, with the byte
/// position in the UTF-16 text where that is known; containers nested more than 512 deep fail too.
///
/// Scalars never change, so one document's true, false, null and repeated short texts may each be one shared object.
/// One parser serves one parse at a time; separate parsers may work in parallel.
class CJsonParser : public CParserBase, public TCreatable<CJsonParser> {
 public:
  static constexpr int32_t kMaxDepth = 512;

  /// Null for an empty text; otherwise the first object or array in it.
  P<IVariant> parse(const String& text);
  /// The whole file: UTF-8, or the text its byte-order mark names, or code-page text where the bytes are no valid
  /// UTF-8. Null for an empty file. Errors of the file and of the parse pass to the caller.
  P<IVariant> parseFile(IURI* uri);

  /// The text of a file or stream: the encoding its byte-order mark names; else UTF-8, or the code page where the
  /// bytes are not valid UTF-8.
  static String decodeText(const void* bytes, int32_t size);
  /// The rest of the stream, decoded so.
  static String readStreamText(IInStream* stream);

 protected:
  P<IVariant> parseValue();
  P<IVariant> parseObject();
  P<IVariant> parseArray();
  P<IVariant> parseString();
  P<IVariant> parseNumber();
  P<IVariant> parseBool();
  P<IVariant> parseNull();

 private:
  /// Reads a string's characters after its opening quote into text_, as UTF-8.
  void readStringBody();
  /// A string, read as parseString() reads it. Texts up to `longestShared` bytes that come again share one variant.
  P<CVariantString> readText(size_t longestShared);
  void readUnicodeEscape();

  int32_t depth_ = 0;
  std::string text_;    // the string being read
  std::string number_;  // the digits of a number being converted

  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };
  std::unordered_map<std::string, P<CVariantString>, TextHash, std::equal_to<>> shared_;  // of the document read
  P<IVariant> true_;
  P<IVariant> false_;
  P<IVariant> null_;
};

}  // namespace zorp
