// The module's entry point, the plug-in "v2udoza", and the making and destroying of its nodes.

#include <exception>
#include <new>

#include "guard.h"
#include "v2udoza.h"
#include "zorp/CMemoryBlock.h"

using v2udoza::HostRef;

namespace {

// Registers the plug-in with the host, creates and destroys its nodes, and holds small helpers
// that the other stages share. The module's entry point creates the plug-in and its list of port
// classes, and each node's command port is then described with that list. Plug-in and node data
// follow one pattern: zeroed host memory, a constructor run in place, and a destroy callback that
// undoes both. That callback is set before the steps that can still fail, so an early return needs
// no cleanup of its own. A new node has just its command port; the stream ports follow when that
// port is connected.
constexpr int32_t kPesBufferSize = 2 * 1024 * 1024;
constexpr int32_t kSmallBufferSize = 200;
constexpr int32_t kScratchBufferSize = 512;

zorp::P<zorp::IMemoryBlock> v2udoza_newMemoryBlock(int32_t size) { return zorp::makeObject<zorp::CMemoryBlock>(size); }

/// Appends a table "portclass" = "staticcommand", "format" = format to the list.
bool addPortClass(ruk_context* ctx, ruk_list* list, const char* format) {
  const HostRef<ruk_table> table(ruk_newTable(ctx));
  return table && ruk_tableSetString(table.get(), "portclass", "staticcommand") &&
         ruk_tableSetString(table.get(), "format", format) && ruk_listAdd(list, ruk_asValue(table.get()));
}

}  // namespace

// Without a log object the text is dropped silently, so callers need not check for one.
void v2udoza_log(ruk_context* ctx, const char* text) {
  const HostRef<ruk_log> log(ruk_getLog(ctx));
  if (log) ruk_logAddEntry(log.get(), v2udoza::kLogLevelError, v2udoza::kLogSource, text);
}

// For failures that the host must be able to query: besides the log entry it sets the context's
// error code, which v2udoza_log leaves alone.
void v2udoza_fail(ruk_context* ctx, const char* text, int code) {
  v2udoza_log(ctx, text);
  ruk_setLastError(ctx, code);
}

// Host fractions are mixed numbers, a whole part plus numerator over denominator: (0, 1, 3) gives
// 0.333 and (600, 0, 1) gives 600. The denominator must not be 0.
double v2udoza_seconds(ruk_fract* fraction) {
  return static_cast<double>(ruk_fractGetIntegralPart(fraction)) +
         static_cast<double>(ruk_fractGetNumerator(fraction)) / static_cast<double>(ruk_fractGetDenominator(fraction));
}

// False while the media type is unset, so v2udoza_assignPids would give such a stream an audio
// PID.
bool v2udoza_Stream::isVideo() const {
  return mediaType && std::string_view(ruk_stringGetValue(mediaType.get())) == "video";
}

const char* v2udoza_Stream::formatText() const { return format ? ruk_stringGetValue(format.get()) : ""; }

// Null while no video stream has connected (index -1) or when the index lies outside the vector.
// The pointer goes stale when the streams vector grows, so fetch it again rather than keep it.
v2udoza_Stream* v2udoza_NodeData::pcrStream() {
  return nPCRStreamIndex >= 0 && nPCRStreamIndex < static_cast<int32_t>(streams.size()) ? &streams[nPCRStreamIndex]
                                                                                        : nullptr;
}

// Null without a PCR stream or before that stream has its metadata; callers have to test for it.
ffmpeg05_meta::CFfmpeg05MetadataBase* v2udoza_NodeData::metadata() {
  v2udoza_Stream* stream = pcrStream();
  return stream ? stream->metadata.get() : nullptr;
}

// Gives 0 when neither the stream nor the recording names a count.
int32_t v2udoza_NodeData::pcmChannels(const v2udoza_Stream& stream) {
  if (stream.channels != 0) return stream.channels;
  ffmpeg05_meta::CFfmpeg05MetadataBase* recording = metadata();
  return recording ? recording->getChannels() : 0;
}

// C linkage keeps the exported name free of C++ decoration, so the host can look it up as written.
extern "C" __declspec(dllexport) int RUK_CALL ruk_pluginModuleInit(ruk_context* ctx) {
  return v2udoza::guarded(ctx, [&] { return v2udoza_initPlugin(ctx); });
}

