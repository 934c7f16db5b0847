// The stand-in host: the calls of ruk.h and ruk_host.h over the objects of objects.h. No exception leaves a call: a
// call that runs out of memory fails as the header says (null, 0), and the plug-in callbacks it makes are the
// plug-in's to guard.

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

#include "objects.h"
#include "paths.h"

namespace ruk {

std::atomic<int64_t> liveObjects = 0;
std::atomic<int64_t> liveAllocations = 0;

namespace {

std::atomic<int64_t> writesBeforeFailure = -1;
std::atomic<int64_t> fileSizeLimit = -1;

/// Runs `call`; a failure to allocate makes it give `failed`.
template <class Result, class Call>
Result guarded(Result failed, Call&& call) noexcept {
  try {
    return call();
  } catch (const std::bad_alloc&) {
    return failed;
  } catch (const std::length_error&) {
    return failed;
  }
}

template <class T, class... Args>
T* make(Args&&... args) {
  return new T(std::forward<Args>(args)...);
}

ruk_fract* newFract(ruk_context* ctx, const std::optional<Fraction>& value) {
  if (!value) return nullptr;
  return guarded<ruk_fract*>(nullptr, [&] { return make<ruk_fract>(ctx, *value); });
}

template <class T>
T* shared(T* object) {
  if (object) ruk_addRef(object);
  return object;
}

/// The entry of a key, or null.
const ruk_table::Entry* find(ruk_table* table, const char* key) {
  if (!table || !key) return nullptr;
  return table->find(key);
}

/// The counted value of a key when it is a T, else the default.
template <class T>
T* getCounted(ruk_table* table, const char* key, T* defaultValue) {
  if (const auto* entry = find(table, key)) {
    if (const auto* value = std::get_if<Ref<ruk_value>>(entry)) {
      if (auto* object = dynamic_cast<T*>(value->get())) return shared(object);
    }
  }
  return shared(defaultValue);
}

int set(ruk_table* table, const char* key, ruk_table::Entry entry) {
  if (!table || !key) return 0;
  return guarded(0, [&] {
    table->set(key, std::move(entry));
    return 1;
  });
}

/// Blocks of data values that wait for their next use, at most a few, each of which serves sizes down to half its own.
class DataBlocks {
 public:
  unsigned char* take(size_t size, size_t& capacity) {
    {
      const std::lock_guard lock(mutex_);
      for (auto block = free_.begin(); block != free_.end(); ++block) {
        if (block->capacity >= size && block->capacity / 2 <= size) {
          capacity = block->capacity;
          unsigned char* bytes = block->bytes;
          free_.erase(block);
          return bytes;
        }
      }
    }
    capacity = size ? size : 1;
    return new unsigned char[capacity];
  }
  void give(unsigned char* bytes, size_t capacity) {
    if (capacity >= kSmallest) {
      const std::lock_guard lock(mutex_);
      if (free_.size() < kMostKept) {
        free_.push_back({bytes, capacity});
        return;
      }
    }
    delete[] bytes;
  }
  ~DataBlocks() {
    for (const auto& block : free_) delete[] block.bytes;
  }

 private:
  static constexpr size_t kSmallest = 64 * 1024;  // smaller blocks come cheaply from the heap
  static constexpr size_t kMostKept = 16;
  struct Block {
    unsigned char* bytes;
    size_t capacity;
  };
  std::mutex mutex_;
  std::vector<Block> free_;
};

DataBlocks dataBlocks;

}  // namespace
}  // namespace ruk

using ruk::Ref;

ruk_table::Entry* ruk_table::find(std::string_view key) {
  for (auto& [name, value] : entries) {
    if (name == key) return &value;
  }
  return nullptr;
}

ruk_table::Entry& ruk_table::set(std::string_view key, Entry value) {
  if (Entry* existing = find(key)) return *existing = std::move(value);
  if (entries.empty()) entries.reserve(8);
  return entries.emplace_back(std::string(key), std::move(value)).second;
}

ruk_table::Data::Data(size_t size) : bytes(nullptr), size(size), capacity(0) {
  bytes = ruk::dataBlocks.take(size, capacity);
}
ruk_table::Data::Data(Data&& other) noexcept
    : bytes(std::exchange(other.bytes, nullptr)), size(other.size), capacity(other.capacity) {}
