// How fast JSON text is read and written, for 1 MB and 10 MB of ordinary records: the times must grow in
// proportion to the text.

#include <cstdio>
#include <string>
#include <vector>

#include "timing.h"
#include "zorp/CJsonParser.h"
#include "zorp/CJsonPrinter.h"
#include "zorp/IString.h"
#include "zorp/stringConv.h"

namespace {

/// An array of settings-like records, about `bytes` long.
std::string records(size_t bytes) {
  std::string text = "[";
  for (int i = 0; text.size() < bytes; ++i) {
    if (i > 0) text += ",\n";
    text += "{\"id\": " + std::to_string(i) + ", \"name\": \"record number " + std::to_string(i) +
            "\", \"path\": \"C:\\\\Users\\\\someone\\\\Videos\\\\film " + std::to_string(i % 97) +
            ".m2ts\", \"ratio\": " + std::to_string(i % 1000) + ".25, \"enabled\": " + (i % 3 ? "true" : "false") +
            ", \"tags\": [\"video\", \"h264\", null], \"size\": " + std::to_string(1000000007LL * i) + "}";
  }
  return text + "]";
}

struct Figures {
  double parse;
  double print;
};

Figures measure(size_t bytes) {
  std::vector<zorp::P<zorp::IVariant>> freed;
  const std::string source = records(bytes);
  const zorp::String text = zorp::toUTF8String(source.data(), static_cast<int32_t>(source.size()));
  const zorp::P<zorp::CJsonParser> parser = zorp::makeObject<zorp::CJsonParser>();
  zorp::P<zorp::IVariant> document;
  Figures figures{};
  // Each run starts without the document of the one before, whose release is no part of reading.
  figures.parse = bench::fastest(3, [&] {
    parser->parse(text).swap(document);
    freed.push_back(std::move(document));
  });
  freed.clear();
  document = parser->parse(text);
  zorp::CJsonPrinter printer(true);
  size_t printed = 0;
  figures.print = bench::fastest(3, [&] { printed = static_cast<size_t>(printer.printValue(document)->getSize()); });
  if (printed < bytes / 2) std::printf("the printed text is too short: %zu bytes\n", printed);
  return figures;
}

}  // namespace

int main() {
  constexpr size_t kMegabyte = 1 << 20;
  const Figures small = measure(kMegabyte);
  const Figures large = measure(10 * kMegabyte);
  const bool parse = bench::reportScaling("JSON parse", small.parse, large.parse);
  const bool print = bench::reportScaling("JSON print (pretty)", small.print, large.print);
  return parse && print ? 0 : 1;
}
