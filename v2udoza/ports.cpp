// The node's ports: the command connection names the target and the number of streams, each stream's command
// connection describes the stream, and each data connection brings the queue that feeds it.

#include <cstdio>
#include <cstring>
#include <string_view>

#include "guard.h"
#include "metadata/CFfmpeg05Metadata.h"
#include "v2udoza.h"

using v2udoza::HostRef;

namespace {

// Builds the node's inputs in three steps, where accepting one connection creates the port for the
// next. The command connection stores the target and adds one command port per announced stream. A
// stream's command connection checks and keeps its content description, then adds that stream's
// data port, and the data connection brings the queue. The stream index travels as the port's user
// data and selects the entry in the node's streams vector. A callback gives 1 to accept and 0 to
// refuse, and both stream callbacks refuse once the node has started.
struct Connection {
  ruk_context* ctx;
  HostRef<ruk_node> node;
  v2udoza_NodeData* data;
};

// The returned node reference must live as long as data is used: data is a plain pointer to memory
// that belongs to the node.
Connection open(ruk_port* port) {
  HostRef<ruk_node> node(ruk_portGetNode(port));
  auto* data = static_cast<v2udoza_NodeData*>(ruk_nodeGetUserData(node.get()));
  return {ruk_objectGetContext(port), std::move(node), data};
}

// Gives the 0 that the connect callbacks return for a refusal, so a failed check can log and leave
// in one statement.
int refuse(ruk_context* ctx, const char* text) {
  v2udoza_log(ctx, text);
  return 0;
}

/// Adds the input port "v2udoza.muxer.stream.<index>.<kind>" with one connection.
bool addStreamPort(ruk_node* node, int32_t index, const char* kind, ruk_value* description,
                   ruk_portOnConnectFunc onConnect) {
  char name[255];
  std::snprintf(name, sizeof name, "v2udoza.muxer.stream.%d.%s", static_cast<int>(index), kind);
  const HostRef<ruk_port> port(ruk_nodeAddNewPort(node, 0, name));
  if (!port) return false;
  ruk_portSetDescription(port.get(), description);
  // The index is stored in the pointer value itself, so nothing is allocated or freed for it;
  // streamIndex() reverses the cast.
  ruk_portSetUserData(port.get(), reinterpret_cast<void*>(static_cast<intptr_t>(index)));
  ruk_portSetOnConnectFunc(port.get(), onConnect);
  ruk_portSetMinConnections(port.get(), 1);
  ruk_portSetMaxConnections(port.get(), 1);
  return true;
}

int32_t streamIndex(ruk_port* port) {
  return static_cast<int32_t>(reinterpret_cast<intptr_t>(ruk_portGetUserData(port)));
}

// Streams may connect in any order: if index 2 comes first, entries 0 and 1 are made with default
// values and filled later. Growing can move the entries, so take references into the vector after
// this call, not before.
void growTo(v2udoza_NodeData* data, int32_t index) {
  if (static_cast<int32_t>(data->streams.size()) <= index) data->streams.resize(static_cast<size_t>(index) + 1);
}

// The null check has to come first, because comparing a string_view with a null pointer is
// undefined. A missing table entry thus counts as unequal.
bool equals(const char* text, std::string_view expected) { return text && expected == text; }

/// Once the node has opened its target, its streams are fixed: a stream that came later would have no queue, or
/// would swap the one that the file is being written from.
constexpr const char* kTooLate = "a stream cannot be connected once the node has opened its target";

}  // namespace

