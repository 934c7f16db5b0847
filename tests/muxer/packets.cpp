// PES packets and how they are cut into transport packets.

#include <gtest/gtest.h>

#include <map>

#include "Host.h"
#include "support/TempFolder.h"

namespace muxer_test {
namespace {

// Muxes entries into a temporary folder and picks the media packets out of the file. Tests that
// run a table of cases declare a local module, and mostly a local folder too, which hide these
// members so that no case sees the log or file of another.
class Packets : public testing::Test {
 protected:
  /// The packets of the streams' PES packets (PID 0x1011 or 0x1100) in a file of these entries.
  std::vector<SourcePacket> media(const std::vector<std::string>& streams, const std::vector<Entry>& entries) {
    // Checked with EXPECT because the ASSERT macros of GoogleTest return without a value and so
    // work only in void functions.
    const std::string failure = mux(module, folder.uri("out.m2ts"), streams, entries);
    EXPECT_EQ(failure, "");
    std::vector<SourcePacket> found;
    for (auto& packet : splitPackets(folder.read("out.m2ts"))) {
      // Leaves out tables, PCR and null packets, and also a second audio stream, which goes on
      // 0x1101.
      if (packet.pid() == 0x1011 || packet.pid() == 0x1100) found.push_back(std::move(packet));
    }
    return found;
  }
  /// The PES of the one access unit in these packets, put back together.
  static std::string pes(const std::vector<SourcePacket>& packets) {
    // Works because payload() leaves out the adaptation field, and with it the stuffing. Packets
    // of several access units would simply run together.
    std::string joined;
    for (const auto& packet : packets) joined += packet.payload();
    return joined;
  }

