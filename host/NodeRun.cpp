#include "NodeRun.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "Ref.h"

namespace ruk {
namespace {

/// Calls without a change in any queue before the runner gives up on a node that waits for nothing.
constexpr int kMostIdleCalls = 1000;
/// The bound of a queue that the node left unbounded.
constexpr int64_t kDefaultQueueBound = 5;

std::string portName(const char* type, int index, const char* kind) {
  return std::string(type) + ".muxer.stream." + std::to_string(index) + "." + kind;
}

/// Puts one value into the table under the key; false when the host refuses it. `text` is room for a text value.
bool setValue(ruk_context* ctx, ruk_table* table, const char* key, const WordValue& value, std::string& text) {
  if (const auto* whole = std::get_if<int64_t>(&value)) return ruk_tableSetInt(table, key, *whole) != 0;
  if (const auto* rational = std::get_if<Rational>(&value)) {
    const auto fraction = Ref<ruk_fract>::adopt(ruk_newFract(ctx, 0, rational->numerator, rational->denominator));
    return fraction && ruk_tableSetFract(table, key, fraction.get());
  }
  text.assign(std::get<std::string_view>(value));
  return ruk_tableSetString(table, key, text.c_str()) != 0;
}

/// Puts the words into the table; false when the host refuses one.
bool fill(ruk_context* ctx, ruk_table* table, const std::vector<Word>& words) {
  std::string text;
  for (const auto& word : words) {
    if (!setValue(ctx, table, word.key.c_str(), valueOf(word), text)) return false;
  }
  return true;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

struct HandleCloser {
  void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

/// What tells a file from every other, however it is named: its volume and its number there.
struct FileId {
  DWORD volume;
  uint64_t index;
  bool operator==(const FileId&) const = default;
};

/// The file at the path (relative to the current folder), when there is one.
std::optional<FileId> fileAt(const wchar_t* path) {
  const HANDLE opened = ::CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return std::nullopt;
  const Handle file(opened);
  BY_HANDLE_FILE_INFORMATION information;
  if (!::GetFileInformationByHandle(file.get(), &information)) return std::nullopt;
  return FileId{information.dwVolumeSerialNumber,
                uint64_t{information.nFileIndexHigh} << 32 | information.nFileIndexLow};
}

/// The bytes of this process's address space: one entry's data cannot be more.
int64_t addressSpaceBytes() {
  static const int64_t bytes = [] {
    SYSTEM_INFO system;
    ::GetSystemInfo(&system);
    return static_cast<int64_t>(reinterpret_cast<uintptr_t>(system.lpMaximumApplicationAddress) -
                                reinterpret_cast<uintptr_t>(system.lpMinimumApplicationAddress) + 1);
  }();
  return bytes;
}

}  // namespace

std::string overwritesInput(ruk_context* ctx, const Job& job, const std::filesystem::path& input,
                            const std::string& name) {
  // The files that a run writes: the film, and the metadata file that a stream may ask for beside it.
  std::vector<std::pair<const char*, const Word*>> written = {{"the target ", findWord(job.node, "uri")}};
  for (const auto& stream : job.streams)
    written.emplace_back("the metadata file ", findWord(stream.content, "muxer.metadatauri"));
  const std::optional<FileId> read = fileAt(input.c_str());
  if (!read) return {};
  for (const auto& [what, uri] : written) {
    if (!uri || !std::holds_alternative<std::string>(uri->value)) continue;
    const std::string& target = std::get<std::string>(uri->value);
    // The place as the host opens it: its own conversion of the URI, and the name taken from the current folder.
    const auto path = Ref<ruk_string>::adopt(ruk_uriToFilePath(ctx, target.c_str()));
    if (!path) continue;
    wchar_t* const wide = ruk_utf8ToUTF16(ctx, ruk_stringGetValue(path.get()));
    if (!wide) continue;
    const std::optional<FileId> file = fileAt(wide);
    ruk_free(ctx, wide);
    if (file == read) return what + target + " would overwrite the input " + name;
  }
  return {};
}

/// The input of one stream: its units file, read in large pieces and taken a line at a time, and its data file.
/// The entries are made straight from the lines' words, with no copy of them between.
struct NodeRun::Feed {
  std::string name;  // the units file, for messages
  File units;
  File data;
  Ref<ruk_list> queue;
  int64_t unitNumber = 0;
  bool ended = false;      // the last entry is queued
  bool endQueued = false;  // an entry with "endofstream" went in

  /// The next entry, null at the end or on failure (then `error` says why).
  Ref<ruk_table> next(ruk_context* ctx, std::string& error) {
    std::string_view line;
    if (!nextLine(line, error)) {
      if (!error.empty()) return {};
      ended = true;
      if (endQueued) return {};
      auto entry = Ref<ruk_table>::adopt(ruk_newTable(ctx));
      if (!entry || !ruk_tableSetInt(entry.get(), "endofstream", 1)) error = "the host ran out of memory";
      return entry;
    }
    ++unitNumber;
    if (unitNumber == 1) line = withoutByteOrderMark(line);
    const auto where = [&] { return name + ", line " + std::to_string(unitNumber) + ": "; };
    // Every word is checked before any goes in, and the data of "size" goes in before the other words, so that a
    // word of the line that names "data" too is the one that stays.
    words_.clear();
    std::string wordError;
    std::string_view key, text;
    for (size_t at = 0; nextWord(line, at, key, text, wordError);) {
      const WordValue value = parseValue(text);
      wordError = kindError(key, value);
      if (!wordError.empty()) break;
      words_.emplace_back(key, value);
    }
    if (!wordError.empty()) {
      error = where() + wordError;
      return {};
    }
    auto entry = Ref<ruk_table>::adopt(ruk_newTable(ctx));
    if (!entry) {
      error = "the host ran out of memory";
      return {};
    }
    for (const auto& [wordKey, size] : words_) {
      if (wordKey != "size") continue;
      const auto* bytesWanted = std::get_if<int64_t>(&size);
      if (!bytesWanted || *bytesWanted < 0) {
        error = where() + "size must be a whole number of 0 or more";
        return {};
      }
      // Checked before the host is asked: a size of more than a size_t holds would lose its high bits on the way.
      if (*bytesWanted > addressSpaceBytes()) {
        error = where() + "size=" + std::to_string(*bytesWanted) + " does not fit in this program's address space";
        return {};
      }
      void* bytes = ruk_tableNewData(entry.get(), "data", *bytesWanted);
      if (!bytes) {
        error = where() + "the host ran out of memory";
        return {};
      }
      const auto wanted = static_cast<size_t>(*bytesWanted);
      if (std::fread(bytes, 1, wanted, data.get()) != wanted) {
        error = where() + "the data file ends before these " + std::to_string(wanted) + " bytes";
        return {};
      }
    }
    for (const auto& [wordKey, value] : words_) {
      if (wordKey == "size") continue;
      const auto* whole = std::get_if<int64_t>(&value);
      if (wordKey == "endofstream" && !(whole && *whole == 0)) endQueued = true;
      key_.assign(wordKey);
      if (!setValue(ctx, entry.get(), key_.c_str(), value, text_)) {
        error = "the host ran out of memory";
        return {};
      }
    }
    return entry;
  }

 private:
  static constexpr size_t kPieceBytes = 64 << 10;

  /// The next line without its end, false at the end of the file (or with `error` set when it cannot be read). The
  /// line stays valid until the next call.
  bool nextLine(std::string_view& line, std::string& error) {
    while (true) {
      const char* const from = buffer_.data() + first_;
      if (const auto* end = static_cast<const char*>(std::memchr(from, '\n', last_ - first_))) {
        line = std::string_view(from, static_cast<size_t>(end - from));
        first_ += line.size() + 1;
        return true;
      }
      if (atEnd_) {
        if (first_ == last_) return false;
        line = std::string_view(from, last_ - first_);
        first_ = last_;
        return true;
      }
      // Keep the start of the line and read the next piece after it; a line longer than the buffer grows it.
      std::memmove(buffer_.data(), from, last_ - first_);
      last_ -= first_;
      first_ = 0;
      if (buffer_.size() - last_ < kPieceBytes / 2) buffer_.resize(std::max(kPieceBytes, buffer_.size() * 2));
      last_ += std::fread(buffer_.data() + last_, 1, buffer_.size() - last_, units.get());
      if (std::ferror(units.get())) {
        error = "cannot read " + name;
        return false;
      }
      atEnd_ = std::feof(units.get()) != 0;
    }
  }

  std::vector<char> buffer_ = std::vector<char>(kPieceBytes);
  size_t first_ = 0, last_ = 0;  // the bytes of the buffer not yet taken
  bool atEnd_ = false;
  std::vector<std::pair<std::string_view, WordValue>> words_;  // of the line, as key and value
  std::string key_, text_;                                     // kept, so that their room serves every word
};

NodeRun::NodeRun(ruk_context* ctx, ruk_plugin* plugin, ruk_graph* graph, const Job& job, std::filesystem::path folder)
    : ctx_(ctx), graph_(graph), plugin_(plugin), folder_(std::move(folder)) {
  Ref<ruk_log> log = Ref<ruk_log>::adopt(ruk_getLog(ctx));
  firstLogEntry_ = ruk_logGetEntryCount(log.get());
  if (!wire(job)) state_ = State::Failed;
}

NodeRun::~NodeRun() {
  feeds_.clear();
  ruk_release(node_);
  if (nodeId_ != 0) ruk_graphRemoveNode(graph_, nodeId_);
}

void NodeRun::fail(std::string message) {
  state_ = State::Failed;
  const std::string log = logSince();
  message_ = log.empty() ? std::move(message) : log;
}

std::string NodeRun::logSince() const {
  Ref<ruk_log> log = Ref<ruk_log>::adopt(ruk_getLog(ctx_));
  std::string text;
  for (int i = firstLogEntry_, count = ruk_logGetEntryCount(log.get()); i < count; ++i) {
    const char *source, *entry;
    ruk_logGetEntry(log.get(), i, nullptr, &source, &entry);
    if (!text.empty()) text += '\n';
    text += std::string(source) + ": " + entry;
  }
  return text;
}

bool NodeRun::connect(const std::string& name, ruk_value* description, ruk_list* queue) {
  const auto port = Ref<ruk_port>::adopt(ruk_nodeFindPort(node_, name.c_str()));
  if (!port) {
    fail("the node has no port " + name);
    return false;
  }
  if (!ruk_portConnect(port.get(), description, queue)) {
    fail("the node refused the connection of " + name);
    return false;
  }
  return true;
}

bool NodeRun::wire(const Job& job) {
  const char* type = "v2udoza";
  nodeId_ = ruk_pluginCreateNode(plugin_, graph_);
  if (nodeId_ == 0 || !(node_ = ruk_graphGetNode(graph_, nodeId_))) {
    nodeId_ = 0;
    fail("the plug-in could not make a node");
    return false;
  }
  const auto command = Ref<ruk_table>::adopt(ruk_newTable(ctx_));
  if (!command || !fill(ctx_, command.get(), job.node)) {
    fail("the host ran out of memory");
    return false;
  }
  if (!connect(std::string(type) + ".commandin", ruk_asValue(command.get()), nullptr)) return false;

  for (const auto& stream : job.streams) {
    auto feed = std::make_unique<Feed>();
    feed->name = stream.unitsFile;
    const auto open = [&](const std::string& file) {
      return File(_wfopen((folder_ / std::filesystem::u8path(file)).c_str(), L"rb"));
    };
    feed->units = open(stream.unitsFile);
    feed->data = open(stream.dataFile);
    if (!feed->units || !feed->data) {
      fail("cannot read " + (feed->units ? stream.dataFile : stream.unitsFile));
      return false;
    }
    for (const std::string* file : {&stream.unitsFile, &stream.dataFile}) {
      std::string refusal = overwritesInput(ctx_, job, folder_ / std::filesystem::u8path(*file), *file);
      if (!refusal.empty()) {
        fail(std::move(refusal));
        return false;
      }
    }
    // Small units come out of the buffer; a larger one is read straight into its entry rather than through it.
    std::setvbuf(feed->data.get(), nullptr, _IOFBF, 64 << 10);

    const auto content = Ref<ruk_table>::adopt(ruk_newTable(ctx_));
    const auto description = Ref<ruk_table>::adopt(ruk_newTable(ctx_));
    feed->queue = Ref<ruk_list>::adopt(ruk_newList(ctx_));
    if (!content || !description || !feed->queue || !fill(ctx_, content.get(), stream.content) ||
        !ruk_tableSetTable(description.get(), "contentdescription", content.get())) {
      fail("the host ran out of memory");
      return false;
    }
    if (!connect(portName(type, stream.index, "commandin"), ruk_asValue(description.get()), nullptr) ||
        !connect(portName(type, stream.index, "data"), ruk_asValue(content.get()), feed->queue.get())) {
      return false;
    }
    feeds_.push_back(std::move(feed));
  }

  for (int i = 0, count = ruk_nodeGetPortCount(node_); i < count; ++i) {
    const auto port = Ref<ruk_port>::adopt(ruk_nodeGetPort(node_, i));
    if (ruk_portGetConnectionCount(port.get()) < ruk_portGetMinConnections(port.get())) {
      fail(std::string("the port ") + ruk_portGetName(port.get()) + " is not connected");
      return false;
    }
  }
  return true;
}

bool NodeRun::feed(bool& fedSomething) {
  for (auto& feed : feeds_) {
    int64_t bound = ruk_listGetMaxEntryCount(feed->queue.get());
    if (bound < 0) bound = kDefaultQueueBound;
    while (!feed->ended && ruk_listGetEntryCount(feed->queue.get()) < bound) {
      std::string error;
      const Ref<ruk_table> entry = feed->next(ctx_, error);
      if (!error.empty()) {
        fail(error);
        return false;
      }
      if (!entry) break;
      if (!ruk_listAdd(feed->queue.get(), ruk_asValue(entry.get()))) {
        fail("the host could not queue an entry");
        return false;
      }
      fedSomething = true;
    }
  }
  return true;
}

NodeRun::State NodeRun::step() {
  if (state_ != State::Working) return state_;
  bool changed = false;
  if (!feed(changed)) return state_;
  int64_t before = 0, after = 0;
  for (const auto& feed : feeds_) before += ruk_listGetEntryCount(feed->queue.get());
  const int result = ruk_nodeWork(node_);
  if (result != 1) {
    fail(result < 0 ? "the node has no work function" : "the node's work failed");
    return state_;
  }
  if (ruk_nodeIsFinishedForNow(node_)) return state_ = State::Finished;
  for (const auto& feed : feeds_) after += ruk_listGetEntryCount(feed->queue.get());
  idleCalls_ = changed || after != before ? 0 : idleCalls_ + 1;
  if (idleCalls_ > kMostIdleCalls) fail("the node waits for input that will not come");
  return state_;
}

bool runJob(ruk_context* ctx, ruk_plugin* plugin, const Job& job, const std::filesystem::path& folder,
            std::string& message) {
  const auto graph = Ref<ruk_graph>::adopt(ruk_newGraph(ctx));
  if (!graph) {
    message = "the host ran out of memory";
    return false;
  }
  NodeRun run(ctx, plugin, graph.get(), job, folder);
  while (run.step() == NodeRun::State::Working) {
  }
  message = run.message();
  return run.state() == NodeRun::State::Finished;
}

}  // namespace ruk