int RUK_CALL v2udoza_onCommandConnect(ruk_port* port, ruk_connector* connector) {
  return v2udoza::guarded(ruk_objectGetContext(port), [&] {
    const Connection connection = open(port);
    ruk_context* ctx = connection.ctx;
    const HostRef<ruk_value> value(ruk_portConnectorGetDescription(connector));
    ruk_table* description = ruk_asTable(value.get());

    const char* uri = ruk_tableGetString(description, "uri", "");
    if (!uri || !*uri) return refuse(ctx, "RUK_VAR_URI not set in commandnode description");
    // The node keeps a string object of its own, since the description is released when this
    // callback returns.
    connection.data->targetUri.reset(ruk_newString(ctx, uri));
    if (!connection.data->targetUri) return refuse(ctx, "RUK_VAR_URI not set in commandnode description");

    const int64_t count = ruk_tableGetInt(description, "mux.streamcount", 0);
    if (count <= 0) return refuse(ctx, "RUK_VAR_MUX_STREAM_COUNT not set in commandnode description");
    // Compared while still 64 bits wide, so that a huge count cannot wrap into the permitted range
    // when it is narrowed below.
    if (count > v2udoza::kMostStreams) {
      return refuse(ctx, "RUK_VAR_MUX_STREAM_COUNT is larger than the 10 streams that a PMT can describe");
    }
    connection.data->streamCount = static_cast<int32_t>(count);

    // One table describes the command ports of all streams; they differ in name, index and nothing
    // else.
    const HostRef<ruk_table> inputCommandList(ruk_newTable(ctx));
    if (!inputCommandList || !ruk_tableSetString(inputCommandList.get(), "portclass", "staticcommand") ||
        !ruk_tableSetString(inputCommandList.get(), "command", "write")) {
      return refuse(ctx, "could not create pInputCommandList");
    }
    for (int32_t i = 0; i < count; ++i) {
      if (!addStreamPort(connection.node.get(), i, "commandin", ruk_asValue(inputCommandList.get()),
                         v2udoza_onStreamCommandConnect)) {
        return refuse(ctx, "could not add a stream port");
      }
    }
    return 1;
  });
}