ruk_table::Data& ruk_table::Data::operator=(Data&& other) noexcept {
  std::swap(bytes, other.bytes);
  std::swap(size, other.size);
  std::swap(capacity, other.capacity);
  return *this;
}
ruk_table::Data::~Data() {
  if (bytes) ruk::dataBlocks.give(bytes, capacity);
}

ruk_object::ruk_object(ruk_context* context) : context(context) { ++ruk::liveObjects; }
ruk_object::~ruk_object() { --ruk::liveObjects; }

ruk_context::ruk_context() : ruk_object(this) { log = Ref<ruk_log>::adopt(new ruk_log(this)); }
ruk_context::~ruk_context() {
  plugins.clear();
  log = {};
}

ruk_node::~ruk_node() {
  if (destroy) destroy(this);
}

ruk_file::ruk_file(ruk_context* context, HANDLE handle) : ruk_object(context), handle(handle) {
  buffer.reset(new unsigned char[kBufferSize]);
}

ruk_file::~ruk_file() {
  flush();
  ::CloseHandle(handle);
}

bool ruk_file::flush() {
  const bool complete = writeToDisk(buffer.get(), buffered);
  buffered = 0;
  return complete;
}

bool ruk_file::writeToDisk(const unsigned char* data, size_t size) {
  if (broken) return false;
  const int64_t limit = ruk::fileSizeLimit;
  bool complete = true;
  if (limit >= 0 && bytesOnDisk + static_cast<int64_t>(size) > limit) {
    size = static_cast<size_t>(std::max<int64_t>(0, limit - bytesOnDisk));
    complete = false;
  }
  while (size > 0) {
    const DWORD piece = static_cast<DWORD>(std::min<size_t>(size, 1 << 30));
    DWORD written = 0;
    if (!::WriteFile(handle, data, piece, &written, nullptr) || written == 0) {
      complete = false;
      break;
    }
    data += written;
    size -= written;
    bytesOnDisk += written;
  }
  broken = !complete;
  return complete;
}

bool ruk_file::write(const unsigned char* data, size_t size) {
  if (broken) return false;
  if (size == 0) return true;
  if (buffered + size > kBufferSize && !flush()) return false;
  if (size >= kBufferSize) return writeToDisk(data, size);
  std::memcpy(buffer.get() + buffered, data, size);
  buffered += size;
  return true;
}

