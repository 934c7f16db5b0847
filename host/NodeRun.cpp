#include "NodeRun.h"

#include <cstring>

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

/// Puts the words into the table; false when the host refuses one.
bool fill(ruk_context* ctx, ruk_table* table, const std::vector<Word>& words) {
  for (const auto& word : words) {
    int done = 0;
    if (const auto* whole = std::get_if<int64_t>(&word.value)) {
      done = ruk_tableSetInt(table, word.key.c_str(), *whole);
    } else if (const auto* rational = std::get_if<Rational>(&word.value)) {
      const auto fraction = Ref<ruk_fract>::adopt(ruk_newFract(ctx, 0, rational->numerator, rational->denominator));
      done = fraction && ruk_tableSetFract(table, word.key.c_str(), fraction.get());
    } else {
      done = ruk_tableSetString(table, word.key.c_str(), std::get<std::string>(word.value).c_str());
    }
    if (!done) return false;
  }
  return true;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

/// The input of one stream: its units file, read a line at a time, and its data file.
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
    std::string line;
    char piece[512];
    while (std::fgets(piece, sizeof piece, units.get())) {
      line += piece;
      if (!line.empty() && line.back() == '\n') break;
    }
    if (!line.empty() && line.back() == '\n') line.pop_back();
    const bool atEnd = line.empty() && std::feof(units.get());
    if (atEnd) {
      ended = true;
      if (endQueued) return {};
      auto entry = Ref<ruk_table>::adopt(ruk_newTable(ctx));
      if (!entry || !ruk_tableSetInt(entry.get(), "endofstream", 1)) error = "the host ran out of memory";
      return entry;
    }
    ++unitNumber;
    const std::string where = name + ", line " + std::to_string(unitNumber) + ": ";
    Words words = parseWords(line);
    if (!words.error.empty()) {
      error = where + words.error;
      return {};
    }
    auto entry = Ref<ruk_table>::adopt(ruk_newTable(ctx));
    if (!entry) {
      error = "the host ran out of memory";
      return {};
    }
    std::vector<Word> rest;
    rest.reserve(words.words.size());
    for (auto& word : words.words) {
      if (word.key != "size") {
        if (word.key == "endofstream" &&
            !(std::holds_alternative<int64_t>(word.value) && std::get<int64_t>(word.value) == 0)) {
          endQueued = true;
        }
        rest.push_back(std::move(word));
        continue;
      }
      const auto* size = std::get_if<int64_t>(&word.value);
      if (!size || *size < 0) {
        error = where + "size must be a whole number of 0 or more";
        return {};
      }
      void* bytes = ruk_tableNewData(entry.get(), "data", *size);
      if (!bytes) {
        error = "the host ran out of memory";
        return {};
      }
      if (std::fread(bytes, 1, static_cast<size_t>(*size), data.get()) != static_cast<size_t>(*size)) {
        error = where + "the data file ends before these " + std::to_string(*size) + " bytes";
        return {};
      }
    }
    if (!fill(ctx, entry.get(), rest)) {
      error = "the host ran out of memory";
      return {};
    }
    return entry;
  }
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
