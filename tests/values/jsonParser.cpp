/*
 * Checks CJsonParser on texts, on files and on randomly damaged documents. The parsed() helpers
 * turn a document into the compact notation of describe(), and failure() turns an error into a
 * label and its message, so the tables compare plain strings. The last test joins the parser with
 * CJsonPrinter: what was read must print to JSON that reads back and prints the same. The tables
 * also record how lenient the parser is about text around a document, letter case and control
 * characters.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <iterator>
#include <string>

#include "support/TempFolder.h"
#include "valuesTest.h"
#include "zorp/CError.h"
#include "zorp/CJsonParser.h"
#include "zorp/CJsonPrinter.h"
#include "zorp/CURIError.h"

namespace zorp::test {
namespace {

std::string parsed(const String& text) {
  const P<CJsonParser> parser = makeObject<CJsonParser>();
  return describe(parser->parse(text));
}

// A std::string is taken as UTF-8 bytes, while the String overload passes its characters on
// unchanged.
std::string parsed(const std::string& text) { return parsed(utf8(text)); }

/// "Class: description" of the error that parsing raises, or "<nothing thrown>".
std::string failure(const std::string& text) {
  // Handlers are tried from the top, so a CJsonParserError is labelled "JSON" even where it also
  // counts as a CParseError. An exception of another type leaves the function and fails the test.
  try {
    makeObject<CJsonParser>()->parse(utf8(text));
  } catch (const CJsonParserError& error) {
    return "JSON: " + test::text(error.getDescription());
  } catch (const CParseError& error) {
    return "Parse: " + test::text(error.getDescription());
  } catch (const CEndOfStreamError& error) {
    return "End: " + test::text(error.getDescription());
  }
  return "<nothing thrown>";
}

// Text before the first bracket and after the last one is skipped, null is read in any letter
// case, and the last of two equal names wins. The escapes D83D and DE00 join into the one
// character U+1F600. Raw tabs and line breaks inside strings are accepted.
TEST(JsonParser, ReadsDocuments) {
  const struct {
    const char *text, *expected;
  } cases[] = {
      {"{}", "{}"},
      {"garbage{}", "{}"},
      {"[1,2]trailing", "[1,2]"},
      {"[1 , 2 ]", "[1,2]"},
      {"[ ]", "[]"},
      {" \t\r\n{ \"a\" : [ true , false , null , NULL, nUlL ] }", "{a:[true,false,null,null,null]}"},
      {"{\"a\":1,\"a\":2}", "{a:2}"},
      {"{\"b\":{\"c\":[{}]},\"a\":\"x\"}", "{a:\"x\",b:{c:[{}]}}"},
      {"[\"\"]", "[\"\"]"},
      {"[\"tab\there\nline\"]", "[\"tab\there\nline\"]"},
      {"[\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"]", "[\"\"\\/\b\f\n\r\t\"]"},
      {"[\"\\U0041\\u00e9\\u20AC\"]", "[\"A\xC3\xA9\xE2\x82\xAC\"]"},
      {"[\"\\uD83D\\uDE00\"]", "[\"\xF0\x9F\x98\x80\"]"},
      {"[\"\xF0\x9F\x98\x80\"]", "[\"\xF0\x9F\x98\x80\"]"},
      {"[\"a\\\"\"]", "[\"a\"\"]"},
  };
  for (const auto& c : cases) EXPECT_EQ(parsed(std::string(c.text)), c.expected) << c.text;
  // Null and empty texts give no document and no error, unlike a text of blanks, which is refused.
  EXPECT_EQ(parsed(String()), "<none>");
  EXPECT_EQ(parsed(String::getEmpty()), "<none>");
  EXPECT_EQ(parsed(String(L"[\"\u00FC\"]")), "[\"\xC3\xBC\"]");
}

TEST(JsonParser, ReadsNumbersAsIntegersOnlyWhenTheyAreWhole) {
  // A "d" in the expected text marks a double. Values with a fraction become doubles, but a whole
  // one may too: "2e1" gives 20 and "5e2" gives 500d. 9223372036854775807 is the largest integer,
  // and one more turns into a double. Exponents far out of range end in infinity or 0.
  const struct {
    const char *text, *expected;
  } cases[] = {
      {"5", "5"},
      {"-0", "0"},
      {"-", "0"},
      {"2e1", "20"},
      {"2E+1", "20"},
      {"2e-0", "2"},
      {"7.000", "7"},
      {"1.0e1", "10"},
      {"5e-1", "0.5d"},
      {"5e2", "500d"},
      {"1.000001", "1.0000009999999999d"},
      {"1.5", "1.5d"},
      {"-.5", "-0.5d"},
      {"1e-+2", "0.01d"},
      {"0.000001", "9.9999999999999995e-07d"},
      {"1e-5", "1.0000000000000001e-05d"},
      {"0.1", "0.10000000000000001d"},
      {"9223372036854775807", "9223372036854775807"},
      {"-9223372036854775808", "-9223372036854775808"},
      {"9223372036854775808", "9.2233720368547758e+18d"},
      {"922337203685477580.7e1", "9.2233720368547758e+18d"},
      {"123456789012345678", "123456789012345678"},
      {"1e308", "1e+308d"},
      {"1e309", "infd"},
      {"-1e400", "-infd"},
      {"1e-400", "0d"},
      {"1e2000000000", "infd"},
      {"0.0000000000000000000000000000001e2000000000", "infd"},
      {"1e-2000000000", "0d"},
  };
  // The number is wrapped in brackets because a document must be an object or an array.
  for (const auto& c : cases)
    EXPECT_EQ(parsed("[" + std::string(c.text) + "]"), "[" + std::string(c.expected) + "]") << c.text;
}

// Positions count two per character and include the character found: in "[01]" the "1" is the
// third character, so the message says 6. The "0" is already a complete number there, which is why
// "]" is expected. The class of the error depends on where the text stops: "[true", "[tru" and
// "[nu" give three different ones.
TEST(JsonParser, ReportsErrors) {
  const struct {
    const char *text, *expected;
  } cases[] = {
      {"   ", "JSON: could not parse Json String, first element must be an object or an array"},
      {"[1,]", "JSON: unknown object for parse value"},
      {"[true", "Parse: end of stream found while advancing ignored chars"},
      {"[1", "Parse: unexpected end of stream"},
      {"[01]", "Parse: Expected char ']' not found at postion 6 - found '1'"},
      {"{\"a\" 1}", "Parse: Expected char ':' not found at postion 12 - found '1'"},
      {"{\"a\":1,}", "Parse: Expected char '\"' not found at postion 16 - found '}'"},
      {"{a:1}", "Parse: Expected char '\"' not found at postion 4 - found 'a'"},
      {"[True]", "JSON: could not parse boolean value"},
      {"[falsy]", "JSON: could not parse boolean value"},
      {"[tru", "End: Unexpected end of data stream."},
      {"[nul]", "JSON: Expected char 'l' not found at postion 10 - found ']'"},
      {"[nu", "JSON: unexpected end of stream"},
      {"[\"\\u004\"]", "JSON: could not parse unicode escaped string"},
      {"[\"\\u00", "JSON: stream size to small for reading unicode char"},
      {"[\"\\x\"]", "JSON: unknown char in excaped string: x"},
      {"[\"\\", "JSON: unexspected end of stream"},
      {"[\"abc", "Parse: unexpected end of stream"},
      {"[@]", "JSON: unknown object for parse value"},
  };
  for (const auto& c : cases) EXPECT_EQ(failure(c.text), c.expected) << c.text;
}

TEST(JsonParser, RefusesNestingBeyond512Levels) {
  const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  // 512 levels are the deepest that pass, and one more is refused.
  EXPECT_EQ(failure(nested(512)), "<nothing thrown>");
  EXPECT_EQ(failure(nested(513)), "JSON: containers are nested more than 512 deep");
  // Nothing is closed here, so the depth error has to come before the end of the text is reached.
  // The limit also bounds how deep the parser can go on such input.
  EXPECT_EQ(failure(std::string(200000, '[')), "JSON: containers are nested more than 512 deep");
  std::string objects;
  for (int i = 0; i < 600; ++i) objects += "{\"a\":";
  // Objects count toward the same limit as arrays.
  EXPECT_EQ(failure(objects), "JSON: containers are nested more than 512 deep");
}

TEST(JsonParser, OneParserReadsOneDocumentAfterAnother) {
  const P<CJsonParser> parser = makeObject<CJsonParser>();
  // Fails with three arrays still open. Any depth or position left over from that must not carry
  // into the next document.
  EXPECT_THROW(parser->parse(utf8("[[[")), CParseError);
  EXPECT_EQ(describe(parser->parse(utf8("[1]"))), "[1]");
  EXPECT_EQ(describe(parser->parse(utf8("{\"x\":[]}"))), "{x:[]}");
}

TEST(JsonParser, ReadsFilesAsUTF8OrByTheirByteOrderMark) {
  const TempFolder folder;
  const struct {
    const char* name;
    std::string bytes;
    const char* expected;
  } cases[] = {
      {"plain.json", "{\"k\":\"\xC3\xA9\xE2\x82\xAC\"}", "{k:\"\xC3\xA9\xE2\x82\xAC\"}"},
      {"marked.json", "\xEF\xBB\xBF{\"k\":\"\xC3\xA9\"}", "{k:\"\xC3\xA9\"}"},
      {"utf16.json", std::string("\xFF\xFE{\0\"\0k\0\"\0:\0\"\0\xE9\0\"\0}\0", 22), "{k:\"\xC3\xA9\"}"},
      {"empty.json", "", "<none>"},
  };
  // The encoding is chosen from the bytes: a mark at the start decides and is not part of the
  // text, and without one UTF-8 is tried. An empty file gives no document, like an empty text.
  for (const auto& c : cases) {
    folder.write(c.name, c.bytes);
    EXPECT_EQ(describe(makeObject<CJsonParser>()->parseFile(uri(folder.uri(c.name)))), c.expected) << c.name;
  }
  // Bytes that are no UTF-8 are code-page text.
  folder.write("legacy.json", "{\"k\":\"\xE9t\xE9\"}");
  // Computed rather than written out, because the characters for these bytes depend on the code
  // page of the machine.
  const std::string expected = "{k:\"" + text(toCPString("\xE9t\xE9")) + "\"}";
  EXPECT_EQ(describe(makeObject<CJsonParser>()->parseFile(uri(folder.uri("legacy.json")))), expected);
  EXPECT_THROW(makeObject<CJsonParser>()->parseFile(uri(folder.uri("missing.json"))), CFileNotFoundError);
}

/// Whether the tree holds the double -0, which prints as -0 and so reads back as the integer 0.
bool holdsNegativeZero(const IVariant* value) {
  // -0 == 0 is true for doubles, so the sign bit has to be checked as well.
  if (const auto* real = castTo<CVariantDouble>(value)) return real->getValue() == 0 && std::signbit(real->getValue());
  bool found = false;
  if (const auto* map = castTo<CVariantMap>(value)) {
    // forEach() offers no way to stop here, so the || skips the search in the remaining members
    // once one is found.
    map->forEach([&found](const String&, const IVariant* member) { found = found || holdsNegativeZero(member); });
  } else if (const auto* array = castTo<CVariantArray>(value)) {
    for (int32_t i = 0; i < array->getCount() && !found; ++i) found = holdsNegativeZero(array->get(i));
  }
  return found;
}

// Damages known documents and accepts two outcomes: a library error, or a tree that survives
// printing and reading. A tree with the double -0 is printed and read once beforehand, because its
// first printed form would not come back unchanged.
TEST(JsonParser, SurvivesMutatedDocuments) {
  const std::string documents[] = {
      "{\"name\":\"value\",\"list\":[1,2.5,-3e2,true,false,null],\"nested\":{\"a\":{\"b\":[]}}}",
      "[\"\\u00e9\\n\\\"\",{\"k\":\"\\uD83D\\uDE00\"},[[[]]],0.000001,-0]",
      // As a file's bytes: marked UTF-8, and UTF-16 behind its mark.
      "\xEF\xBB\xBF{\"\xC3\xA9\":[\"\xE2\x82\xAC\",1e2]}",
      std::string("\xFF\xFE{\0\"\0k\0\"\0:\0[\0\"\0\xE9\0\"\0]\0}\0", 24),
  };
  // Mixes the characters of the grammar and its literals with a control character and bytes that
  // break UTF-8 or form byte order marks.
  const std::string alphabet = "{}[]\",:\\/-+.0123456789eEtrufalsnNUL \t\nxu\x01\x80\xC3\xA9\xFF\xFE";
  Mutator mutator(20261229);
  int parsedCount = 0;
  for (int round = 0, rounds = mutationRounds(4000); round < rounds; ++round) {
    // Takes the documents in turn, and the index also decides below how the bytes are decoded.
    const size_t which = static_cast<size_t>(round) % std::size(documents);
    const std::string text = mutator.mutate(documents[which], alphabet);
    P<IVariant> document;
    try {
      // The first two as text, the others as a file's bytes are decoded.
      document = makeObject<CJsonParser>()->parse(
          which < 2 ? utf8(text) : CJsonParser::decodeText(text.data(), static_cast<int32_t>(text.size())));
      ++parsedCount;
    } catch (const CException&) {
      // Refusing a damaged document is a valid answer, so the round ends without a failure.
      continue;
    }
    // A mutation can leave nothing to read, which gives no document.
    if (!document) continue;
    // Whatever was read prints as JSON that reads back to the same text.
    if (holdsNegativeZero(document))
      document = makeObject<CJsonParser>()->parse(CJsonPrinter(false).printValue(document));
    // Checks the compact and the indented layout. Comparing printed texts instead of trees ignores
    // whether a number changed its type on the way.
    for (const bool pretty : {false, true}) {
      const String printed = CJsonPrinter(pretty).printValue(document);
      String again;
      try {
        again = CJsonPrinter(pretty).printValue(makeObject<CJsonParser>()->parse(printed));
      } catch (const CException& error) {
        // Here an error is a failure, since the parser must accept what the printer wrote.
        ADD_FAILURE() << "round " << round << ": " << test::text(error.getDescription()) << " in "
                      << test::text(printed);
        // Nothing was printed a second time, so the comparison below would just report the same
        // failure again.
        continue;
      }
      EXPECT_EQ(test::text(again), test::text(printed)) << "round " << round;
    }
  }
  // Without this the test would also pass if the parser refused every mutated document.
  EXPECT_GT(parsedCount, 0);
}

}  // namespace
}  // namespace zorp::test