extern "C" {

// Objects and memory

void RUK_CALL ruk_addRef(void* object) {
  if (object) ++static_cast<ruk_object*>(object)->references;
}

void RUK_CALL ruk_release(void* object) {
  if (!object) return;
  auto* self = static_cast<ruk_object*>(object);
  if (--self->references == 0) {
    self->references = ruk_object::kBeingDestroyed;
    delete self;
  }
}

ruk_context* RUK_CALL ruk_objectGetContext(void* object) {
  return object ? static_cast<ruk_object*>(object)->context : nullptr;
}

void* RUK_CALL ruk_zalloc(ruk_context* ctx, size_t size) {
  void* memory = ruk_alloc(ctx, size);
  if (memory) std::memset(memory, 0, size);
  return memory;
}

void* RUK_CALL ruk_alloc(ruk_context*, size_t size) {
  void* memory = std::malloc(size ? size : 1);
  if (memory) ++ruk::liveAllocations;
  return memory;
}

void RUK_CALL ruk_free(ruk_context*, void* memory) {
  if (!memory) return;
  --ruk::liveAllocations;
  std::free(memory);
}

// Plug-ins

ruk_plugin* RUK_CALL ruk_newPlugin(ruk_context* ctx, const char* name) {
  if (!ctx || !name) return nullptr;
  return ruk::guarded<ruk_plugin*>(nullptr, [&] {
    auto plugin = Ref<ruk_plugin>::adopt(new ruk_plugin(ctx, name));
    ctx->plugins.push_back(plugin);
    return plugin.detach();
  });
}

void RUK_CALL ruk_pluginSetUserData(ruk_plugin* plugin, void* data) { plugin->userData = data; }
void* RUK_CALL ruk_pluginGetUserData(ruk_plugin* plugin) { return plugin->userData; }
void RUK_CALL ruk_pluginSetDestroyFunc(ruk_plugin* plugin, ruk_pluginDestroyFunc func) { plugin->destroy = func; }
void RUK_CALL ruk_pluginSetDirectCreateNodeFunc(ruk_plugin* plugin, ruk_pluginCreateNodeFunc func) {
  plugin->createNode = func;
}

// Nodes

ruk_node* RUK_CALL ruk_graphAddNewNode(ruk_graph* graph, const char* type) {
  if (!graph || !type) return nullptr;
  return ruk::guarded<ruk_node*>(nullptr, [&] {
    auto node = Ref<ruk_node>::adopt(new ruk_node(graph->context, type, ++graph->context->lastNodeId));
    graph->nodes.emplace(node->id, node);
    return node.detach();
  });
}

void RUK_CALL ruk_nodeSetUserData(ruk_node* node, void* data) { node->userData = data; }
void* RUK_CALL ruk_nodeGetUserData(ruk_node* node) { return node->userData; }
void RUK_CALL ruk_nodeSetDestroyFunc(ruk_node* node, ruk_nodeDestroyFunc func) { node->destroy = func; }
void RUK_CALL ruk_nodeSetWorkFunc(ruk_node* node, ruk_nodeWorkFunc func) { node->work = func; }
uint64_t RUK_CALL ruk_nodeGetID(ruk_node* node) { return node->id; }
void RUK_CALL ruk_nodeSetFinishedForNow(ruk_node* node, int finished) { node->finishedForNow = finished; }

ruk_port* RUK_CALL ruk_nodeAddNewPort(ruk_node* node, int direction, const char* name) {
  if (!node || !name || direction != 0) return nullptr;
  return ruk::guarded<ruk_port*>(nullptr, [&] {
    auto port = Ref<ruk_port>::adopt(new ruk_port(node->context, node, name));
    node->ports.push_back(port);
    return port.detach();
  });
}

// Ports

void RUK_CALL ruk_portSetDescription(ruk_port* port, ruk_value* description) {
  port->description = Ref<ruk_value>::share(description);
}
void RUK_CALL ruk_portSetUserData(ruk_port* port, void* data) { port->userData = data; }
void* RUK_CALL ruk_portGetUserData(ruk_port* port) { return port->userData; }
void RUK_CALL ruk_portSetMinConnections(ruk_port* port, int count) { port->minConnections = count; }
void RUK_CALL ruk_portSetMaxConnections(ruk_port* port, int count) { port->maxConnections = count; }
void RUK_CALL ruk_portSetOnConnectFunc(ruk_port* port, ruk_portOnConnectFunc func) { port->onConnect = func; }
ruk_node* RUK_CALL ruk_portGetNode(ruk_port* port) { return ruk::shared(port->node); }
ruk_value* RUK_CALL ruk_portConnectorGetDescription(ruk_connector* connector) {
  return ruk::shared(connector->description.get());
}
ruk_list* RUK_CALL ruk_portConnectorGetQueue(ruk_connector* connector) { return ruk::shared(connector->queue.get()); }

// Values

ruk_value* RUK_CALL ruk_asValue(ruk_table* table) { return table; }
ruk_table* RUK_CALL ruk_asTable(ruk_value* value) { return value ? value->asTable() : nullptr; }

ruk_table* RUK_CALL ruk_newTable(ruk_context* ctx) {
  return ruk::guarded<ruk_table*>(nullptr, [&] { return new ruk_table(ctx); });
}

int RUK_CALL ruk_tableSetString(ruk_table* table, const char* key, const char* text) {
  if (!text) return 0;
  return ruk::guarded(0, [&] { return ruk::set(table, key, std::string(text)); });
}

const char* RUK_CALL ruk_tableGetString(ruk_table* table, const char* key, const char* defaultText) {
  if (const auto* entry = ruk::find(table, key)) {
    if (const auto* text = std::get_if<std::string>(entry)) return text->c_str();
  }
  return defaultText;
}

int64_t RUK_CALL ruk_tableGetInt(ruk_table* table, const char* key, int64_t defaultValue) {
  if (const auto* entry = ruk::find(table, key)) {
    if (const auto* value = std::get_if<int64_t>(entry)) return *value;
  }
  return defaultValue;
}

ruk_fract* RUK_CALL ruk_tableGetFract(ruk_table* table, const char* key, ruk_fract* defaultValue) {
  return ruk::getCounted(table, key, defaultValue);
}

ruk_table* RUK_CALL ruk_tableGetTable(ruk_table* table, const char* key, ruk_table* defaultValue) {
  return ruk::getCounted(table, key, defaultValue);
}

int RUK_CALL ruk_tableGetData(ruk_table* table, const char* key, const void** data, int64_t* size, void*, void*) {
  if (const auto* entry = ruk::find(table, key)) {
    if (const auto* bytes = std::get_if<ruk_table::Data>(entry)) {
      if (data) *data = bytes->bytes;
      if (size) *size = static_cast<int64_t>(bytes->size);
      return 1;
    }
  }
  return 0;
}

ruk_list* RUK_CALL ruk_newList(ruk_context* ctx) {
  return ruk::guarded<ruk_list*>(nullptr, [&] { return new ruk_list(ctx); });
}

int RUK_CALL ruk_listAdd(ruk_list* list, ruk_value* value) {
  if (!list || !value) return 0;
  if (list->maxEntries >= 0 && static_cast<int64_t>(list->entries.size()) >= list->maxEntries) return 0;
  return ruk::guarded(0, [&] {
    list->entries.push_back(Ref<ruk_value>::share(value));
    return 1;
  });
}

int64_t RUK_CALL ruk_listGetEntryCount(ruk_list* list) { return static_cast<int64_t>(list->entries.size()); }
ruk_listPosition RUK_CALL ruk_listBegin(ruk_list*) { return 0; }

ruk_value* RUK_CALL ruk_listGet(ruk_list* list, ruk_listPosition position) {
  if (position < 0 || position >= static_cast<int64_t>(list->entries.size())) return nullptr;
  return ruk::shared(list->entries[static_cast<size_t>(position)].get());
}

ruk_value* RUK_CALL ruk_listRemoveFirst(ruk_list* list) {
  if (list->entries.empty()) return nullptr;
  ruk_value* head = list->entries.front().detach();
  list->entries.pop_front();
  return head;
}

void RUK_CALL ruk_listSetMaxEntryCount(ruk_list* list, int64_t count) { list->maxEntries = count; }

ruk_string* RUK_CALL ruk_newString(ruk_context* ctx, const char* text) {
  if (!text) return nullptr;
  return ruk::guarded<ruk_string*>(nullptr, [&] { return new ruk_string(ctx, text); });
}

const char* RUK_CALL ruk_stringGetValue(ruk_string* string) { return string->text.c_str(); }

// Fractions

ruk_fract* RUK_CALL ruk_newFract(ruk_context* ctx, int64_t integral, int64_t numerator, int64_t denominator) {
  return ruk::newFract(ctx, ruk::makeFraction(integral, numerator, denominator));
}
ruk_fract* RUK_CALL ruk_fractAdd(ruk_fract* a, ruk_fract* b) {
  return a && b ? ruk::newFract(a->context, ruk::add(a->value, b->value)) : nullptr;
}
ruk_fract* RUK_CALL ruk_fractSub(ruk_fract* a, ruk_fract* b) {
  return a && b ? ruk::newFract(a->context, ruk::subtract(a->value, b->value)) : nullptr;
}
ruk_fract* RUK_CALL ruk_fractMul(ruk_fract* a, ruk_fract* b) {
  return a && b ? ruk::newFract(a->context, ruk::multiply(a->value, b->value)) : nullptr;
}
ruk_fract* RUK_CALL ruk_fractInvert(ruk_fract* a) {
  return a ? ruk::newFract(a->context, ruk::invert(a->value)) : nullptr;
}
int64_t RUK_CALL ruk_fractGetIntegralPart(ruk_fract* a) { return a->value.integral; }
int64_t RUK_CALL ruk_fractGetNumerator(ruk_fract* a) { return a->value.numerator; }
int64_t RUK_CALL ruk_fractGetDenominator(ruk_fract* a) { return a->value.denominator; }

// Files

ruk_file* RUK_CALL ruk_openBufferedFile(ruk_context* ctx, const char* target, int mode) {
  if (!ctx || !target || mode != 1) return nullptr;
  return ruk::guarded<ruk_file*>(nullptr, [&]() -> ruk_file* {
    const auto path = ruk::uriToPath(target);
    if (!path) return nullptr;
    const std::wstring wide = ruk::widen(*path);
    if (wide.empty()) return nullptr;
    // A new file is made as new: under Wine, create-always empties even the file that it has just made, and a
    // Linux file system that sees a file emptied writes all of it back when it is closed (its guard for files
    // replaced in place), which costs a quarter of a second per gigabyte at the close. Only an existing file is
    // emptied.
    const auto create = [&](DWORD disposition) {
      return ::CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    };
    HANDLE handle = create(CREATE_NEW);
    if (handle == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_FILE_EXISTS) handle = create(CREATE_ALWAYS);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    return new ruk_file(ctx, handle);
  });
}

int RUK_CALL ruk_fileWrite(ruk_file* file, const void* data, int64_t size) {
  if (!file || size < 0 || (size > 0 && !data)) return 0;
  for (int64_t budget = ruk::writesBeforeFailure; budget >= 0; budget = ruk::writesBeforeFailure) {
    if (budget == 0) return 0;
    if (ruk::writesBeforeFailure.compare_exchange_weak(budget, budget - 1)) break;
  }
  return ruk::guarded(
      0, [&] { return file->write(static_cast<const unsigned char*>(data), static_cast<size_t>(size)) ? 1 : 0; });
}

ruk_string* RUK_CALL ruk_uriToFilePath(ruk_context* ctx, const char* uri) {
  if (!uri) return nullptr;
  return ruk::guarded<ruk_string*>(nullptr, [&]() -> ruk_string* {
    const auto path = ruk::uriToPath(uri);
    return path ? new ruk_string(ctx, *path) : nullptr;
  });
}

wchar_t* RUK_CALL ruk_utf8ToUTF16(ruk_context* ctx, const char* text) {
  if (!text) return nullptr;
  const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, nullptr, 0);
  if (length <= 0) return nullptr;
  auto* wide = static_cast<wchar_t*>(ruk_alloc(ctx, sizeof(wchar_t) * static_cast<size_t>(length)));
  if (wide && ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, wide, length) != length) {
    ruk_free(ctx, wide);
    return nullptr;
  }
  return wide;
}

