/*
 * Loads the module into a host context, wires single nodes to it and turns raw bytes into
 * something a test can compare. Module must exist before a Node and outlive it, because Node keeps
 * a reference to it and takes its context and plug-in from there. Connections go in order: the
 * command, then a stream's description, then its data queue. After that, push() fills the queues
 * and work() lets the node take from them. mux() runs this whole sequence for one job and returns
 * the last log text if a step fails.
 */
#include "Host.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "job.h"

namespace muxer_test {
namespace {

std::filesystem::path moduleBesideThisProgram() {
  wchar_t path[MAX_PATH];
  ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  return std::filesystem::path(path).parent_path() / L"zix_v2udoza.dll";
}

/// Every test leaves the host as it found it: no object and no block of memory outlives the test program's work.
class NothingLeftBehind : public testing::Environment {
 public:
  // Runs once after the last test, when the modules and nodes that the tests hold as locals or
  // fixture members are already gone. A count above zero therefore shows a leak somewhere in the
  // run, but not which test caused it.
  void TearDown() override {
    EXPECT_EQ(ruk_standinLiveObjects(), 0) << "host objects were left alive";
    EXPECT_EQ(ruk_standinLiveAllocations(), 0) << "host memory was left allocated";
  }
};

// The initializer registers the environment before main() can start the tests. GoogleTest owns the
// object and deletes it, so nothing here may.
[[maybe_unused]] testing::Environment* const nothingLeftBehind =
    testing::AddGlobalTestEnvironment(new NothingLeftBehind);

}  // namespace

Module::Module() : ctx_(Ref<ruk_context>::adopt(ruk_newContext())) {
  module_ = ::LoadLibraryW(moduleBesideThisProgram().c_str());
  if (!module_) {
    throw std::runtime_error("cannot load zix_v2udoza.dll (error " + std::to_string(::GetLastError()) + ")");
  }
  // Going through void (*)() keeps compilers from warning about a cast between unlike function
  // types.
  const auto init = reinterpret_cast<ruk_pluginModuleInitFunc>(
      reinterpret_cast<void (*)()>(::GetProcAddress(module_, "ruk_pluginModuleInit")));
  if (!init || init(ctx_.get()) != 1) throw std::runtime_error("the module did not register");
  plugin_ = Ref<ruk_plugin>::adopt(ruk_contextFindPlugin(ctx_.get(), "v2udoza"));
}

Module::~Module() {
  // The order matters: the plug-in's code lives in the library, so this reference and the
  // context's plug-ins must go before FreeLibrary unmaps it. The context itself is released after
  // this body, as a member.
  plugin_ = {};
  ruk_contextDropPlugins(ctx_.get());
  ::FreeLibrary(module_);
}

// Reads the whole log afresh on each call, so entries add up over the life of the context. A wrong
// level or source fails the test but does not stop the reading.
std::vector<std::string> Module::log() const {
  const auto log = Ref<ruk_log>::adopt(ruk_getLog(ctx_.get()));
  std::vector<std::string> texts;
  for (int i = 0; i < ruk_logGetEntryCount(log.get()); ++i) {
    int level;
    const char *source, *text;
    ruk_logGetEntry(log.get(), i, &level, &source, &text);
    EXPECT_EQ(level, 4);
    EXPECT_STREQ(source, "v2udoza");
    texts.push_back(text);
  }
  return texts;
}

std::string Module::lastLog() const {
  const auto texts = log();
  // The placeholder is not empty, so a failure that logged nothing still differs from the "" that
  // mux() gives for success.
  return texts.empty() ? "<no entry>" : texts.back();
}

Ref<ruk_table> table(ruk_context* ctx, std::string_view words) {
  auto result = Ref<ruk_table>::adopt(ruk_newTable(ctx));
  const ruk::Words parsed = ruk::parseWords(words);
  if (!parsed.error.empty()) throw std::runtime_error(parsed.error);
  // The parsed type picks the setter: an integer, a fraction or, for the rest, a string. An empty
  // word list gives an empty table, which connectStream() and connectData() start from.
  for (const auto& word : parsed.words) {
    if (const auto* whole = std::get_if<int64_t>(&word.value)) {
      ruk_tableSetInt(result.get(), word.key.c_str(), *whole);
    } else if (const auto* rational = std::get_if<ruk::Rational>(&word.value)) {
      const auto fraction = Ref<ruk_fract>::adopt(ruk_newFract(ctx, 0, rational->numerator, rational->denominator));
      ruk_tableSetFract(result.get(), word.key.c_str(), fraction.get());
    } else {
      ruk_tableSetString(result.get(), word.key.c_str(), std::get<std::string>(word.value).c_str());
    }
  }
  return result;
}

Node::Node(Module& module) : module_(module), graph_(Ref<ruk_graph>::adopt(ruk_newGraph(module.ctx()))) {
  const uint64_t id = ruk_pluginCreateNode(module.plugin(), graph_.get());
  if (id == 0) throw std::runtime_error("the plug-in made no node");
  node_ = Ref<ruk_node>::adopt(ruk_graphGetNode(graph_.get(), id));
}

Node::~Node() {
  // The id must be read while node_ still holds the node. The node's and the queues' references
  // are dropped before the graph removes it.
  const uint64_t id = ruk_nodeGetID(node_.get());
  node_ = {};
  queues_.clear();
  ruk_graphRemoveNode(graph_.get(), id);
}

bool Node::hasPort(const std::string& name) {
  return Ref<ruk_port>::adopt(ruk_nodeFindPort(node_.get(), name.c_str())).get();
}

bool Node::connectCommand(std::string_view words) {
  const auto port = Ref<ruk_port>::adopt(ruk_nodeFindPort(node_.get(), "v2udoza.commandin"));
  // False means either that the port does not exist or that the module refused the connection;
  // only a refusal can have left a log text.
  return port && ruk_portConnect(port.get(), ruk_asValue(table(module_.ctx(), words).get()), nullptr);
}

bool Node::connectStream(int index, std::string_view words) {
  const std::string name = "v2udoza.muxer.stream." + std::to_string(index) + ".commandin";
  const auto port = Ref<ruk_port>::adopt(ruk_nodeFindPort(node_.get(), name.c_str()));
  // The words go one level down, under "contentdescription", because the module looks for them
  // there and not in the outer table.
  const auto description = table(module_.ctx(), "");
  ruk_tableSetTable(description.get(), "contentdescription", table(module_.ctx(), words).get());
  return port && ruk_portConnect(port.get(), ruk_asValue(description.get()), nullptr);
}

bool Node::connectData(int index, bool withQueue) {
  const std::string name = "v2udoza.muxer.stream." + std::to_string(index) + ".data";
  const auto port = Ref<ruk_port>::adopt(ruk_nodeFindPort(node_.get(), name.c_str()));
  auto queue = withQueue ? Ref<ruk_list>::adopt(ruk_newList(module_.ctx())) : Ref<ruk_list>();
  if (!port || !ruk_portConnect(port.get(), ruk_asValue(table(module_.ctx(), "").get()), queue.get())) return false;
  // Reached only once the port has accepted, so a refused second connection leaves the stream's
  // first queue in place. Connecting index 2 first makes three slots, with 0 and 1 empty.
  if (static_cast<int>(queues_.size()) <= index) queues_.resize(static_cast<size_t>(index) + 1);
  queues_[static_cast<size_t>(index)] = std::move(queue);
  return true;
}

bool Node::push(int index, std::string_view words, const std::string* data) {
  const auto entry = table(module_.ctx(), words);
  // A null pointer leaves the "data" key out, while an empty string sets it with length 0.
  if (data) ruk_tableSetData(entry.get(), "data", data->data(), static_cast<int64_t>(data->size()));
  return ruk_listAdd(queue(index), ruk_asValue(entry.get())) != 0;
}

bool Node::runToEnd() {
  for (int call = 0; call < 1000; ++call) {
    if (work() != 1) return false;
    if (finished()) return true;
  }
  return false;
}

std::string mux(Module& module, const std::string& target, const std::vector<std::string>& streams,
                const std::vector<Entry>& entries) {
  Node node(module);
  if (!node.connectCommand("uri=" + target + " mux.streamcount=" + std::to_string(streams.size()))) {
    return module.lastLog();
  }
  for (size_t i = 0; i < streams.size(); ++i) {
    if (!node.connect(static_cast<int>(i), streams[i])) return module.lastLog();
  }
  const auto push = [&](int stream, const std::string& words, const std::string* data) {
    // A refused push is taken as a full queue: the node works once to make room and the push is
    // tried again. After 101 working calls without success it gives up, so a stuck node cannot
    // hang the test.
    for (int call = 0; !node.push(stream, words, data); ++call) {
      if (call > 100 || node.work() != 1) return false;
    }
    return true;
  };
  for (const auto& entry : entries) {
    if (!push(entry.stream, entry.words, entry.data ? &*entry.data : nullptr)) return module.lastLog();
  }
  // Streams end only after all entries are queued, in stream order, and each end marker may itself
  // have to wait for room.
  for (size_t i = 0; i < streams.size(); ++i) {
    if (!push(static_cast<int>(i), "endofstream=1", nullptr)) return module.lastLog();
  }
  return node.runToEnd() ? "" : module.lastLog();
}

std::string SourcePacket::payload() const {
  size_t start = 4;
  // Bit 2 says that an adaptation field follows the 4-byte header; its length byte at offset 4
  // does not count itself. A length of 7 gives 4 + 1 + 7 = 12, and 183 gives 188, which leaves no
  // payload.
  if (adaptationControl() & 2) start += 1 + static_cast<uint8_t>(packet[4]);
  return start < packet.size() ? packet.substr(start) : std::string();
}

std::vector<SourcePacket> splitPackets(const std::string& file) {
  std::vector<SourcePacket> packets;
  // Each record is a 4-byte stamp and a 188-byte packet. An incomplete record at the end is
  // dropped: 400 bytes give two packets.
  for (size_t at = 0; at + 192 <= file.size(); at += 192) {
    const auto* stamp = reinterpret_cast<const uint8_t*>(file.data() + at);
    // The stamp is big-endian: 05 98 62 0F becomes 0x0598620F.
    packets.push_back(
        {static_cast<uint32_t>(stamp[0] << 24 | stamp[1] << 16 | stamp[2] << 8 | stamp[3]), file.substr(at + 4, 188)});
  }
  return packets;
}

std::string bytes(std::string_view hexText) {
  std::string result;
  unsigned value = 0;
  int digits = 0;
  for (const char c : hexText) {
    if (c == ' ') continue;
    // Setting bit 0x20 makes a letter lower case, so "F" and "f" both give 15. The text may hold
    // only hex digits and blanks, as nothing else is rejected, and an odd last digit is dropped.
    value = value * 16 +
            static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (c | 0x20) - 'a' + 10);
    if (++digits == 2) {
      result += static_cast<char>(value);
      value = 0;
      digits = 0;
    }
  }
  return result;
}

std::string hex(std::string_view data) {
  std::string text;
  char piece[4];
  for (const unsigned char byte : data) {
    // Four chars just hold a blank, two digits and the terminating zero. The unsigned byte keeps
    // values from 0x80 up from being sign-extended to more digits.
    std::snprintf(piece, sizeof piece, text.empty() ? "%02X" : " %02X", byte);
    text += piece;
  }
  return text;
}

}  // namespace muxer_test
