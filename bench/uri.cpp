// Parsing a URI, resolving it and making it relative must take time in proportion to its length, however many dot
// segments and escapes its path holds. Each runs over a URI of 1 MB and one of 10 MB.
#include <cstdio>
#include <string>

#include "timing.h"
#include "zorp/CURI.h"
#include "zorp/String.h"
#include "zorp/stringConv.h"

namespace {

using zorp::CURI;
using zorp::String;

/// A file URI of about `bytes` whose path goes down and up again through escaped, non-ASCII and dot segments.
String makeText(size_t bytes) {
  static const wchar_t kSegments[] = L"caf%C3%A9%20x/./\u00e9t\u00e9/../%E2%82%AC.d/";
  std::wstring text = L"file://host/";
  while (text.size() * 2 < bytes) text += kSegments;
  text += L"a.txt?q=%2541&r#f";
  return zorp::toWCharString(text.c_str(), static_cast<int32_t>(text.size()));
}

volatile int64_t sink;

struct Operation {
  const char* name;
  void (*run)(const String& text);
};

const Operation kOperations[] = {
    {"parse", [](const String& text) { sink = CURI(text).getPath()->getLength(); }},
    {"resolve",
     [](const String& text) {
       const CURI base(text);
       CURI reference(String("../../x/./y"));
       reference.resolve(&base);
       sink = reference.getPath()->getLength();
     }},
    {"makeRelative",
     [](const String& text) {
       const CURI base(String("file://host/caf%C3%A9%20x/"));
       CURI uri(text);
       uri.makeRelative(&base);
       sink = uri.getPathEncoded()->getLength();
     }},
    {"toASCIIString", [](const String& text) { sink = CURI(text).toASCIIString()->getLength(); }},
};

}  // namespace

int main() {
  bool proportional = true;
  const String small = makeText(1 << 20), large = makeText(10 << 20);
  for (const Operation& operation : kOperations) {
    const double smallSeconds = bench::fastest(5, [&] { operation.run(small); });
    const double largeSeconds = bench::fastest(3, [&] { operation.run(large); });
    proportional &= bench::reportScaling(operation.name, smallSeconds, largeSeconds);
  }
  const String typical("file:///C:/Users/me/Videos/caf%C3%A9%20film.m2ts?x=1#f");
  const double typicalSeconds = bench::fastest(5, [&] {
    for (int i = 0; i < 10'000; ++i) sink = CURI(typical).getFileName()->getLength();
  });
  std::printf("%-28s %7.2f us each\n", "parse a typical file URI", typicalSeconds * 1e6 / 10'000);
  return proportional ? 0 : 1;
}
