// The program tables of a Blu-ray transport stream: PAT, PMT and SIT, each one section in one packet.

#include <array>
#include <cmath>
#include <string_view>

#include "v2udoza.h"

namespace {

// Produces the three program tables and writes them as one packet each. PAT and SIT are constant
// bytes, while the PMT is put together from the node's streams and the PCR stream's metadata. Each
// table passes through putSection, which frames it and appends the CRC. v2udoza_assignPids must
// run before the tables are written, because the PMT lists the PIDs stored in the streams. The PMT
// goes through the node's scratch buffers, so two builds for one node must not overlap.
constexpr uint32_t kCrcPolynomial = 0x04C11DB7;

// Entry i is the remainder of byte i shifted through the polynomial, highest bit first. For i = 1,
// seven shifts move the bit to the top and the eighth drops it, which leaves 0x04C11DB7. The table
// is computed at compile time.
constexpr std::array<uint32_t, 256> makeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t crc = i << 24;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000) ? (crc << 1) ^ kCrcPolynomial : crc << 1;
    table[i] = crc;
  }
  return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = makeCrcTable();

// The length byte counts what follows it, including the four CRC bytes that putSection adds: 13 +
// 4 = 17. Whoever adds a program must raise it by 4.
constexpr uint8_t kPatSection[] = {
    0x00, 0xB0, 0x11, 0x00, 0x01, 0xC1, 0x00, 0x00,  // table 0, length 17, stream 1, version 0, section 0 of 0
    0x00, 0x00, 0xE0, 0x1F,                          // program 0: the network PID, which carries the SIT
    0x00, 0x01, 0xE1, 0x00,                          // program 1: the PMT
};

// 21 bytes follow the length field here, and the CRC makes 25. The inner lengths, 0x0A and 0x08,
// must also change with the bytes they cover.
constexpr uint8_t kSitSection[] = {
    0x7F, 0xF0, 0x19, 0xFF, 0xFF, 0xC1, 0x00, 0x00, 0xF0, 0x0A,  // table 0x7F, length 25, loop of 10 bytes
    0x63, 0x08, 0xC1, 0x5A, 0xAE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // partial transport stream: peak 88,750 x 400 bit/s
    0x00, 0x01, 0x80, 0x00,                                      // service 1, no service loop
};

// In these descriptors the second byte is the length of the data after it; the PMT's own lengths
// are taken from the array sizes.
constexpr uint8_t kHdmvRegistration[] = {0x05, 0x04, 0x48, 0x44, 0x4D, 0x56};  // "HDMV"
constexpr uint8_t kProgramDescriptor88[] = {0x88, 0x04, 0x0F, 0xFF, 0xFC, 0xFC};
constexpr uint8_t kAc3Descriptors[] = {0x05, 0x04, 0x41, 0x43, 0x2D, 0x33,  // "AC-3"
                                       0x81, 0x07, 0x08, 0x28, 0x03, 0xFF, 0x0F, 0x00, 0x3F};

/// Pointer field, section, and the CRC over the section.
void putSection(v2udoza::Assembly& out, const uint8_t* section, size_t size) {
  out.put8(0x00);
  out.put(section, size);
  out.put32(v2udoza_crc32(section, size));
}

// Heights not listed, 1080 among them, give 6, and so does the 0 that stands for missing metadata.
uint8_t videoFormat(int32_t height) {
  switch (height) {
    case 480:
      return 3;
    case 576:
      return 7;
    case 720:
      return 5;
    default:
      return 6;
  }
}

// Looks at the numerator alone, which tells 24000/1001 from 24/1. Numerators not listed give 2, as
// 24 does.
uint8_t frameRateCode(int32_t numerator) {
  switch (numerator) {
    case 24000:
      return 1;
    case 24:
      return 2;
    case 25:
      return 3;
    case 30000:
      return 4;
    default:
      return 2;
  }
}

/// The HDMV registration for a stream type, then the video byte and the aspect byte.
void putVideoDescriptors(v2udoza::Assembly& out, uint8_t streamType, const ffmpeg05_meta::CFfmpeg05MetadataBase* meta) {
  const int32_t width = meta ? meta->getWidth() : 0, height = meta ? meta->getHeight() : 0;
  const int32_t numerator = meta ? meta->getFramerateNum() : 0;
  const double aspect = static_cast<double>(width) / static_cast<double>(height);
  // The length 8 also counts the two bytes put after this list.
  out.put({0x05, 0x08, 0x48, 0x44, 0x4D, 0x56, 0xFF, streamType});
  // Format in the high four bits, rate in the low four: 1080 lines at 24000/1001 give 6 << 4 | 1 =
  // 0x61.
  out.put8(static_cast<uint32_t>(videoFormat(height) << 4 | frameRateCode(numerator)));
  // 1440 is tested by width because 1440/1080 is 1.33 although the picture is shown as 16:9.
  // Without metadata the aspect is 0/0, a NaN, which fails the comparison and gives 0x2F.
  out.put8(width == 1440 || std::fabs(aspect - 16.0 / 9.0) < 0.01 ? 0x3F : 0x2F);
}

}  // namespace

