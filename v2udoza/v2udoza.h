#pragma once

// What the stages of the plug-in share: the node's data, the host-object owners and the functions of each stage.
// The road of one access unit: ports.cpp binds the queues, work.cpp picks the stream and takes the entry, pes.cpp
// builds its PES packet, packets.cpp cuts that into source packets (psi.cpp writes the tables between them), and
// finish.cpp fills, stamps and describes the file once every stream has ended.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Assembly.h"
#include "metadata/CFfmpeg05MetadataBase.h"
#include "ruk.h"
#include "zorp/IMemoryBlock.h"
#include "zorp/IURI.h"
#include "zorp/P.h"
#include "zorp/TUniqueResource.h"

namespace v2udoza {

inline void releaseHostObject(void* object) { ruk_release(object); }

/// Owns one reference to a host object.
template <class T>
using HostRef = zorp::TUniqueResource<T*, releaseHostObject>;

/// A second reference to a host object that someone else holds.
template <class T>
HostRef<T> share(T* object) {
  if (object) ruk_addRef(object);
  return HostRef<T>(object);
}

constexpr uint16_t kPatPid = 0x0000;
constexpr uint16_t kSitPid = 0x001F;
constexpr uint16_t kPmtPid = 0x0100;
constexpr uint16_t kPcrPid = 0x1001;
constexpr uint16_t kVideoPid = 0x1011;  // the first video stream's; the next take 0x1012, 0x1013, ...
constexpr uint16_t kAudioPid = 0x1100;  // the first audio stream's; the next take 0x1101, 0x1102, ...
constexpr uint16_t kNullPid = 0x1FFF;

constexpr int kTransportPacketSize = 188;
constexpr int kPayloadSize = 184;
constexpr int kSourcePacketSize = 192;
constexpr int kArrivalStampSize = 4;
constexpr int kPacketsPerUnit = 32;  // an aligned unit is 32 source packets

constexpr int kLogLevelError = 4;
constexpr const char* kLogSource = "v2udoza";
constexpr int kErrorTargetNotOpened = 88;
constexpr int kErrorNoStreamLeft = 89;
constexpr int kErrorNoData = 90;

/// The most streams that the one-packet PMT can describe: 16 body bytes plus 15 per video or PCM stream.
constexpr int kMostStreams = 10;

}  // namespace v2udoza

struct v2udoza_PluginData {
  v2udoza::HostRef<ruk_list> portClasses;  // the description of every node's command port
};

/// One PCR packet: where it went and the 27 MHz ticks per transport packet over the interval that it closes.
struct v2udoza_RateSample {
  int64_t packetIndex;
  double ticksPerPacket;
};

struct v2udoza_Stream {
  v2udoza::HostRef<ruk_table> description;  // the stream's content description
  v2udoza::HostRef<ruk_list> queue;
  /// Its own PID, fixed at the open by v2udoza_assignPids: streams of one kind take theirs in index order.
  int32_t pid = 0;
  bool ended = false;
  int64_t frameCount = 0;
  v2udoza::HostRef<ruk_string> mediaType;
  v2udoza::HostRef<ruk_string> format;
  bool timesLatched = false;
  /// The head entry's time, or the last one known when the head has none; what the choice and the PSI timing use.
  v2udoza::HostRef<ruk_fract> presentationTime;
  v2udoza::HostRef<ruk_fract> decodeTime;
  /// Whether the latched head itself carries a presentation time: without one its PES has no time stamps.
  bool headHasPresentationTime = false;
  /// The latched head carries "endofstream" and data: it is the stream's last access unit.
  bool headEndsStream = false;
  /// Audio only: the channel count of the stream's first entry that names one; 0 until then.
  int32_t channels = 0;
  v2udoza::HostRef<ruk_fract> frameRate;                           // PCR stream only
  v2udoza::HostRef<ruk_fract> frameDuration;                       // PCR stream only: 1 / frame rate
  v2udoza::HostRef<ruk_string> metadataUri;                        // PCR stream only
  std::unique_ptr<ffmpeg05_meta::CFfmpeg05MetadataBase> metadata;  // PCR stream only

  bool isVideo() const;
  const char* formatText() const;
};

struct v2udoza_NodeData {
  v2udoza::HostRef<ruk_string> targetUri;
  /// Where the finish opens the target again: worked out, as a full path, just before the host opened it.
  zorp::P<zorp::IURI> reopenTarget;
  int32_t streamCount = 0;              // "mux.streamcount": the streams that must be connected before the open
  std::vector<v2udoza_Stream> streams;  // indexed by stream index
  v2udoza::HostRef<ruk_file> outputFile;
  int32_t nPCRStreamIndex = -1;
  bool started = false;
  v2udoza::HostRef<ruk_fract> previousPcrClock;  // -100 s
  int32_t pcrFrameCounter = 0;
  v2udoza::HostRef<ruk_fract> pcrClock;  // 600 s plus the summed frame durations of the PCR stream
  std::vector<v2udoza_RateSample> rateSamples;
  v2udoza::HostRef<ruk_fract> lastPsiTime;  // 0
  v2udoza::HostRef<ruk_fract> psiInterval;  // 1/3 s
  int32_t firstPickCounter = 0;
  double highWaterTime = 0.0;
  int64_t packetCount = 0;
  int64_t lastPts = 0;
  std::map<uint16_t, int32_t> continuityCounters;
  int64_t previousPacketCount = 0;
  /// The PCR stream's first entry's presentation time minus its decode time (0 without one), once known: the PCR of
  /// an entry with a decode time is that time plus this, so that the clock never runs backwards with B-frames.
  v2udoza::HostRef<ruk_fract> pcrReorderDelay;

