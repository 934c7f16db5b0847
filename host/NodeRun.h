#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "job.h"
#include "ruk_host.h"

namespace ruk {

/// One node of a job, wired as a host wires it: made by the plug-in in the graph, its command port connected with
/// the node line, then each stream's command and data port in the order of the lines, each data connection with
/// a queue of its own. A target that is one of the streams' data or units files fails the wiring. step() keeps the
/// queues fed from the units files and runs the node's work function once.
class NodeRun {
 public:
  enum class State { Working, Finished, Failed };

  /// `folder` is where the job's files are. Wiring failures leave the run Failed with a message.
  NodeRun(ruk_context* ctx, ruk_plugin* plugin, ruk_graph* graph, const Job& job, std::filesystem::path folder);
  ~NodeRun();
  NodeRun(const NodeRun&) = delete;
  NodeRun& operator=(const NodeRun&) = delete;

  State step();
  State state() const { return state_; }
  /// Why the run failed: the host's log entries since the wiring began, or the runner's own message.
  const std::string& message() const { return message_; }
  uint64_t nodeId() const { return nodeId_; }

 private:
  struct Feed;

  void fail(std::string message);
  bool wire(const Job& job);
  bool connect(const std::string& portName, ruk_value* description, ruk_list* queue);
  /// Fills every queue up to its bound; false with a message when an input is broken.
  bool feed(bool& fedSomething);
  std::string logSince() const;

  ruk_context* ctx_;
  ruk_graph* graph_;
  ruk_plugin* plugin_;
  std::filesystem::path folder_;
  uint64_t nodeId_ = 0;
  ruk_node* node_ = nullptr;
  std::vector<std::unique_ptr<Feed>> feeds_;
  State state_ = State::Working;
  std::string message_;
  int firstLogEntry_ = 0;
  int idleCalls_ = 0;
};

/// Why the job must not run: the host, opening its "uri" for writing, or the module, writing a stream's
/// "muxer.metadatauri" (each a relative name from the current folder), would write over `input`, a file that the
/// job reads (`name` in the text). They are compared as files, not as names. "" when each is another file, or none
/// yet.
std::string overwritesInput(ruk_context* ctx, const Job& job, const std::filesystem::path& input,
                            const std::string& name);

/// Runs a whole job in a graph of its own: true when the file is finished, else false with the message.
bool runJob(ruk_context* ctx, ruk_plugin* plugin, const Job& job, const std::filesystem::path& folder,
            std::string& message);

}  // namespace ruk