// Starts from all ones and does not invert the result, as MPEG sections require. An empty range
// gives 0xFFFFFFFF.
uint32_t v2udoza_crc32(const uint8_t* bytes, size_t length) {
  uint32_t crc = 0xFFFFFFFF;
  for (size_t i = 0; i < length; ++i) crc = (crc << 8) ^ kCrcTable[((crc >> 24) ^ bytes[i]) & 0xFF];
  return crc;
}

int v2udoza_buildPat(ruk_context*, v2udoza_NodeData*, v2udoza::Assembly& out) {
  putSection(out, kPatSection, sizeof kPatSection);
  return 1;
}

int v2udoza_buildSit(ruk_context*, v2udoza_NodeData*, v2udoza::Assembly& out) {
  putSection(out, kSitSection, sizeof kSitSection);
  return 1;
}

int v2udoza_buildPmt(ruk_context*, v2udoza_NodeData* data, v2udoza::Assembly& out) {
  const ffmpeg05_meta::CFfmpeg05MetadataBase* meta = data->metadata();
  // Body, descriptors and section use separate buffers, because each is copied into the next while
  // that one is being built. The inner parts come first, since their sizes are written ahead of
  // them.
  v2udoza::Assembly body(data->pmtBodyBuffer.get());
  body.put16(0xE000 | v2udoza::kPcrPid);
  body.put16(0xF000 | (sizeof kHdmvRegistration + sizeof kProgramDescriptor88));
  body.put(kHdmvRegistration);
  body.put(kProgramDescriptor88);
  for (const auto& stream : data->streams) {
    const std::string_view format = ruk_tableGetString(stream.description.get(), "format", "");
    v2udoza::Assembly descriptors(data->descriptorBuffer.get());
    uint8_t streamType;
    if (format == "mpeg2.video") {
      streamType = 0x02;
      putVideoDescriptors(descriptors, streamType, meta);
    } else if (format == "h264.video") {
      streamType = 0x1B;
      putVideoDescriptors(descriptors, streamType, meta);
    } else if (format == "audio.pcm.s16le") {
      streamType = 0x80;
      descriptors.put({0x05, 0x08, 0x48, 0x44, 0x4D, 0x56, 0xFF, 0x80});
      descriptors.put8(data->pcmChannels(stream) == 6 ? 0x61 : 0x31);
      descriptors.put8(0x7F);
    } else if (format == "audio.ac3") {
      streamType = 0x81;
      descriptors.put(kAc3Descriptors);
    } else {
      // A format without a stream type gets no PMT entry, though the stream keeps its PID.
      continue;
    }
    body.put8(streamType);
    // The three bits above the 13-bit PID are reserved and set: PID 0x1011 is written as 0xF011.
    body.put16(0xE000 | static_cast<uint32_t>(stream.pid));
    body.put16(0xF000 | static_cast<uint32_t>(descriptors.size()));
    body.put(descriptors.data(), descriptors.size());
  }

  v2udoza::Assembly section(data->pesTailBuffer.get());
  section.put8(0x02);
  // The 9 is the five header bytes below plus the four CRC bytes. One video and one AC-3 stream
  // make a body of 16 + 15 + 20 = 51, so the length is 60 and the field 0xB03C.
  section.put16(0xB000 | static_cast<uint32_t>(body.size() + 9));
  section.put16(0x0001);  // program 1
  section.put8(0xC1);     // version 0, current
  section.put8(0x00);
  section.put8(0x00);
  section.put(body.data(), body.size());
  putSection(out, section.data(), section.size());
  return 1;
}

void v2udoza_assignPids(v2udoza_NodeData* data) {
  // At most kMostStreams streams: the PIDs of one kind stay within 0x1011 to 0x101A and 0x1100 to 0x1109.
  uint16_t nextVideo = v2udoza::kVideoPid, nextAudio = v2udoza::kAudioPid;
  // Video, audio, video become 0x1011, 0x1100, 0x1012.
  for (auto& stream : data->streams) stream.pid = stream.isVideo() ? nextVideo++ : nextAudio++;
}

int v2udoza_writePsiTables(ruk_context* ctx, v2udoza_NodeData* data) {
  v2udoza::Assembly pat(data->patBuffer.get()), pmt(data->pmtBuffer.get()), sit(data->sitBuffer.get());
  // All three are built before the first is written, so a failed build leaves no partial set in
  // the file. PAT and SIT have fixed sizes of 21 and 29 bytes, so the PMT alone is measured. Ten
  // video streams need 179 of the 184 bytes; an AC-3 entry takes five more than a video entry, so
  // two of them among the ten give 189 and fail here.
  if (!v2udoza_buildPat(ctx, data, pat) || !v2udoza_buildPmt(ctx, data, pmt) || !v2udoza_buildSit(ctx, data, sit) ||
      pmt.size() > v2udoza::kPayloadSize) {
    return 0;
  }
  if (!v2udoza_writeSectionPacket(ctx, data, v2udoza::kPatPid, pat.data(), pat.size()) ||
      !v2udoza_writeSectionPacket(ctx, data, v2udoza::kPmtPid, pmt.data(), pmt.size()) ||
      !v2udoza_writeSectionPacket(ctx, data, v2udoza::kSitPid, sit.data(), sit.size())) {
    return 0;
  }
  // One packet per table, counted once the three writes have succeeded.
  data->packetCount += 3;
  return 1;
}