int v2udoza_initPlugin(ruk_context* ctx) {
  HostRef<ruk_plugin> plugin(ruk_newPlugin(ctx, "v2udoza"));
  if (!plugin) return 0;
  auto* data = static_cast<v2udoza_PluginData*>(ruk_zalloc(ctx, sizeof(v2udoza_PluginData)));
  if (!data) return 0;
  // The members own references, so zeroed memory is not enough: the constructor has to run here,
  // and the destroy callback calls the destructor itself before it frees the memory.
  new (data) v2udoza_PluginData();
  // From here on the host owns the data and gives it back through the destroy callback, whatever follows.
  ruk_pluginSetUserData(plugin.get(), data);
  ruk_pluginSetDestroyFunc(plugin.get(), v2udoza_destroyPlugin);
  data->portClasses.reset(ruk_newList(ctx));
  if (!data->portClasses || !addPortClass(ctx, data->portClasses.get(), "mux.m2ts.mpeg2.lpcm") ||
      !addPortClass(ctx, data->portClasses.get(), "mux.m2ts.h264.lpcm")) {
    return 0;
  }
  // Set last, so that nodes cannot be made from a plug-in whose list of port classes is
  // incomplete.
  ruk_pluginSetDirectCreateNodeFunc(plugin.get(), v2udoza_createNode);
  return 1;
}

void RUK_CALL v2udoza_destroyPlugin(ruk_plugin* plugin) {
  auto* data = static_cast<v2udoza_PluginData*>(ruk_pluginGetUserData(plugin));
  if (!data) return;
  data->~v2udoza_PluginData();
  ruk_free(ruk_objectGetContext(plugin), data);
  // Clearing the pointer makes a second call return at the null check above instead of freeing the
  // data twice.
  ruk_pluginSetUserData(plugin, nullptr);
}

// Gives the new node's ID, or 0 on failure.
uint64_t RUK_CALL v2udoza_createNode(ruk_plugin* plugin, ruk_graph* graph) {
  ruk_context* ctx = ruk_objectGetContext(plugin);
  return v2udoza::guarded<uint64_t>(ctx, [&]() -> uint64_t {
    auto* pluginData = static_cast<v2udoza_PluginData*>(ruk_pluginGetUserData(plugin));
    HostRef<ruk_node> node(ruk_graphAddNewNode(graph, "v2udoza"));
    if (!node || !pluginData) return 0;
    auto* data = static_cast<v2udoza_NodeData*>(ruk_zalloc(ctx, sizeof(v2udoza_NodeData)));
    if (!data) return 0;
    new (data) v2udoza_NodeData();
    // The node gives the data back through its destroy callback, whatever follows.
    ruk_nodeSetUserData(node.get(), data);
    ruk_nodeSetDestroyFunc(node.get(), v2udoza_destroyNode);

    // The five blocks for finished tables, PMT body and descriptors stay small because a table has
    // to fit in one packet; the PES block has to hold whole access units.
    data->pesBuffer = v2udoza_newMemoryBlock(kPesBufferSize);
    for (auto* buffer : {&data->pmtBodyBuffer, &data->sitBuffer, &data->pmtBuffer, &data->patBuffer}) {
      *buffer = v2udoza_newMemoryBlock(kSmallBufferSize);
    }
    for (auto* buffer : {&data->descriptorBuffer, &data->pesTailBuffer}) {
      *buffer = v2udoza_newMemoryBlock(kScratchBufferSize);
    }
    // The arguments are whole part, numerator and denominator, so the four values are -100 s, 600
    // s, 0 s and 1/3 s.
    data->previousPcrClock.reset(ruk_newFract(ctx, -100, 0, 1));
    data->pcrClock.reset(ruk_newFract(ctx, 600, 0, 1));
    data->lastPsiTime.reset(ruk_newFract(ctx, 0, 0, 1));
    data->psiInterval.reset(ruk_newFract(ctx, 0, 1, 3));
    // Checked before the work function is set, so the work loop never meets a node that lacks one
    // of its clocks.
    if (!data->previousPcrClock || !data->pcrClock || !data->lastPsiTime || !data->psiInterval) return 0;
    ruk_nodeSetWorkFunc(node.get(), v2udoza_work);

    // Exactly one command connection is required; v2udoza_onCommandConnect adds the stream ports
    // once it knows how many there are.
    const HostRef<ruk_port> port(ruk_nodeAddNewPort(node.get(), 0, "v2udoza.commandin"));
    if (!port) return 0;
    ruk_portSetDescription(port.get(), reinterpret_cast<ruk_value*>(pluginData->portClasses.get()));
    ruk_portSetMinConnections(port.get(), 1);
    ruk_portSetMaxConnections(port.get(), 1);
    ruk_portSetOnConnectFunc(port.get(), v2udoza_onCommandConnect);
    return ruk_nodeGetID(node.get());
  });
}

void RUK_CALL v2udoza_destroyNode(ruk_node* node) {
  auto* data = static_cast<v2udoza_NodeData*>(ruk_nodeGetUserData(node));
  if (!data) return;
  // Members go in reverse order: the output file, if still open, closes with them.
  data->~v2udoza_NodeData();
  // The data was constructed in host memory, so it goes back through ruk_free after the explicit
  // destructor call; delete would not match the allocation.
  ruk_free(ruk_objectGetContext(node), data);
  ruk_nodeSetUserData(node, nullptr);
}