// Log and errors

ruk_log* RUK_CALL ruk_getLog(ruk_context* ctx) { return ctx ? ruk::shared(ctx->log.get()) : nullptr; }

void RUK_CALL ruk_logAddEntry(ruk_log* log, int level, const char* source, const char* text) {
  if (!log) return;
  ruk::guarded(0, [&] {
    log->entries.push_back({level, source ? source : "", text ? text : ""});
    return 1;
  });
}

void RUK_CALL ruk_setLastError(ruk_context* ctx, int code) {
  if (ctx) ctx->lastError = code;
}

// The host's own side

ruk_context* RUK_CALL ruk_newContext(void) {
  return ruk::guarded<ruk_context*>(nullptr, [] { return new ruk_context(); });
}

ruk_plugin* RUK_CALL ruk_contextFindPlugin(ruk_context* ctx, const char* name) {
  for (const auto& plugin : ctx->plugins) {
    if (plugin->name == name) return ruk::shared(plugin.get());
  }
  return nullptr;
}

void RUK_CALL ruk_contextDropPlugins(ruk_context* ctx) {
  for (auto plugin = ctx->plugins.rbegin(); plugin != ctx->plugins.rend(); ++plugin) {
    if ((*plugin)->destroy) (*plugin)->destroy(plugin->get());
  }
  ctx->plugins.clear();
}

