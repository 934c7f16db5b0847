#pragma once

// The module loaded into a stand-in host of its own, and nodes wired by hand, so that a test can make every call
// that a host makes and look at what the module wrote.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Ref.h"
#include "ruk_host.h"

namespace muxer_test {

using ruk::Ref;

/// The content descriptions of the streams that most tests mux: H.264 video at 25 frames a second, which carries
/// the clock, and AC-3 audio.
inline constexpr const char* kVideo = "mediatype=video format=h264.video framerate=25/1";
inline constexpr const char* kAc3 = "mediatype=audio format=audio.ac3 languageiso639=eng";

/// The module, loaded and registered; unloaded again, after its plug-in is dropped, at the end.
class Module {
 public:
  Module();
  ~Module();
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  ruk_context* ctx() const { return ctx_.get(); }
  ruk_plugin* plugin() const { return plugin_.get(); }
  HMODULE handle() const { return module_; }
  /// The texts of the log entries, in order; each must have level 4 and the source "v2udoza".
  std::vector<std::string> log() const;
  std::string lastLog() const;
  int lastError() const { return ruk_getLastError(ctx_.get()); }

 private:
  Ref<ruk_context> ctx_;
  HMODULE module_ = nullptr;
  Ref<ruk_plugin> plugin_;
};

/// A table made of key=value words, as in a job: "presentationtime=1/25 keyframe=1".
Ref<ruk_table> table(ruk_context* ctx, std::string_view words);

/// One node in a graph of its own.
class Node {
 public:
  explicit Node(Module& module);
  ~Node();

  /// The command connection: the words of its description.
  bool connectCommand(std::string_view words);
  /// A stream's command connection: the words of its content description.
  bool connectStream(int index, std::string_view words);
  /// A stream's data connection, with a queue unless `withQueue` is false.
  bool connectData(int index, bool withQueue = true);
  /// connectStream and connectData.
  bool connect(int index, std::string_view words) { return connectStream(index, words) && connectData(index); }

  /// Queues an entry made of the words and, unless null, the data.
  bool push(int index, std::string_view words, const std::string* data);
  bool push(int index, std::string_view words, const std::string& data) { return push(index, words, &data); }
  int work() { return ruk_nodeWork(node_.get()); }
  bool finished() { return ruk_nodeIsFinishedForNow(node_.get()) != 0; }
  /// Works until the node is finished: false when a call fails or 1000 calls do not finish it.
  bool runToEnd();
  bool hasPort(const std::string& name);
  ruk_node* get() const { return node_.get(); }
  ruk_list* queue(int index) const { return queues_.at(static_cast<size_t>(index)).get(); }

 private:
  Module& module_;
  Ref<ruk_graph> graph_;
  Ref<ruk_node> node_;
  std::vector<Ref<ruk_list>> queues_;
};

/// The source packets of a file, split into their arrival stamps and transport packets.
struct SourcePacket {
  uint32_t stamp;
  std::string packet;  // 188 bytes
  uint16_t pid() const { return static_cast<uint16_t>((packet[1] & 0x1F) << 8 | static_cast<uint8_t>(packet[2])); }
  bool unitStart() const { return (packet[1] & 0x40) != 0; }
  bool priority() const { return (packet[1] & 0x20) != 0; }
  int adaptationControl() const { return (static_cast<uint8_t>(packet[3]) >> 4) & 3; }
  int continuity() const { return packet[3] & 0x0F; }
  /// The payload behind the header and the adaptation field.
  std::string payload() const;
};
std::vector<SourcePacket> splitPackets(const std::string& file);

/// One queue entry of a mux(): its stream, its words and, unless null, its data.
struct Entry {
  int stream;
  std::string words;
  std::optional<std::string> data;
};

/// Muxes the entries, in order, into `target` through one node of the streams' content descriptions (stream i has
/// the words streams[i]), ending every stream after its last entry; the node works whenever a queue is full, so an
/// entry must not wait behind a full queue of another stream. Gives the log text of a failure, else "".
std::string mux(Module& module, const std::string& target, const std::vector<std::string>& streams,
                const std::vector<Entry>& entries);

/// Bytes from hex text: "47 10 01".
std::string bytes(std::string_view hex);
/// Hex text of bytes, as "47 10 01".
std::string hex(std::string_view bytes);

}  // namespace muxer_test
