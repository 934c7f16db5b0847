#pragma once

// The job that ruk_run runs: one node and the streams that feed it, as UTF-8 text.
//
//   node uri=file:///Z:/out/film.m2ts mux.streamcount=2
//   stream index=0 data=0.es units=0.units mediatype=video format=h264.video framerate=25/1
//
// Each line is blank-separated key=value words: a whole number is an integer, a/b (two whole numbers) a fraction,
// anything else a text. Blank lines and lines that start with "#" are skipped. The node line is the node's command
// description; each stream line names the stream's index, its data file and its units file and, in its other
// words, the stream's content description. Relative names, and relative URIs, are taken from the job's folder. A units
// file has a line per queue entry: size=N takes the data file's next N bytes as "data", the other words go into the
// entry as they are. Either file may start with a UTF-8 byte-order mark. "endofstream", "presentationtime" and
// "decodetime" must be of the kind that the module reads, on every line of both (see kindError).

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ruk {

struct Rational {
  int64_t numerator;
  int64_t denominator;
};

struct Word {
  std::string key;
  std::variant<int64_t, Rational, std::string> value;
};

/// The words of one line, or the reason why they are none.
struct Words {
  std::vector<Word> words;
  std::string error;
};

Words parseWords(std::string_view line);

/// A word's value typed as parseWords types it; a text is a view into the word.
using WordValue = std::variant<int64_t, Rational, std::string_view>;
WordValue parseValue(std::string_view text);
WordValue valueOf(const Word& word);

/// Why the value is not of the kind that the module reads under the key, or "" when it is: "endofstream" is a
/// whole number, "presentationtime" and "decodetime" are fractions. The module would take a value of another kind
/// as missing. Other keys are not checked.
std::string kindError(std::string_view key, const WordValue& value);

/// The text without the UTF-8 byte-order mark that may start it.
std::string_view withoutByteOrderMark(std::string_view text);

/// Takes the next word of the line from `at` on and moves `at` past it: false at the end of the line, or with
/// `error` set when the word is no key=value word. Lets a caller read a line's words without making any.
bool nextWord(std::string_view line, size_t& at, std::string_view& key, std::string_view& value, std::string& error);

struct StreamJob {
  int index = 0;
  std::string dataFile;   // UTF-8, relative to the job
  std::string unitsFile;  // UTF-8, relative to the job
  std::vector<Word> content;
};

struct Job {
  std::vector<Word> node;
  std::vector<StreamJob> streams;  // in the order of their lines
};

/// The job, or a message that names the line at fault. A byte-order mark before the first line is skipped.
std::variant<Job, std::string> parseJob(std::string_view text);

/// Whether the words have one with that key.
const Word* findWord(const std::vector<Word>& words, std::string_view key);

}  // namespace ruk
