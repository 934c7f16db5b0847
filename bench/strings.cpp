// Walking, searching, replacing, tokenizing and case mapping must take time in proportion to the text. Each operation
// runs over 1 MB and 10 MB of non-ASCII text in UTF-8 and in UTF-16.
#include <cstdio>
#include <string>

#include "timing.h"
#include "zorp/CUTF8String.h"
#include "zorp/CWCharString.h"
#include "zorp/String.h"
#include "zorp/stringConv.h"

namespace {

using zorp::IString;
using zorp::String;

/// About `bytes` of UTF-8: words of Latin, Greek and Cyrillic letters and an emoji, separated by commas.
String makeText(size_t bytes) {
  // 23 bytes in UTF-8, with characters of one to four bytes. In UTF-16 the same word takes 15
  // units, or 30 bytes, as the emoji is a surrogate pair.
  static const char kWord[] = "caf\xC3\xA9 \xCE\xB1\xCE\xB2\xCE\xB3 \xD0\xB4\xD0\xB0 \xF0\x9F\x98\x80,";
  std::string text;
  text.reserve(bytes + sizeof kWord);
  while (text.size() < bytes) text += kWord;
  // The one match for the "needle" searches stands at the very end, so they cannot stop early.
  text += "needle";
  return zorp::toUTF8String(text.data(), static_cast<int32_t>(text.size()));
}

struct Operation {
  const char* name;
  void (*run)(const String& text);
};

// Volatile, so that the compiler must store each result and cannot drop the work as unused.
volatile int64_t sink;

// Some operations look for what the text lacks, so no match can end them early: U+1F601 is the
// code point after the emoji in the text, and the Latin "da" is not the Cyrillic word that looks
// like it.
const Operation kOperations[] = {
    {"walk",
     [](const String& s) {
       IString::Position at = IString::kStartPosition;
       int64_t sum = 0;
       while (at.index < s->getLength()) sum += s->nextChar(at);
       sink = sum;
     }},
    {"indexOf text", [](const String& s) { sink = s->indexOf(L"needle").index; }},
    {"indexOfIgnoreCase text", [](const String& s) { sink = s->indexOfIgnoreCase("NEEDLE").index; }},
    {"lastIndexOf code point", [](const String& s) { sink = s->lastIndexOf(0x1F601).index; }},
    {"indexOfAnyChar", [](const String& s) { sink = s->indexOfAnyChar(IString::WideCharSet{L"xyz"}).index; }},
    {"count", [](const String& s) { sink = s->count(L"\u03B2"); }},
    {"replaceAll", [](const String& s) { sink = s->replaceAll(L"\u03B1", L"alpha")->getSize(); }},
    {"nextToken",
     [](const String& s) {
       // The position turns invalid once the tokens are used up, which ends the loop; empty tokens
       // are not counted.
       IString::Position at = IString::kStartPosition;
       int64_t tokens = 0;
       while (at.isValid()) tokens += s->nextToken(at, ',')->getLength() > 0;
       sink = tokens;
     }},
    {"nextTokenAny",
     [](const String& s) {
       // The first separator does not occur in the text, the second ends each word. The 2 below
       // must match the array's length.
       static const wchar_t* const separators[] = {L";", L","};
       const IString::WideList list{separators, 2};
       IString::Position at = IString::kStartPosition;
       int64_t tokens = 0;
       while (at.isValid()) tokens += s->nextTokenAny(at, list)->getLength() > 0;
       sink = tokens;
     }},
    {"toUpperCase", [](const String& s) { sink = s->toUpperCase()->getSize(); }},
    {"compare", [](const String& s) { sink = s->compare(*s->toZeroTerminated()); }},
    {"lastIndexOf text", [](const String& s) { sink = s->lastIndexOf("da").index; }},
    {"replaceAnyChar", [](const String& s) { sink = s->replaceAnyChar(IString::Latin1CharSet{", "}, '_')->getSize(); }},
    {"transcode",
     [](const String& s) {
       // Converts to the encoding that the text does not have, so there is a real conversion in
       // both rounds.
       sink = (s->hasEncoding(zorp::kUTF8Tag) ? zorp::toWCharString(s) : zorp::toUTF8String(s))->getSize();
     }},
};

}  // namespace

int main() {
  bool proportional = true;
  const String utf8Small = makeText(1 << 20), utf8Large = makeText(10 << 20);
  const struct {
    const char* encoding;
    String small, large;
  } texts[] = {
      {"UTF-8", utf8Small, utf8Large},
      {"UTF-16", zorp::makeObject<zorp::CWCharString>(*utf8Small), zorp::makeObject<zorp::CWCharString>(*utf8Large)},
  };
  for (const auto& text : texts) {
    std::printf("%s\n", text.encoding);
    for (const Operation& operation : kOperations) {
      const double small = bench::fastest(5, [&] { operation.run(text.small); });
      const double large = bench::fastest(3, [&] { operation.run(text.large); });
      // `&=` does not short-circuit: after one bad ratio the other operations are still measured
      // and printed, but the exit code becomes 1.
      proportional &= bench::reportScaling(operation.name, small, large);
    }
  }
  return proportional ? 0 : 1;
}