  zorp::test::TempFolder folder;
  Module module;
};

// Stuffing goes into the adaptation field, whose length byte does not count itself. Ten bytes of
// data make a PES of 24, which leaves 160 of 184 bytes to fill: one length byte and 159 more.
TEST_F(Packets, CutsPesPacketsInto184BytePayloadsWithStuffingAtTheEnd) {
  // The PES header of a video entry with a presentation time is 14 bytes.
  const struct {
    size_t data;
    std::vector<int> adaptationLengths;  // per packet, -1 for none
  } cases[] = {
      {10, {159}},  // a PES of 24 bytes
      {184 - 14, {-1}},
      {368 - 14, {-1, -1}},
      {184 + 183 - 14, {-1, 1, 182}},
  };
  // The last case has 367 bytes, so 183 remain after a full packet, one too few for another. The
  // smallest field written is two bytes, length and flags, so the second packet takes 182 bytes
  // and the third the last one, behind a field of length 182: 184 + 182 + 1 = 367.
  for (const auto& c : cases) {
    Module module;
    zorp::test::TempFolder folder;
    const std::string data(c.data, 'x');
    ASSERT_EQ(mux(module, folder.uri("out.m2ts"), {kVideo}, {{0, "presentationtime=0/1", data}}), "");
    std::vector<SourcePacket> packets;
    for (auto& packet : splitPackets(folder.read("out.m2ts"))) {
      if (packet.pid() == 0x1011) packets.push_back(std::move(packet));
    }
    ASSERT_EQ(packets.size(), c.adaptationLengths.size()) << c.data;
    for (size_t i = 0; i < packets.size(); ++i) {
      EXPECT_EQ(packets[i].unitStart(), i == 0) << c.data << " " << i;
      // 1 stands for payload alone, 3 for an adaptation field followed by payload.
      EXPECT_EQ(packets[i].adaptationControl(), c.adaptationLengths[i] < 0 ? 1 : 3) << c.data << " " << i;
      if (c.adaptationLengths[i] >= 0) {
        EXPECT_EQ(static_cast<uint8_t>(packets[i].packet[4]), c.adaptationLengths[i]) << c.data << " " << i;
        EXPECT_EQ(packets[i].packet[5], 0) << "flags";
      }
    }
    EXPECT_EQ(pes(packets).substr(14), data) << c.data;
  }
}

TEST_F(Packets, WritesTheTimeStampsThatTheStreamKindTakes) {
  // Video with both times carries PTS and DTS, 5 bytes each, hence the header length 0A. A decode
  // time alone writes neither stamp, and AC-3 drops its decode time but has 3 bytes of extension
  // in any case. Times are offset by 600 s: 1 s becomes 54,090,000 at 90 kHz, which is 21 0C E5 B2
  // 21.
  const struct {
    const char* stream;
    const char* entry;
    const char* header;  // the PES up to its payload
  } cases[] = {
      {kVideo, "presentationtime=1/1 decodetime=24/25", "00 00 01 E0 00 11 84 C0 0A 31 0C E5 B2 21 11 0C E5 96 01"},
      {kVideo, "presentationtime=1/1", "00 00 01 E0 00 0C 84 80 05 21 0C E5 B2 21"},
      {kVideo, "decodetime=1/1", "00 00 01 E0 00 07 84 00 00"},
      {"mediatype=audio format=audio.ac3 languageiso639=eng", "presentationtime=1/1 decodetime=24/25",
       "00 00 01 FD 00 0F 84 81 08 21 0C E5 B2 21 0F 81 71"},
      {"mediatype=audio format=audio.ac3 languageiso639=eng", "", "00 00 01 FD 00 0A 84 01 03 0F 81 71"},
  };
  for (const auto& c : cases) {
    Module module;
    zorp::test::TempFolder folder;
    const bool audio = std::string_view(c.stream).starts_with("mediatype=audio");
    // The video stream is there in every case and takes index 0, so the audio stream under test is
    // stream 1.
    std::vector<std::string> streams = {kVideo};
    if (audio) streams.push_back(c.stream);
    std::vector<Entry> entries = {{audio ? 1 : 0, c.entry, std::string(4, 'p')}};
    if (audio) entries.push_back({0, "presentationtime=2/1", std::string(4, 'v')});
    ASSERT_EQ(mux(module, folder.uri("out.m2ts"), streams, entries), "") << c.entry;
    std::vector<SourcePacket> packets;
    for (auto& packet : splitPackets(folder.read("out.m2ts"))) {
      if (packet.pid() == (audio ? 0x1100 : 0x1011)) packets.push_back(std::move(packet));
    }
    // Header and four bytes of data fit in one packet, so its payload is the whole PES and can be
    // compared at once.
    ASSERT_EQ(packets.size(), 1u) << c.entry;
    EXPECT_EQ(hex(packets[0].payload()), std::string(c.header) + " 70 70 70 70") << c.entry;
  }
}

// The length field has 16 bits and cannot hold 65,536 bytes of data plus the header. Zero leaves
// the length open, which the standard allows for video in a transport stream.
TEST_F(Packets, GivesLongPesPacketsLengthZero) {
  const auto packets = media({kVideo}, {{0, "presentationtime=0/1", std::string(65'536, 'x')}});
  EXPECT_EQ(hex(pes(packets).substr(0, 6)), "00 00 01 E0 00 00");
  EXPECT_EQ(pes(packets).size(), 65'536u + 14);
}

TEST_F(Packets, SwapsPcmSamplesBehindTheLpcmHeader) {
  // The first two header bytes are the size of a nominal packet, not of the data at hand: 240
  // frames × 2 channels × 2 bytes = 960 = 03 C0, and with 6 channels 2880 = 0B 40. The third byte
  // changes with the channel count.
  const struct {
    int channels;
    const char* header;
  } cases[] = {{2, "03 C0 31 40"}, {6, "0B 40 91 40"}};
  for (const auto& c : cases) {
    Module module;
    zorp::test::TempFolder folder;
    ASSERT_EQ(mux(module, folder.uri("out.m2ts"),
                  {kVideo, "mediatype=audio format=audio.pcm.s16le languageiso639=eng pcm.framesperpacket=240"},
                  {{0, "presentationtime=0/1", "v"},
                   {1, "presentationtime=0/1 samplerate=48000 channels=" + std::to_string(c.channels),
                    bytes("01 02 03 04 05")}}),
              "");
    std::string audio;
    for (const auto& packet : splitPackets(folder.read("out.m2ts"))) {
      if (packet.pid() == 0x1100) audio += packet.payload();
    }
    EXPECT_EQ(hex(audio), "00 00 01 BD 00 10 84 80 05 21 0C DF F3 01 " + std::string(c.header) + " 02 01 04 03");
  }
}

TEST_F(Packets, DeclaresPcmWithItsOwnChannelsBehindAnotherAudioStream) {
  // The recording's channel count is the AC-3 stream's 6; the PCM stream, the second audio stream on 0x1101, has 2,
  // and says so.
  ASSERT_EQ(mux(module, folder.uri("out.m2ts"),
                {kVideo, "mediatype=audio format=audio.ac3 languageiso639=eng",
                 "mediatype=audio format=audio.pcm.s16le languageiso639=eng pcm.framesperpacket=240"},
                {{0, "presentationtime=0/1", "v"},
                 {1, "presentationtime=0/1 samplerate=48000 channels=6", "a"},
                 {2, "presentationtime=0/1 samplerate=48000 channels=2", bytes("01 02")}}),
            "");
  const auto packets = splitPackets(folder.read("out.m2ts"));
  std::string pcm;
  for (const auto& packet : packets) {
    // The start code with stream id BD picks the packet that opens the PES, so that the offset of
    // 14 below skips its header.
    if (packet.pid() == 0x1101 && (packet.payload().substr(0, 4) == bytes("00 00 01 BD"))) pcm = packet.payload();
  }
  EXPECT_EQ(hex(pcm.substr(14)), "03 C0 31 40 02 01");
  // The PMT entry for PID 0x1101, written as F1 01 with its reserved bits set. The 31 near its end
  // is the byte that the PCM header above has in third place for 2 channels.
  EXPECT_NE(packets[1].payload().find(bytes("80 F1 01 F0 0A 05 08 48 44 4D 56 FF 80 31 7F")), std::string::npos);
}

TEST_F(Packets, RefusesPcmOfAnotherChannelCountBeforeTheOpen) {
  const struct {
    const char* words;
    const char* text;
  } cases[] = {
      {"samplerate=48000 channels=1", "the PCM stream 1 has a channel count of 1, where it takes 2 or 6"},
      {"samplerate=48000 channels=4", "the PCM stream 1 has a channel count of 4, where it takes 2 or 6"},
      {"samplerate=48000 channels=8", "the PCM stream 1 has a channel count of 8, where it takes 2 or 6"},
      {"samplerate=48000", "the PCM stream 1 names no channel count, where it takes 2 or 6"},
  };
  for (const auto& c : cases) {
    // A new module for each case starts with an empty log, so the count of one entry below belongs
    // to this case alone.
    Module module;
    const std::string failure =
        mux(module, folder.uri("out.m2ts"),
            {kVideo, "mediatype=audio format=audio.pcm.s16le languageiso639=eng pcm.framesperpacket=240"},
            {{0, "presentationtime=0/1", "v"}, {1, "presentationtime=0/1 " + std::string(c.words), "ab"}});
    EXPECT_EQ(failure, c.text);
    EXPECT_EQ(module.log().size(), 1u) << c.words;
    // The check of the channel count must come before the target is created, so a refused job
    // leaves no file behind.
    EXPECT_FALSE(folder.exists("out.m2ts")) << c.words;
  }
}

TEST_F(Packets, CountsContinuityPerPidAndGivesStuffedAc3PacketsNoPriority) {
  // The AC-3 PES has 200 + 17 bytes and so takes two packets, one full and one stuffed. The 20
  // video entries of one byte take a packet each, enough to carry the 4-bit counter past 15.
  std::vector<Entry> entries = {{1, "presentationtime=0/1", std::string(200, 'a')}, {1, "endofstream=1", {}}};
  for (int i = 0; i < 20; ++i) entries.push_back({0, "presentationtime=" + std::to_string(i) + "/25", "v"});
  ASSERT_EQ(
      mux(module, folder.uri("out.m2ts"), {kVideo, "mediatype=audio format=audio.ac3 languageiso639=eng"}, entries),
      "");
  // A PID not seen before starts at 0 in the map, so the first packet of each PID must carry 0.
  // Tables and null packets are checked as well.
  std::map<uint16_t, int> next;
  for (const auto& packet : splitPackets(folder.read("out.m2ts"))) {
    // The PCR packets have no payload, and the counter moves only with payload, so theirs stays at
    // 0.
    if (packet.pid() == 0x1001) {
      EXPECT_EQ(packet.continuity(), 0);
      continue;
    }
    EXPECT_EQ(packet.continuity(), next[packet.pid()]) << packet.pid();
    next[packet.pid()] = (packet.continuity() + 1) % 16;
    if (packet.pid() == 0x1100) {
      // An adaptation control of 1 means a packet without stuffing; only those of the AC-3 stream
      // carry the priority bit.
      EXPECT_EQ(packet.priority(), packet.adaptationControl() == 1);
    }
  }
  EXPECT_EQ(next[0x1100], 2);
  EXPECT_EQ(next[0x1011], 20 % 16);
}

}  // namespace
}  // namespace muxer_test
