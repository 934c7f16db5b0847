#include "job.h"

#include <charconv>
#include <type_traits>

namespace ruk {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

/// A whole number with an optional "-", all of the text.
bool parseWhole(std::string_view text, int64_t& value) {
  if (text.empty() || text == "-") return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

std::string lineError(size_t line, const std::string& text) { return "line " + std::to_string(line) + ": " + text; }

enum class Kind { Whole, Fraction };

/// The words that the module reads as numbers, with the kind that it reads.
constexpr struct {
  std::string_view key;
  Kind kind;
} kNumberWords[] = {
    {"endofstream", Kind::Whole},
    {"presentationtime", Kind::Fraction},
    {"decodetime", Kind::Fraction},
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

WordValue parseValue(std::string_view text) {
  int64_t whole;
  if (parseWhole(text, whole)) return whole;
  const size_t slash = text.find('/');
  int64_t numerator, denominator;
  if (slash != std::string_view::npos && parseWhole(text.substr(0, slash), numerator) &&
      parseWhole(text.substr(slash + 1), denominator) && denominator != 0) {
    return Rational{numerator, denominator};
  }
  return text;
}

WordValue valueOf(const Word& word) {
  return std::visit([](const auto& value) { return WordValue(value); }, word.value);
}

std::string kindError(std::string_view key, const WordValue& value) {
  for (const auto& word : kNumberWords) {
    if (word.key != key) continue;
    if (word.kind == Kind::Whole && !std::holds_alternative<int64_t>(value)) {
      return std::string(key) + " must be a whole number";
    }
    if (word.kind == Kind::Fraction && !std::holds_alternative<Rational>(value)) {
      return std::string(key) + " must be a fraction such as 1/25";
    }
  }
  return {};
}

std::string_view withoutByteOrderMark(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return text;
}

bool nextWord(std::string_view line, size_t& at, std::string_view& key, std::string_view& value, std::string& error) {
  while (at < line.size() && isBlank(line[at])) ++at;
  if (at >= line.size()) return false;
  const size_t start = at;
  while (at < line.size() && !isBlank(line[at])) ++at;
  const std::string_view word = line.substr(start, at - start);
  const size_t equals = word.find('=');
  if (equals == std::string_view::npos || equals == 0) {
    error = "\"" + std::string(word) + "\" is not a key=value word";
    return false;
  }
  key = word.substr(0, equals);
  value = word.substr(equals + 1);
  return true;
}

Words parseWords(std::string_view line) {
  Words result;
  result.words.reserve(8);  // a queue entry has a handful of words
  std::string_view key, text;
  for (size_t at = 0; nextWord(line, at, key, text, result.error);) {
    Word& word = result.words.emplace_back(Word{std::string(key), int64_t{0}});
    std::visit(
        [&](const auto& value) {
          if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string_view>) {
            word.value = std::string(value);
          } else {
            word.value = value;
          }
        },
        parseValue(text));
  }
  return result;
}

const Word* findWord(const std::vector<Word>& words, std::string_view key) {
  for (const auto& word : words) {
    if (word.key == key) return &word;
  }
  return nullptr;
}

std::variant<Job, std::string> parseJob(std::string_view text) {
  Job job;
  bool haveNode = false;
  size_t lineNumber = 0;
  text = withoutByteOrderMark(text);
  while (!text.empty()) {
    ++lineNumber;
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    size_t first = 0;
    while (first < line.size() && isBlank(line[first])) ++first;
    line.remove_prefix(first);
    if (line.empty() || line[0] == '#') continue;

    const size_t kindEnd = line.find_first_of(" \t\r");
    const std::string_view kind = line.substr(0, kindEnd);
    Words words = parseWords(kindEnd == std::string_view::npos ? std::string_view() : line.substr(kindEnd));
    if (!words.error.empty()) return lineError(lineNumber, words.error);
    for (const auto& word : words.words) {
      if (std::string error = kindError(word.key, valueOf(word)); !error.empty()) return lineError(lineNumber, error);
    }

    if (kind == "node") {
      if (haveNode) return lineError(lineNumber, "a second node line");
      haveNode = true;
      job.node = std::move(words.words);
    } else if (kind == "stream") {
      StreamJob stream;
      const Word* index = findWord(words.words, "index");
      const Word* data = findWord(words.words, "data");
      const Word* units = findWord(words.words, "units");
      if (!index || !std::holds_alternative<int64_t>(index->value) || std::get<int64_t>(index->value) < 0 ||
          std::get<int64_t>(index->value) > 0x7FFFFFFF) {
        return lineError(lineNumber, "a stream needs index=N with a whole number of 0 or more");
      }
      if (!data || !units || !std::holds_alternative<std::string>(data->value) ||
          !std::holds_alternative<std::string>(units->value)) {
        return lineError(lineNumber, "a stream needs data=FILE and units=FILE");
      }
      stream.index = static_cast<int>(std::get<int64_t>(index->value));
      stream.dataFile = std::get<std::string>(data->value);
      stream.unitsFile = std::get<std::string>(units->value);
      for (auto& word : words.words) {
        if (word.key != "index" && word.key != "data" && word.key != "units") stream.content.push_back(std::move(word));
      }
      job.streams.push_back(std::move(stream));
    } else {
      return lineError(lineNumber, "\"" + std::string(kind) + "\" is neither node nor stream");
    }
  }
  if (!haveNode) return std::string("the job has no node line");
  return job;
}

}  // namespace ruk