int RUK_CALL v2udoza_onStreamCommandConnect(ruk_port* port, ruk_connector* connector) {
  return v2udoza::guarded(ruk_objectGetContext(port), [&] {
    const Connection connection = open(port);
    ruk_context* ctx = connection.ctx;
    v2udoza_NodeData* data = connection.data;
    // Tested before anything is changed, so that a late connection leaves the stream's entry as it
    // was.
    if (data->started) return refuse(ctx, kTooLate);
    const int32_t index = streamIndex(port);
    const HostRef<ruk_value> value(ruk_portConnectorGetDescription(connector));

    HostRef<ruk_table> content(ruk_tableGetTable(ruk_asTable(value.get()), "contentdescription", nullptr));
    if (!content) return refuse(ctx, "RUK_VAR_CONTENTDESCRIPTION not set in stream command description");
    const char* mediaType = ruk_tableGetString(content.get(), "mediatype", nullptr);
    const bool video = equals(mediaType, "video");
    if (!video && !equals(mediaType, "audio")) return refuse(ctx, "RUK_VAR_MEDIATYPE must be set to VIDEO or AUDIO");
    // Video needs no language. For audio the length alone is checked: "eng" passes, while "en" or
    // a missing entry is refused.
    if (!video) {
      const char* language = ruk_tableGetString(content.get(), "languageiso639", nullptr);
      if (!language || std::strlen(language) != 3) {
        return refuse(ctx, "RUK_VAR_LANGUAGEID_ISO639 must be set for audio streams");
      }
    }
    const char* format = ruk_tableGetString(content.get(), "format", nullptr);
    if (!equals(format, "mpeg2.video") && !equals(format, "h264.video") && !equals(format, "audio.ac3") &&
        !equals(format, "audio.pcm.s16le")) {
      return refuse(ctx, "RUK_VAR_FORMAT not valid for input stream");
    }
    // 960 bytes of 16-bit stereo are 960 / 2 / 2 = 240 frames. A description that leaves the entry
    // out reads as 0 and is refused too.
    if (equals(format, "audio.pcm.s16le") && ruk_tableGetInt(content.get(), "pcm.framesperpacket", 0) != 240) {
      return refuse(ctx,
                    "RUK_VAR_PCM_FRAMESPERPACKET must be set to 960/2/2 if using RUK_FORMAT_PCM_S16LE audio for "
                    "v2udozaing");
    }

    // The first video stream to connect supplies the PCR, whatever its index: if stream 2 connects
    // before stream 0, the PCR index stays 2. With audio streams alone it stays -1. This comes
    // after the checks on the description, so that a description they refuse cannot claim the
    // role.
    if (data->nPCRStreamIndex < 0 && video) data->nPCRStreamIndex = index;
    growTo(data, index);
    v2udoza_Stream& stream = data->streams[static_cast<size_t>(index)];
    stream.mediaType.reset(ruk_newString(ctx, mediaType));
    stream.format.reset(ruk_newString(ctx, format));
    // Starts at zero seconds (0 + 0/1), so there is a time to compare before the first entry
    // arrives; the decode time stays empty instead.
    stream.presentationTime.reset(ruk_newFract(ctx, 0, 0, 1));
    stream.decodeTime.reset();
    if (!stream.mediaType || !stream.format || !stream.presentationTime) return refuse(ctx, "out of host memory");

    // Metadata belongs to the PCR stream alone. If its command port connects again, the metadata
    // and the frame rate from the first time are kept.
    if (data->nPCRStreamIndex == index && !stream.metadata) {
      if (const char* metadataUri = ruk_tableGetString(content.get(), "muxer.metadatauri", nullptr)) {
        stream.metadataUri.reset(ruk_newString(ctx, metadataUri));
        stream.metadata = std::make_unique<ffmpeg05_meta::CFfmpeg05Metadata>();
      } else {
        stream.metadata = std::make_unique<ffmpeg05_meta::CFfmpeg05MetadataBase>();
      }
      HostRef<ruk_fract> frameRate(ruk_tableGetFract(content.get(), "framerate", nullptr));
      if (frameRate) {
        const int64_t denominator = ruk_fractGetDenominator(frameRate.get());
        // Turns the mixed fraction into a plain numerator: 23 + 977/1001 gives 23 * 1001 + 977 =
        // 24000 over 1001. frameRateCode() in psi.cpp matches on this numerator. Unsigned
        // arithmetic keeps an overflow defined.
        stream.metadata->setFramerateNum(static_cast<int32_t>(
            static_cast<uint32_t>(ruk_fractGetIntegralPart(frameRate.get())) * static_cast<uint32_t>(denominator) +
            static_cast<uint32_t>(ruk_fractGetNumerator(frameRate.get()))));
        stream.metadata->setFramerateDen(static_cast<int32_t>(denominator));
        // The inverse of the frame rate is the time of one frame; pcrClock is advanced by such
        // durations.
        stream.frameDuration.reset(ruk_fractInvert(frameRate.get()));
        stream.frameRate = std::move(frameRate);
      }
    }
    // Content is empty after the move, but mediaType and format were copied into string objects
    // above and the new port takes its description from the stream.
    stream.description = std::move(content);

    // Added last, so that the stream's entry is filled in before a data connection can arrive for
    // it.
    if (!addStreamPort(connection.node.get(), index, "data", ruk_asValue(stream.description.get()),
                       v2udoza_onStreamDataConnect)) {
      return refuse(ctx, "could not add a stream port");
    }
    return 1;
  });
}

int RUK_CALL v2udoza_onStreamDataConnect(ruk_port* port, ruk_connector* connector) {
  return v2udoza::guarded(ruk_objectGetContext(port), [&] {
    const Connection connection = open(port);
    if (connection.data->started) return refuse(connection.ctx, kTooLate);
    HostRef<ruk_list> queue(ruk_portConnectorGetQueue(connector));
    // A connector without a queue is refused without a log entry.
    if (!queue) return 0;
    // Limits the queue to five entries, so the access units waiting for one stream stay few.
    ruk_listSetMaxEntryCount(queue.get(), 5);
    const int32_t index = streamIndex(port);
    growTo(connection.data, index);
    // Before the start, a new connection simply replaces the queue; the reference to the earlier
    // one is released by the assignment.
    connection.data->streams[static_cast<size_t>(index)].queue = std::move(queue);
    return 1;
  });
}