int RUK_CALL ruk_getLastError(ruk_context* ctx) { return ctx->lastError; }

ruk_graph* RUK_CALL ruk_newGraph(ruk_context* ctx) {
  return ruk::guarded<ruk_graph*>(nullptr, [&] { return new ruk_graph(ctx); });
}

uint64_t RUK_CALL ruk_pluginCreateNode(ruk_plugin* plugin, ruk_graph* graph) {
  return plugin && graph && plugin->createNode ? plugin->createNode(plugin, graph) : 0;
}

ruk_node* RUK_CALL ruk_graphGetNode(ruk_graph* graph, uint64_t id) {
  const auto found = graph->nodes.find(id);
  return found == graph->nodes.end() ? nullptr : ruk::shared(found->second.get());
}

void RUK_CALL ruk_graphRemoveNode(ruk_graph* graph, uint64_t id) {
  const auto found = graph->nodes.find(id);
  if (found == graph->nodes.end()) return;
  Ref<ruk_node> node = std::move(found->second);
  graph->nodes.erase(found);
}

int RUK_CALL ruk_nodeWork(ruk_node* node) { return node->work ? node->work(node) : -1; }
int RUK_CALL ruk_nodeIsFinishedForNow(ruk_node* node) { return node->finishedForNow; }
int RUK_CALL ruk_nodeGetPortCount(ruk_node* node) { return static_cast<int>(node->ports.size()); }

