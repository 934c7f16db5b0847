#pragma once

// The stand-in host's objects. Each C handle of ruk.h is one of these structs; they count their references and the
// process counts them all, so that tests can see a reference that a plug-in forgot.

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "Ref.h"
#include "fraction.h"
#include "ruk_host.h"

namespace ruk {

/// Objects, and blocks from ruk_alloc, that are alive now.
extern std::atomic<int64_t> liveObjects;
extern std::atomic<int64_t> liveAllocations;

}  // namespace ruk

struct ruk_object {
  explicit ruk_object(ruk_context* context);
  ruk_object(const ruk_object&) = delete;
  ruk_object& operator=(const ruk_object&) = delete;
  virtual ~ruk_object();

  /// During destruction: far from 0, so that references taken and dropped by a destroy callback change nothing.
  static constexpr int32_t kBeingDestroyed = -1'000'000;

  std::atomic<int32_t> references = 1;
  ruk_context* context;
};

struct ruk_value : ruk_object {
  using ruk_object::ruk_object;
  /// The value as a table, or null: a cast that every queue entry takes, so it is no dynamic_cast.
  virtual ruk_table* asTable() { return nullptr; }
};

struct ruk_string : ruk_value {
  ruk_string(ruk_context* context, std::string text) : ruk_value(context), text(std::move(text)) {}
  std::string text;
};

struct ruk_fract : ruk_value {
  ruk_fract(ruk_context* context, ruk::Fraction value) : ruk_value(context), value(value) {}
  const ruk::Fraction value;
};

struct ruk_table : ruk_value {
  using ruk_value::ruk_value;
  ruk_table* asTable() override { return this; }
  /// Bytes of a data value; not cleared when made, as their writer fills them at once. The blocks of frames come
  /// and go at the rate of the film, so they are kept for the next ones rather than given back to the system.
  struct Data {
    explicit Data(size_t size);
    Data(Data&& other) noexcept;
    Data& operator=(Data&& other) noexcept;
    ~Data();
    unsigned char* bytes;
    size_t size;
    size_t capacity;
  };
  using Entry = std::variant<int64_t, std::string, Data, ruk::Ref<ruk_value>>;
  /// The value of a key, or null.
  Entry* find(std::string_view key);
  /// Puts the value under the key and gives its place.
  Entry& set(std::string_view key, Entry value);
  /// A queue entry has a handful of keys: a list looks them up faster than a tree and allocates less.
  std::vector<std::pair<std::string, Entry>> entries;
};

struct ruk_list : ruk_value {
  using ruk_value::ruk_value;
  std::deque<ruk::Ref<ruk_value>> entries;
  int64_t maxEntries = -1;
};

struct ruk_log : ruk_object {
  using ruk_object::ruk_object;
  struct Entry {
    int level;
    std::string source;
    std::string text;
  };
  std::vector<Entry> entries;
};

struct ruk_plugin : ruk_object {
  ruk_plugin(ruk_context* context, std::string name) : ruk_object(context), name(std::move(name)) {}
  std::string name;
  void* userData = nullptr;
  ruk_pluginDestroyFunc destroy = nullptr;
  ruk_pluginCreateNodeFunc createNode = nullptr;
};

struct ruk_context : ruk_object {
  ruk_context();
  ~ruk_context() override;
  ruk::Ref<ruk_log> log;
  std::vector<ruk::Ref<ruk_plugin>> plugins;
  std::atomic<int> lastError = 0;
  std::atomic<uint64_t> lastNodeId = 0;
};

struct ruk_connector : ruk_object {
  using ruk_object::ruk_object;
  ruk::Ref<ruk_value> description;
  ruk::Ref<ruk_list> queue;
};

struct ruk_port : ruk_object {
  ruk_port(ruk_context* context, ruk_node* node, std::string name)
      : ruk_object(context), node(node), name(std::move(name)) {}
  ruk_node* node;  // the node owns its ports
  std::string name;
  ruk::Ref<ruk_value> description;
  void* userData = nullptr;
  int minConnections = 0;
  int maxConnections = 0;  // 0: any number
  ruk_portOnConnectFunc onConnect = nullptr;
  std::vector<ruk::Ref<ruk_connector>> connections;
};

struct ruk_node : ruk_object {
  ruk_node(ruk_context* context, std::string type, uint64_t id) : ruk_object(context), type(std::move(type)), id(id) {}
  ~ruk_node() override;
  std::string type;
  uint64_t id;
  void* userData = nullptr;
  ruk_nodeDestroyFunc destroy = nullptr;
  ruk_nodeWorkFunc work = nullptr;
  int finishedForNow = 0;
  std::vector<ruk::Ref<ruk_port>> ports;
};

struct ruk_graph : ruk_object {
  using ruk_object::ruk_object;
  std::map<uint64_t, ruk::Ref<ruk_node>> nodes;
};

struct ruk_file : ruk_object {
  ruk_file(ruk_context* context, HANDLE handle);
  ~ruk_file() override;
  /// Puts the buffered bytes on disk; false when they could not all go.
  bool flush();
  /// Buffers the bytes; false when the buffer could not go to disk first.
  bool write(const unsigned char* data, size_t size);
  bool writeToDisk(const unsigned char* data, size_t size);

  static constexpr size_t kBufferSize = 1 << 20;
  HANDLE handle;
  std::unique_ptr<unsigned char[]> buffer;
  size_t buffered = 0;
  int64_t bytesOnDisk = 0;
  bool broken = false;
};