  // Scratch space, made once per node and grown on demand by the memory streams over it. Transport headers and
  // adaptation fields need none: they go together on the stack.
  zorp::P<zorp::IMemoryBlock> pesBuffer;         // 2 MiB: the PES packet being built
  zorp::P<zorp::IMemoryBlock> pmtBodyBuffer;     // the PMT body
  zorp::P<zorp::IMemoryBlock> sitBuffer;         // the finished SIT section
  zorp::P<zorp::IMemoryBlock> pmtBuffer;         // the finished PMT section
  zorp::P<zorp::IMemoryBlock> patBuffer;         // the finished PAT section
  zorp::P<zorp::IMemoryBlock> descriptorBuffer;  // the descriptors of one PMT entry
  zorp::P<zorp::IMemoryBlock> pesTailBuffer;     // the PMT section

  v2udoza_Stream* pcrStream();
  ffmpeg05_meta::CFfmpeg05MetadataBase* metadata();
  /// The channel count that a PCM stream is declared with: its own, or the recording's while it has named none.
  int32_t pcmChannels(const v2udoza_Stream& stream);
};

// Registration, nodes and ports (registration.cpp, ports.cpp)
int v2udoza_initPlugin(ruk_context* ctx);
void RUK_CALL v2udoza_destroyPlugin(ruk_plugin* plugin);
uint64_t RUK_CALL v2udoza_createNode(ruk_plugin* plugin, ruk_graph* graph);
void RUK_CALL v2udoza_destroyNode(ruk_node* node);
int RUK_CALL v2udoza_onCommandConnect(ruk_port* port, ruk_connector* connector);
int RUK_CALL v2udoza_onStreamCommandConnect(ruk_port* port, ruk_connector* connector);
int RUK_CALL v2udoza_onStreamDataConnect(ruk_port* port, ruk_connector* connector);

// The work loop (work.cpp)
int RUK_CALL v2udoza_work(ruk_node* node);
int v2udoza_peekInputs(v2udoza_NodeData* data);
int v2udoza_getNextStreamIndex(v2udoza_NodeData* data);

// PES packets (pes.cpp). The packet is built from position 0 of `pes`, but for a payload that goes to the file as
// it is: that is left out, and `tail` and `tailSize` say what follows the bytes built. `pts` receives the 90 kHz
// PTS, and stays as it is when the entry has no presentation time.
int v2udoza_buildPesPacket(ruk_context* ctx, v2udoza_NodeData* data, v2udoza::Assembly& pes, const char* format,
                           const char* mediaType, int32_t streamIndex, ruk_fract* presentationTime,
                           ruk_fract* decodeTime, const uint8_t* payload, int64_t payloadSize, int64_t& pts,
                           const uint8_t*& tail, size_t& tailSize);
int v2udoza_writeTimestamp(v2udoza::Assembly& out, int64_t value, bool isPts, bool ptsAlone);
/// Why an access unit of that size cannot become a PES packet of the stream (its size, or the channel count of a PCM
/// stream); empty when it can.
std::string v2udoza_pesPayloadFault(v2udoza_NodeData* data, int32_t streamIndex, int64_t payloadSize);

// Transport packets, PCR and PSI (packets.cpp, psi.cpp). Each gives 0 when the host refused a write.
/// Starts a source packet: the placeholder of its arrival stamp, then the transport header.
int v2udoza_writePacketHeader(v2udoza_NodeData* data, uint16_t pid, bool payloadUnitStart, bool hasAdaptationField,
                              bool hasPayload, bool priority);
int v2udoza_writeAdaptationField(ruk_context* ctx, v2udoza_NodeData* data, int32_t stuffing, ruk_fract* pcrTime);
/// Cuts the PES of `bytes` and then `tail` into source packets on the PID.
int v2udoza_writePesPackets(ruk_context* ctx, v2udoza_NodeData* data, uint16_t pid, bool priority, const uint8_t* bytes,
                            size_t size, const uint8_t* tail = nullptr, size_t tailSize = 0);
int v2udoza_writePcrPacket(ruk_context* ctx, v2udoza_NodeData* data, ruk_fract* pcrTime);
int v2udoza_writeSectionPacket(ruk_context* ctx, v2udoza_NodeData* data, uint16_t pid, const uint8_t* section,
                               size_t size);
/// Gives every stream its PID, so that a reader can take each track apart: in index order, the video streams
/// 0x1011, 0x1012 and on, the audio streams 0x1100, 0x1101 and on.
void v2udoza_assignPids(v2udoza_NodeData* data);
int v2udoza_writePsiTables(ruk_context* ctx, v2udoza_NodeData* data);
int v2udoza_buildPat(ruk_context* ctx, v2udoza_NodeData* data, v2udoza::Assembly& out);
int v2udoza_buildPmt(ruk_context* ctx, v2udoza_NodeData* data, v2udoza::Assembly& out);
int v2udoza_buildSit(ruk_context* ctx, v2udoza_NodeData* data, v2udoza::Assembly& out);
uint32_t v2udoza_crc32(const uint8_t* bytes, size_t length);

// Finishing (finish.cpp): 1 when the file is complete, 0 after a logged failure.
int v2udoza_finishFile(ruk_context* ctx, v2udoza_NodeData* data);
/// Works out, before the host opens the target, where the finish will open it again and keeps that for the finish.
/// Gives why the film could not be stamped, or its metadata would take its place; empty when neither is so.
std::string v2udoza_placeFiles(ruk_context* ctx, v2udoza_NodeData* data);

// Log entries and error codes (registration.cpp)
void v2udoza_log(ruk_context* ctx, const char* text);
void v2udoza_fail(ruk_context* ctx, const char* text, int code);
/// The value of a fraction, where a double is needed.
double v2udoza_seconds(ruk_fract* fraction);