ruk_port* RUK_CALL ruk_nodeGetPort(ruk_node* node, int index) {
  if (index < 0 || index >= static_cast<int>(node->ports.size())) return nullptr;
  return ruk::shared(node->ports[static_cast<size_t>(index)].get());
}

ruk_port* RUK_CALL ruk_nodeFindPort(ruk_node* node, const char* name) {
  for (const auto& port : node->ports) {
    if (port->name == name) return ruk::shared(port.get());
  }
  return nullptr;
}

const char* RUK_CALL ruk_portGetName(ruk_port* port) { return port->name.c_str(); }
ruk_value* RUK_CALL ruk_portGetDescription(ruk_port* port) { return ruk::shared(port->description.get()); }
int RUK_CALL ruk_portGetMinConnections(ruk_port* port) { return port->minConnections; }
int RUK_CALL ruk_portGetConnectionCount(ruk_port* port) { return static_cast<int>(port->connections.size()); }

int RUK_CALL ruk_portConnect(ruk_port* port, ruk_value* description, ruk_list* queue) {
  if (!port->onConnect) return 0;
  if (port->maxConnections > 0 && static_cast<int>(port->connections.size()) >= port->maxConnections) return 0;
  Ref<ruk_connector> connector;
  if (!ruk::guarded(0, [&] {
        connector = Ref<ruk_connector>::adopt(new ruk_connector(port->context));
        port->connections.reserve(port->connections.size() + 1);
        return 1;
      })) {
    return 0;
  }
  connector->description = Ref<ruk_value>::share(description);
  connector->queue = Ref<ruk_list>::share(queue);
  if (!port->onConnect(port, connector.get())) return 0;
  port->connections.push_back(std::move(connector));
  return 1;
}

int RUK_CALL ruk_tableSetInt(ruk_table* table, const char* key, int64_t value) { return ruk::set(table, key, value); }

int RUK_CALL ruk_tableSetFract(ruk_table* table, const char* key, ruk_fract* value) {
  return value ? ruk::set(table, key, Ref<ruk_value>::share(value)) : 0;
}

int RUK_CALL ruk_tableSetTable(ruk_table* table, const char* key, ruk_table* value) {
  return value ? ruk::set(table, key, Ref<ruk_value>::share(value)) : 0;
}

int RUK_CALL ruk_tableSetData(ruk_table* table, const char* key, const void* data, int64_t size) {
  if (size < 0 || (size > 0 && !data)) return 0;
  return ruk::guarded(0, [&] {
    const auto* bytes = static_cast<const unsigned char*>(data);
    ruk_table::Data copy(static_cast<size_t>(size));
    if (size > 0) std::memcpy(copy.bytes, bytes, static_cast<size_t>(size));
    return ruk::set(table, key, std::move(copy));
  });
}

void* RUK_CALL ruk_tableNewData(ruk_table* table, const char* key, int64_t size) {
  if (!table || !key || size < 0) return nullptr;
  return ruk::guarded<void*>(nullptr, [&]() -> void* {
    auto& entry = table->set(key, ruk_table::Data(static_cast<size_t>(size)));
    return std::get<ruk_table::Data>(entry).bytes;
  });
}

int64_t RUK_CALL ruk_listGetMaxEntryCount(ruk_list* list) { return list->maxEntries; }

int RUK_CALL ruk_logGetEntryCount(ruk_log* log) { return static_cast<int>(log->entries.size()); }

int RUK_CALL ruk_logGetEntry(ruk_log* log, int index, int* level, const char** source, const char** text) {
  if (index < 0 || index >= static_cast<int>(log->entries.size())) return 0;
  const auto& entry = log->entries[static_cast<size_t>(index)];
  if (level) *level = entry.level;
  if (source) *source = entry.source.c_str();
  if (text) *text = entry.text.c_str();
  return 1;
}

int64_t RUK_CALL ruk_standinLiveObjects(void) { return ruk::liveObjects; }
int64_t RUK_CALL ruk_standinLiveAllocations(void) { return ruk::liveAllocations; }
void RUK_CALL ruk_standinFailWritesAfter(int64_t goodCalls) { ruk::writesBeforeFailure = goodCalls; }
void RUK_CALL ruk_standinLimitFileSize(int64_t bytes) { ruk::fileSizeLimit = bytes; }

}  // extern "C"
