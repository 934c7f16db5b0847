// Source packets: a 4-byte placeholder for the arrival time stamp, then a 188-byte transport packet. PES packets
// are cut into 184-byte payloads, the last one completed by adaptation-field stuffing.

#include <algorithm>
#include <array>
#include <cstring>

#include "fractions.h"
#include "v2udoza.h"

namespace {

constexpr uint8_t kSyncByte = 0x47;
constexpr uint8_t kPlaceholder[v2udoza::kArrivalStampSize] = {0xCD, 0xCD, 0xCD, 0xCD};
constexpr int64_t kPcrOffset = 16'186'500'000;  // 599.5 s at 27 MHz: half a second below the PES time stamps
constexpr int kPcrStuffing = 176;
constexpr int kLargestStuffedPayload = 182;  // with the two bytes of the smallest adaptation field
constexpr size_t kHeaderBytes = v2udoza::kArrivalStampSize + 4;
/// Full packets written at a time: each write to the host costs about as much as copying a packet.
constexpr size_t kPacketsPerWrite = 32;

bool write(v2udoza_NodeData* data, const void* bytes, size_t size) {
  return ruk_fileWrite(data->outputFile.get(), bytes, static_cast<int64_t>(size)) != 0;
}

bool writeStuffing(v2udoza_NodeData* data, size_t count) {
  static const auto stuffing = [] {
    std::array<uint8_t, v2udoza::kPayloadSize> bytes;
    bytes.fill(0xFF);
    return bytes;
  }();
  return count == 0 || write(data, stuffing.data(), count);
}

/// The 48 bits of a PCR field: 33-bit base, six reserved 1-bits, 9-bit extension. 13818-1 counts the base modulo
/// 2^33 and the extension modulo 300, both from 0 up: a value below 0 is base × 300 + extension with the base
/// rounded down, not towards 0.
uint64_t pcrField(int64_t value) {
  const int64_t rest = value % 300;
  const uint64_t extension = static_cast<uint64_t>(rest < 0 ? rest + 300 : rest);
  const int64_t whole = value / 300 - (rest < 0 ? 1 : 0);
  const uint64_t base = static_cast<uint64_t>(whole) & ((uint64_t{1} << 33) - 1);
  return base << 15 | uint64_t{0x3F} << 9 | extension;
}

/// The adaptation field of a PCR packet, length byte first: the PCR of the time, then stuffing to the packet's end.
std::array<uint8_t, 8 + kPcrStuffing> pcrAdaptationField(ruk_context* ctx, ruk_fract* pcrTime) {
  const uint64_t pcr = pcrField(v2udoza::ticks(ctx, pcrTime, 27'000'000, kPcrOffset, "the PCR of a time"));
  std::array<uint8_t, 8 + kPcrStuffing> field;
  field[0] = 183;
  field[1] = 0x10;  // PCR_flag
  for (int i = 0; i < 6; ++i) field[static_cast<size_t>(2 + i)] = static_cast<uint8_t>(pcr >> (40 - 8 * i));
  std::fill(field.begin() + 8, field.end(), uint8_t{0xFF});
  return field;
}

}  // namespace

// A header and an adaptation field are a few bytes per packet, put together on the stack: a memory stream per
// packet would cost more than the copy of its payload.

namespace {

/// The placeholder of a source packet's arrival stamp and the transport header after it; `counter` is the PID's
/// continuity counter, which moves on unless the packet carries no payload.
std::array<uint8_t, kHeaderBytes> packetHeader(int32_t& counter, uint16_t pid, bool payloadUnitStart,
                                               bool hasAdaptationField, bool hasPayload, bool priority) {
  const uint32_t adaptationFieldControl = !hasAdaptationField ? 0x1 : hasPayload ? 0x3 : 0x2;
  const std::array<uint8_t, kHeaderBytes> header = {
      kPlaceholder[0],
      kPlaceholder[1],
      kPlaceholder[2],
      kPlaceholder[3],
      kSyncByte,
      static_cast<uint8_t>((payloadUnitStart ? 0x40 : 0) | (priority ? 0x20 : 0) | (pid >> 8 & 0x1F)),
      static_cast<uint8_t>(pid),
      static_cast<uint8_t>(adaptationFieldControl << 4 | static_cast<uint32_t>(counter)),
  };
  // A packet without payload does not advance its PID's counter.
  if (adaptationFieldControl != 0x2) counter = (counter + 1) % 16;
  return header;
}

}  // namespace

