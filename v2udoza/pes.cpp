// PES packets in the layout of Blu-ray transport streams: MPEG-2 and H.264 video, AC-3 behind the extended stream
// id of private stream 0xFD, and 16-bit PCM as LPCM with its 4-byte header and big-endian samples.

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "fractions.h"
#include "v2udoza.h"

namespace {

constexpr int64_t kTimeStampOffset = 600 * 90'000;  // 600 s at 90 kHz
/// The largest access unit taken, far above any frame of a disc: the PES is built in memory, twice.
constexpr int64_t kLargestPayload = 16 * 1024 * 1024;

constexpr uint8_t kStreamIdVideo = 0xE0;
constexpr uint8_t kStreamIdExtended = 0xFD;  // AC-3, with stream_id_extension 0x71
constexpr uint8_t kStreamIdPrivate1 = 0xBD;  // LPCM

constexpr uint8_t kLpcmHeaderStereo[] = {0x03, 0xC0, 0x31, 0x40};       // 960 bytes, channels 3, 48 kHz, 16 bits
constexpr uint8_t kLpcmHeaderSixChannels[] = {0x0B, 0x40, 0x91, 0x40};  // 2,880 bytes, channels 9
constexpr uint8_t kAc3Extension[] = {0x0F, 0x81, 0x71};

/// The LPCM header of a channel count, or null for a count that LPCM of these packets cannot declare.
const uint8_t* lpcmHeaderOf(int32_t channels) {
  return channels == 2 ? kLpcmHeaderStereo : channels == 6 ? kLpcmHeaderSixChannels : nullptr;
}

bool isPcm(const char* format) { return std::string_view(format) == "audio.pcm.s16le"; }

/// The 90 kHz time stamp of a time in seconds, with its offset; a Failure when it does not fit in 64 bits.
int64_t timeStamp(ruk_context* ctx, ruk_fract* time) {
  return v2udoza::ticks(ctx, time, 90'000, kTimeStampOffset, "the PTS or DTS of a time");
}

/// The samples with their bytes swapped; an odd last byte is dropped. They are copied in whole and swapped in
/// place, four at a time.
void putSwappedSamples(v2udoza::Assembly& out, const uint8_t* samples, int64_t size) {
  const size_t bytes = static_cast<size_t>(size / 2 * 2);
  const size_t start = out.size();
  out.put(samples, bytes);
  uint8_t* at = out.mutableData() + start;
  size_t done = 0;
  for (; done + 8 <= bytes; done += 8) {
    uint64_t four;
    std::memcpy(&four, at + done, 8);
    four = (four & 0x00FF00FF00FF00FFull) << 8 | (four >> 8 & 0x00FF00FF00FF00FFull);
    std::memcpy(at + done, &four, 8);
  }
  for (; done < bytes; done += 2) std::swap(at[done], at[done + 1]);
}

}  // namespace

int v2udoza_writeTimestamp(v2udoza::Assembly& out, int64_t value, bool isPts, bool ptsAlone) {
  const uint32_t prefix = isPts ? (ptsAlone ? 0x2 : 0x3) : 0x1;
  out.put8(prefix << 4 | static_cast<uint32_t>((value >> 30) & 0x7) << 1 | 1);
  out.put16(static_cast<uint32_t>((value >> 15) & 0x7FFF) << 1 | 1);
  out.put16(static_cast<uint32_t>(value & 0x7FFF) << 1 | 1);
  return 1;
}

std::string v2udoza_pesPayloadFault(v2udoza_NodeData* data, int32_t streamIndex, int64_t payloadSize) {
  const v2udoza_Stream& stream = data->streams[static_cast<size_t>(streamIndex)];
  const auto name = [&] { return "stream " + std::to_string(streamIndex); };
  if (payloadSize > kLargestPayload) {
    return "an access unit of " + name() + " holds " + std::to_string(payloadSize) +
           " bytes, more than the 16 MiB that one may hold";
  }
  if (!isPcm(stream.formatText())) return {};
  const int32_t channels = data->pcmChannels(stream);
  if (lpcmHeaderOf(channels)) return {};
  if (channels == 0) return "the PCM " + name() + " names no channel count, where it takes 2 or 6";
  return "the PCM " + name() + " has a channel count of " + std::to_string(channels) + ", where it takes 2 or 6";
}

int v2udoza_buildPesPacket(ruk_context* ctx, v2udoza_NodeData* data, v2udoza::Assembly& pes, const char* format,
                           const char* mediaType, int32_t streamIndex, ruk_fract* presentationTime,
                           ruk_fract* decodeTime, const uint8_t* payload, int64_t payloadSize, int64_t& pts,
                           const uint8_t*& tail, size_t& tailSize) {
  const bool video = std::string_view(mediaType) == "video";
  const bool ac3 = std::string_view(format) == "audio.ac3";
  const bool pcm = isPcm(format);
  if (payloadSize < 0 || payloadSize > kLargestPayload) return 0;
  const uint8_t* lpcmHeader =
      pcm ? lpcmHeaderOf(data->pcmChannels(data->streams[static_cast<size_t>(streamIndex)])) : nullptr;
  if (pcm && !lpcmHeader) return 0;

  const bool withPts = presentationTime != nullptr;
  const bool withDts = withPts && video && decodeTime != nullptr;
  const int64_t presentation = withPts ? timeStamp(ctx, presentationTime) : 0;
  const int64_t decode = withDts ? timeStamp(ctx, decodeTime) : 0;

  // The header goes straight into the PES buffer, and its length field in place once the payload is in.
  pes.put8(0x00);
  pes.put8(0x00);
  pes.put8(0x01);
  pes.put8(video ? kStreamIdVideo : ac3 ? kStreamIdExtended : kStreamIdPrivate1);
  pes.put16(0);  // PES_packet_length
  const size_t tailStart = pes.size();
  pes.put8(0x84);  // '10', data_alignment_indicator
  pes.put8((withDts ? 0xC0 : withPts ? 0x80 : 0x00) | (ac3 ? 0x01 : 0x00));
  pes.put8((withPts ? 5 : 0) + (withDts ? 5 : 0) + (ac3 ? 3 : 0));
  if (withPts) v2udoza_writeTimestamp(pes, presentation, true, !withDts);
  if (withDts) v2udoza_writeTimestamp(pes, decode, false, false);
  if (ac3) pes.put(kAc3Extension);
  if (pcm) {
    pes.put(lpcmHeader, 4);
    putSwappedSamples(pes, payload, payloadSize);
    tail = nullptr;
    tailSize = 0;
  } else {
    tail = payload;
    tailSize = static_cast<size_t>(payloadSize);
  }
  const size_t length = pes.size() - tailStart + tailSize;
  if (length <= 0xFFFF) {
    pes.mutableData()[4] = static_cast<uint8_t>(length >> 8);
    pes.mutableData()[5] = static_cast<uint8_t>(length);
  }
  if (withPts) pts = presentation;
  return 1;
}
