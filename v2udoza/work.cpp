// The work loop: each call waits, writes one access unit of the stream chosen by time, or finishes the file.

#include <string>
#include <string_view>

#include "fractions.h"
#include "guard.h"
#include "v2udoza.h"

using v2udoza::HostRef;

namespace {

/// The bytes that a PMT of these streams needs, pointer field included.
int pmtPacketBytes(const v2udoza_NodeData* data) {
  int bytes = 13 + 16;
  for (const auto& stream : data->streams) {
    bytes += std::string_view(stream.formatText()) == "audio.ac3" ? 20 : 15;
  }
  return bytes;
}

/// What must hold before the target is opened, so that a job that cannot be muxed leaves an existing file alone.
bool checkBeforeOpening(ruk_context* ctx, v2udoza_NodeData* data) {
  // Every stream that the command connection declared, each with its description and its queue.
  bool connected = static_cast<int32_t>(data->streams.size()) == data->streamCount;
  for (const auto& stream : data->streams) connected = connected && stream.description && stream.queue;
  if (!connected) {
    v2udoza_log(ctx, "description[i] == NULL || queue[i] == NULL");
    return false;
  }
  v2udoza_Stream* pcrStream = data->pcrStream();
  if (!pcrStream) {
    v2udoza_log(ctx, "No nPCRStreamIndex was found. Please add a video to this stream");
    return false;
  }
  if (!pcrStream->frameRate || !pcrStream->frameDuration || v2udoza_seconds(pcrStream->frameRate.get()) <= 0) {
    v2udoza_log(ctx, "the first video stream needs a \"framerate\" above 0 to time the PCR");
    return false;
  }
  if (pmtPacketBytes(data) > v2udoza::kPayloadSize) {
    v2udoza_log(ctx, "the streams need more room than the one packet of the PMT has");
    return false;
  }
  if (const std::string fault = v2udoza_placeFiles(ctx, data); !fault.empty()) {
    v2udoza_log(ctx, fault.c_str());
    return false;
  }
  return true;
}

/// The latched head of every live stream is its first access unit: what would keep that from becoming a PES
/// packet is known before the open.
bool checkFirstAccessUnits(ruk_context* ctx, v2udoza_NodeData* data) {
  for (size_t i = 0; i < data->streams.size(); ++i) {
    const v2udoza_Stream& stream = data->streams[i];
    if (stream.ended) continue;
    const HostRef<ruk_value> head(ruk_listGet(stream.queue.get(), ruk_listBegin(stream.queue.get())));
    const void* bytes = nullptr;
    int64_t size = 0;
    ruk_tableGetData(ruk_asTable(head.get()), "data", &bytes, &size, nullptr, nullptr);
    if (const std::string fault = v2udoza_pesPayloadFault(data, static_cast<int32_t>(i), size); !fault.empty()) {
      v2udoza_log(ctx, fault.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int v2udoza_peekInputs(v2udoza_NodeData* data) {
  for (auto& stream : data->streams) {
    // A latched head has passed already: only the work call takes it from its queue.
    if (stream.ended || stream.timesLatched) continue;
    if (ruk_listGetEntryCount(stream.queue.get()) == 0) return 1;
    const HostRef<ruk_value> head(ruk_listGet(stream.queue.get(), ruk_listBegin(stream.queue.get())));
    ruk_table* entry = ruk_asTable(head.get());
    const bool endOfStream = ruk_tableGetInt(entry, "endofstream", 0) != 0;
    const void* bytes = nullptr;
    int64_t size = 0;
    const bool hasData = ruk_tableGetData(entry, "data", &bytes, &size, nullptr, nullptr) != 0;
    // An end with data is the stream's last access unit: the stream ends once that is written.
    stream.headEndsStream = endOfStream && hasData && size > 0;
    if (endOfStream && !stream.headEndsStream) stream.ended = true;
    // An entry without data, or an end without any, is dropped.
    if (!hasData || (endOfStream && size == 0)) {
      const HostRef<ruk_value> dropped(ruk_listRemoveFirst(stream.queue.get()));
      return 1;
    }
    if (!stream.timesLatched) {
      HostRef<ruk_fract> presentation(ruk_tableGetFract(entry, "presentationtime", nullptr));
      HostRef<ruk_fract> decode(ruk_tableGetFract(entry, "decodetime", nullptr));
      // Without a presentation time the stream's last known times stand in for the choice and the PSI timing.
      stream.headHasPresentationTime = static_cast<bool>(presentation);
      if (presentation) {
        stream.presentationTime = std::move(presentation);
        stream.decodeTime = std::move(decode);
      } else if (decode) {
        stream.decodeTime = std::move(decode);
      }
      stream.timesLatched = true;
    }
    // A stream is declared with its own channel count: the recording's is that of its first audio stream alone.
    if (!stream.isVideo() && stream.channels == 0) {
      stream.channels = static_cast<int32_t>(ruk_tableGetInt(entry, "channels", 0));
    }
    if (auto* metadata = data->metadata()) {
      if (stream.isVideo()) {
        if (metadata->getHeight() <= 0) {
          metadata->setHeight(static_cast<int32_t>(ruk_tableGetInt(entry, "height", 0)));
          metadata->setWidth(static_cast<int32_t>(ruk_tableGetInt(entry, "width", 0)));
        }
      } else if (metadata->getSampleRate() == 0) {
        metadata->setSampleRate(static_cast<int32_t>(ruk_tableGetInt(entry, "samplerate", 0)));
        metadata->setChannels(static_cast<int32_t>(ruk_tableGetInt(entry, "channels", 0)));
      }
    }
  }
  return -1;
}

int v2udoza_getNextStreamIndex(v2udoza_NodeData* data) {
  int first = -1;
  for (size_t i = 0; i < data->streams.size() && first < 0; ++i) {
    if (!data->streams[i].ended) first = static_cast<int>(i);
  }
  if (first < 0) return -1;
  if (first == data->nPCRStreamIndex && data->firstPickCounter < 1) {
    ++data->firstPickCounter;
    return first;
  }
  const auto timeOf = [](const v2udoza_Stream& stream) {
    return v2udoza_seconds(stream.decodeTime ? stream.decodeTime.get() : stream.presentationTime.get());
  };
  int chosen = first;
  double best = 0.0;
  for (size_t i = 0; i < data->streams.size(); ++i) {
    if (data->streams[i].ended) continue;
    const double behind = timeOf(data->streams[i]) - data->highWaterTime;
    if (behind < best) {
      chosen = static_cast<int>(i);
      best = behind;
    }
  }
  const double time = timeOf(data->streams[static_cast<size_t>(chosen)]);
  if (time > data->highWaterTime) data->highWaterTime = time;
  return chosen;
}

namespace {

/// A PCR packet before every second access unit of the PCR stream, timed by the clock that the frame rate drives.
int writePcrIfDue(ruk_context* ctx, v2udoza_NodeData* data, v2udoza_Stream& stream) {
  data->pcrClock = v2udoza::add(data->pcrClock.get(), stream.frameDuration.get(), "the PCR clock");
  if (++data->pcrFrameCounter <= 1) return 1;
  data->pcrFrameCounter = 0;
  const HostRef<ruk_fract> elapsed =
      v2udoza::subtract(data->pcrClock.get(), data->previousPcrClock.get(), "the PCR clock's time since the last PCR");
  const double seconds = v2udoza_seconds(elapsed.get());
  data->previousPcrClock = v2udoza::share(data->pcrClock.get());
  if (!(seconds > 0)) return 1;

  const double ticks =
      data->previousPacketCount == 0
          ? 0.0
          : 27'000'000.0 / ((1.0 / seconds) * static_cast<double>(data->packetCount - data->previousPacketCount));
  data->previousPacketCount = data->packetCount;
  // With a decode time the clock follows decoding, shifted by the stream's first reordering delay: presentation
  // times of B-frames run backwards, and so would a clock taken from them.
  const HostRef<ruk_fract> pcrTime =
      stream.decodeTime && data->pcrReorderDelay
          ? v2udoza::add(stream.decodeTime.get(), data->pcrReorderDelay.get(), "the PCR time of a decode time")
          : v2udoza::share(stream.presentationTime.get());
  if (!v2udoza_writePcrPacket(ctx, data, pcrTime.get())) return 0;
  data->rateSamples.push_back({data->packetCount, ticks});
  ++data->packetCount;
  return 1;
}

/// PAT, PMT and SIT again once more than the interval of presentation time has passed since the last time.
int repeatPsiIfDue(ruk_context* ctx, v2udoza_NodeData* data, v2udoza_Stream& stream) {
  const HostRef<ruk_fract> elapsed =
      v2udoza::subtract(stream.presentationTime.get(), data->lastPsiTime.get(), "the time since the last PSI tables");
  const HostRef<ruk_fract> left =
      v2udoza::subtract(data->psiInterval.get(), elapsed.get(), "the time left until the PSI tables are due");
  const bool due = ruk_fractGetIntegralPart(left.get()) < 0 || ruk_fractGetNumerator(left.get()) < 0 ||
                   ruk_fractGetDenominator(left.get()) < 0;
  if (!due) return 1;
  if (!v2udoza_writePsiTables(ctx, data)) return 0;
  data->lastPsiTime = v2udoza::share(stream.presentationTime.get());
  return 1;
}

/// The first entry of the PCR stream fixes how far its presentation runs ahead of its decoding.
void noteReorderDelay(ruk_context* ctx, v2udoza_NodeData* data, const v2udoza_Stream& stream) {
  if (data->pcrReorderDelay) return;
  data->pcrReorderDelay = stream.headHasPresentationTime && stream.decodeTime
                              ? v2udoza::subtract(stream.presentationTime.get(), stream.decodeTime.get(),
                                                  "the reordering delay of the PCR stream")
                              : v2udoza::fraction(ctx, 0, 0, 1);
}

int writeAccessUnit(ruk_context* ctx, v2udoza_NodeData* data, int32_t index) {
  v2udoza_Stream& stream = data->streams[static_cast<size_t>(index)];
  const HostRef<ruk_value> taken(ruk_listRemoveFirst(stream.queue.get()));
  ruk_table* entry = ruk_asTable(taken.get());
  stream.timesLatched = false;
  const bool last = std::exchange(stream.headEndsStream, false);

  if (index == data->nPCRStreamIndex) {
    if (stream.frameCount == 0) noteReorderDelay(ctx, data, stream);
    if (!writePcrIfDue(ctx, data, stream)) return 0;
  }
  if (!repeatPsiIfDue(ctx, data, stream)) return 0;

  const void* bytes = nullptr;
  int64_t size = 0;
  if (!ruk_tableGetData(entry, "data", &bytes, &size, nullptr, nullptr)) {
    v2udoza_fail(ctx, "could not read the raw data from inputstream.", v2udoza::kErrorNoData);
    return 0;
  }
  const bool keyframe = ruk_tableGetInt(entry, "keyframe", 0) != 0;
  if (const std::string fault = v2udoza_pesPayloadFault(data, index, size); !fault.empty()) {
    v2udoza_log(ctx, fault.c_str());
    return 0;
  }

  v2udoza::Assembly pes(data->pesBuffer.get());
  int64_t pts = -1;
  const uint8_t* tail = nullptr;
  size_t tailSize = 0;
  if (!v2udoza_buildPesPacket(ctx, data, pes, stream.formatText(), ruk_stringGetValue(stream.mediaType.get()), index,
                              stream.headHasPresentationTime ? stream.presentationTime.get() : nullptr,
                              stream.decodeTime.get(), static_cast<const uint8_t*>(bytes), size, pts, tail, tailSize)) {
    v2udoza_log(ctx, "could not build the PES packet of an access unit");
    return 0;
  }
  const size_t builtSize = pes.size();
  const size_t pesSize = builtSize + tailSize;
  if (pts >= 0) {
    data->lastPts = pts;
    if (keyframe && stream.isVideo() && stream.metadata) {
      const int64_t units =
          static_cast<int64_t>((pesSize + v2udoza::kTransportPacketSize - 1) / v2udoza::kTransportPacketSize);
      stream.metadata->addKeyframe(pts, stream.frameCount, data->packetCount, units);
    }
  }
  ++stream.frameCount;
  if (!v2udoza_writePesPackets(ctx, data, static_cast<uint16_t>(stream.pid),
                               std::string_view(stream.formatText()) == "audio.ac3", pes.data(), builtSize, tail,
                               tailSize)) {
    v2udoza_log(ctx, "could not write data to file.");
    return 0;
  }
  if (last) stream.ended = true;
  return 1;
}

}  // namespace

int RUK_CALL v2udoza_work(ruk_node* node) {
  ruk_context* ctx = ruk_objectGetContext(node);
  return v2udoza::guarded(ctx, [&] {
    auto* data = static_cast<v2udoza_NodeData*>(ruk_nodeGetUserData(node));
    if (!data->started) {
      if (!checkBeforeOpening(ctx, data)) return 0;
      const int waiting = v2udoza_peekInputs(data);
      if (waiting >= 0) return waiting;
      if (!checkFirstAccessUnits(ctx, data)) return 0;
      data->started = true;
      data->outputFile.reset(ruk_openBufferedFile(ctx, ruk_stringGetValue(data->targetUri.get()), 1));
      if (!data->outputFile) {
        v2udoza_fail(ctx, "could not open the target file", v2udoza::kErrorTargetNotOpened);
        return 0;
      }
      data->packetCount = 0;
      v2udoza_assignPids(data);
      if (!v2udoza_writePsiTables(ctx, data)) return 0;
    }
    if (!data->outputFile) {
      ruk_nodeSetFinishedForNow(node, 1);
      return 1;
    }
    bool allEnded = true;
    for (const auto& stream : data->streams) allEnded = allEnded && stream.ended;
    ruk_nodeSetFinishedForNow(node, allEnded);
    if (allEnded) return v2udoza_finishFile(ctx, data);

    const int waiting = v2udoza_peekInputs(data);
    if (waiting >= 0) return waiting;
    const int index = v2udoza_getNextStreamIndex(data);
    if (index < 0) {
      v2udoza_fail(ctx, "v2udoza_getNextStreamIndex returnt a value smaller than zero.", v2udoza::kErrorNoStreamLeft);
      return 0;
    }
    if (data->streams[static_cast<size_t>(index)].ended) return 1;
    return writeAccessUnit(ctx, data, index);
  });
}