int v2udoza_writePacketHeader(v2udoza_NodeData* data, uint16_t pid, bool payloadUnitStart, bool hasAdaptationField,
                              bool hasPayload, bool priority) {
  // The placeholder of the arrival stamp goes with the header: one write fewer per packet.
  const auto header =
      packetHeader(data->continuityCounters[pid], pid, payloadUnitStart, hasAdaptationField, hasPayload, priority);
  return write(data, header.data(), header.size());
}

int v2udoza_writeAdaptationField(ruk_context* ctx, v2udoza_NodeData* data, int32_t stuffing, ruk_fract* pcrTime) {
  if (pcrTime) {
    const auto field = pcrAdaptationField(ctx, pcrTime);
    return write(data, field.data(), field.size());
  }
  uint8_t field[v2udoza::kPayloadSize];
  field[0] = static_cast<uint8_t>(1 + stuffing);
  field[1] = 0x00;
  std::memset(field + 2, 0xFF, static_cast<size_t>(stuffing));
  return write(data, field, 2 + static_cast<size_t>(stuffing));
}

int v2udoza_writePcrPacket(ruk_context* ctx, v2udoza_NodeData* data, ruk_fract* pcrTime) {
  // The PCR is worked out first: a time that does not fit fails the call before any byte of the packet is written.
  const auto field = pcrAdaptationField(ctx, pcrTime);
  return v2udoza_writePacketHeader(data, v2udoza::kPcrPid, false, true, false, false) &&
         write(data, field.data(), field.size());
}

int v2udoza_writePesPackets(ruk_context* ctx, v2udoza_NodeData* data, uint16_t pid, bool priority, const uint8_t* bytes,
                            size_t size, const uint8_t* tail, size_t tailSize) {
  // The PES is `bytes` followed by `tail`; a payload may take from both. Each part of a range goes to `use`.
  const auto eachPart = [&](size_t offset, size_t count, auto&& use) {
    if (offset < size) {
      const size_t head = std::min(count, size - offset);
      if (!use(bytes + offset, head)) return false;
      offset += head;
      count -= head;
    }
    return count == 0 || use(tail + (offset - size), count);
  };
  const auto writeRange = [&](size_t offset, size_t count) {
    return eachPart(offset, count, [&](const uint8_t* part, size_t length) { return write(data, part, length); });
  };
  const bool startsUnits = pid != v2udoza::kNullPid;
  const size_t total = size + tailSize;
  const size_t full = total / v2udoza::kPayloadSize;
  // Full packets are put together whole and go out a batch at a time.
  uint8_t batch[kPacketsPerWrite * v2udoza::kSourcePacketSize];
  int32_t& counter = data->continuityCounters[pid];
  for (size_t i = 0; i < full;) {
    const size_t count = std::min(kPacketsPerWrite, full - i);
    for (size_t n = 0; n < count; ++n) {
      uint8_t* packet = batch + n * v2udoza::kSourcePacketSize;
      const auto header = packetHeader(counter, pid, startsUnits && i + n == 0, false, true, priority);
      std::memcpy(packet, header.data(), header.size());
      uint8_t* payload = packet + header.size();
      eachPart((i + n) * v2udoza::kPayloadSize, v2udoza::kPayloadSize, [&](const uint8_t* part, size_t length) {
        payload = std::copy_n(part, length, payload);
        return true;
      });
    }
    if (!write(data, batch, count * v2udoza::kSourcePacketSize)) return 0;
    data->packetCount += static_cast<int64_t>(count);
    i += count;
  }
  size_t offset = full * v2udoza::kPayloadSize;
  bool first = full == 0;
  while (offset < total) {
    // 183 bytes do not fit behind the 2-byte adaptation field: they go as 182 and 1.
    const size_t piece = std::min<size_t>(total - offset, kLargestStuffedPayload);
    if (!v2udoza_writePacketHeader(data, pid, startsUnits && first, true, true, false) ||
        !v2udoza_writeAdaptationField(ctx, data, static_cast<int32_t>(kLargestStuffedPayload - piece), nullptr) ||
        !writeRange(offset, piece)) {
      return 0;
    }
    ++data->packetCount;
    offset += piece;
    first = false;
  }
  return 1;
}

int v2udoza_writeSectionPacket(ruk_context*, v2udoza_NodeData* data, uint16_t pid, const uint8_t* section,
                               size_t size) {
  return v2udoza_writePacketHeader(data, pid, true, false, true, false) && write(data, section, size) &&
         writeStuffing(data, v2udoza::kPayloadSize - size);
}
