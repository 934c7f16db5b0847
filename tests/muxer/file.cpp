// The file that a node writes: tables, packets, PCR, stamps, fill and metadata, byte for byte.

#include <gtest/gtest.h>

#include <cstdlib>

#include "Host.h"
#include "support/TempFolder.h"

namespace muxer_test {
namespace {

constexpr const char* kPat = "00 00 B0 11 00 01 C1 00 00 00 00 E0 1F 00 01 E1 00 24 AC 48 84";
constexpr const char* kSit = "00 7F F0 19 FF FF C1 00 00 F0 0A 63 08 C1 5A AE FF FF FF FF FF 00 01 80 00 34 1E E7 4E";
constexpr const char* kH264Ac3Pmt =
    "00 02 B0 3C 00 01 C1 00 00 F0 01 F0 0C 05 04 48 44 4D 56 88 04 0F FF FC FC 1B F0 11 F0 0A 05 08 48 44 4D 56 FF 1B "
    "63 3F 81 F1 00 F0 0F 05 04 41 43 2D 33 81 07 08 28 03 FF 0F 00 3F 0F 12 F3 F7";

std::string padded(const std::string& section) { return section + std::string(184 - section.size(), '\xFF'); }

/// The time of frame n at 25 per second.
std::string at25(int frame) { return std::to_string(frame) + "/25"; }

class MuxerFile : public testing::Test {
 protected:
  std::string target() const { return folder.uri("film.m2ts"); }
  std::vector<SourcePacket> packets() const { return splitPackets(folder.read("film.m2ts")); }

  zorp::test::TempFolder folder;
  Module module;
};

TEST_F(MuxerFile, OneVideoStreamOfFourFrames) {
  {
    Node node(module);
    ASSERT_TRUE(node.connectCommand("uri=" + target() + " mux.streamcount=1"));
    ASSERT_TRUE(node.connect(
        0, "mediatype=video format=h264.video framerate=25/1 muxer.metadatauri=" + folder.uri("film.xml")));
    for (int frame = 0; frame < 4; ++frame) {
      ASSERT_TRUE(node.push(
          0, "presentationtime=" + at25(frame) + " keyframe=" + (frame == 0 ? "1" : "0") + " width=1920 height=1080",
          std::string(10, static_cast<char>(frame))));
    }
    ASSERT_TRUE(node.push(0, "endofstream=1", nullptr));
    ASSERT_TRUE(node.runToEnd()) << module.lastLog();
  }
  const auto file = packets();
  ASSERT_EQ(file.size(), 32u);
  // PAT, PMT, SIT; frame 0; PCR, frame 1; frame 2; PCR, frame 3; null packets.
  const std::vector<uint16_t> pids = {0x0000, 0x0100, 0x001F, 0x1011, 0x1001, 0x1011, 0x1011, 0x1001, 0x1011};
  for (size_t i = 0; i < pids.size(); ++i) EXPECT_EQ(file[i].pid(), pids[i]) << i;
  for (size_t i = pids.size(); i < file.size(); ++i) {
    EXPECT_EQ(hex(file[i].packet.substr(0, 3)), "47 1F FF") << i;
    EXPECT_EQ(file[i].payload(), std::string(184, '\xFF'));
  }
  EXPECT_EQ(file[0].packet, bytes("47 40 00 10") + padded(bytes(kPat)));
  EXPECT_EQ(file[2].packet, bytes("47 40 1F 10") + padded(bytes(kSit)));
  // The PCR of frame 1: 1/25 s at 27 MHz plus 599.5 s.
  EXPECT_EQ(hex(file[4].packet.substr(0, 12)), "47 10 01 20 B7 10 " + hex(bytes("01 9B AB E4 7E 00")));
  // Frame 0: PES header, PTS 600 s, then the ten bytes behind 173 bytes of adaptation field.
  EXPECT_EQ(hex(file[3].packet.substr(0, 6)), "47 50 11 30 9F 00");
  EXPECT_EQ(hex(file[3].payload()), "00 00 01 E0 00 12 84 80 05 21 0C DF F3 01 00 00 00 00 00 00 00 00 00 00");

  // Every packet up to the one after the first PCR packet carries the start value; then one step per packet.
  for (size_t i = 0; i <= 5; ++i) EXPECT_EQ(file[i].stamp, 93'872'655u) << i;
  const uint32_t step = file[6].stamp - file[5].stamp;
  EXPECT_GT(step, 0u);
  for (size_t i = 6; i < file.size(); ++i) EXPECT_EQ(file[i].stamp - file[i - 1].stamp, step) << i;

  const std::string metadata = folder.read("film.xml");
  EXPECT_NE(metadata.find("<int key=\"ts_recording_rate\" val=\"" + std::to_string(5'076'000'000LL / step) + "\" />"),
            std::string::npos)
      << metadata;
  EXPECT_NE(metadata.find("<keyframe pts=\"54000000\" pkt=\"0\" srcpkt=\"3\" dstpacket=\"1\" />"), std::string::npos)
      << metadata;
  EXPECT_NE(metadata.find("<int key=\"number_of_stream_packets_0\" val=\"32\" />"), std::string::npos);
  EXPECT_NE(metadata.find("<int key=\"number_of_source_packets_0\" val=\"4\" />"), std::string::npos);
}

TEST_F(MuxerFile, PmtDescribesH264AndAc3) {
  {
    Node node(module);
    ASSERT_TRUE(node.connectCommand("uri=" + target() + " mux.streamcount=2"));
    ASSERT_TRUE(node.connect(0, "mediatype=video format=h264.video framerate=25/1"));
    ASSERT_TRUE(node.connect(1, "mediatype=audio format=audio.ac3 languageiso639=eng"));
    ASSERT_TRUE(node.push(0, "presentationtime=0/1 width=1920 height=1080", std::string(5, 'v')));
    ASSERT_TRUE(node.push(1, "presentationtime=0/1 samplerate=48000 channels=6", std::string(200, 'a')));
    ASSERT_TRUE(node.push(0, "endofstream=1", nullptr));
    ASSERT_TRUE(node.push(1, "endofstream=1", nullptr));
    ASSERT_TRUE(node.runToEnd()) << module.lastLog();
  }
  const auto file = packets();
  ASSERT_GE(file.size(), 6u);
  EXPECT_EQ(file[1].packet, bytes("47 41 00 10") + padded(bytes(kH264Ac3Pmt)));
  // Video first, then the AC-3 PES of 200 + 17 bytes: a full packet with priority, and a stuffed one without.
  EXPECT_EQ(file[3].pid(), 0x1011);
  EXPECT_EQ(hex(file[4].packet.substr(0, 4)), "47 71 00 10");
  EXPECT_EQ(hex(file[4].payload().substr(0, 17)), "00 00 01 FD 00 D3 84 81 08 21 0C DF F3 01 0F 81 71");
  EXPECT_EQ(hex(file[5].packet.substr(0, 4)), "47 11 00 31");
}

TEST_F(MuxerFile, StampsWithoutAPcrRateAsWithOne) {
  for (const int frames : {1, 2, 3}) {  // no PCR packet, then one
    Module module;
    std::vector<Entry> entries;
    for (int i = 0; i < frames; ++i) entries.push_back({0, "presentationtime=" + at25(i), "v"});
    ASSERT_EQ(
        mux(module, target(),
            {"mediatype=video format=h264.video framerate=25/1 muxer.metadatauri=" + folder.uri("film.xml")}, entries),
        "");
    for (const auto& packet : packets()) EXPECT_EQ(packet.stamp, 93'872'655u) << frames;
    EXPECT_NE(folder.read("film.xml").find("<int key=\"ts_recording_rate\" val=\"4\" />"), std::string::npos);
  }
}

TEST_F(MuxerFile, WrapsArrivalStampsBelow2To30) {
  // A frame every 100 s over a few packets: each step is far above 2^30 ticks.
  std::vector<Entry> entries;
  for (int i = 0; i < 8; ++i) entries.push_back({0, "presentationtime=" + std::to_string(100 * i) + "/1", "v"});
  ASSERT_EQ(mux(module, target(), {"mediatype=video format=mpeg2.video framerate=1/100"}, entries), "");
  int steps = 0;
  for (const auto& packet : packets()) {
    EXPECT_LT(packet.stamp, 1u << 30);
    steps += packet.stamp != 93'872'655u;
  }
  EXPECT_GT(steps, 0);
}

TEST_F(MuxerFile, StampsRunOnAcrossTheBlocksOfTheRewrite) {
  // Thousands of packets: the stamps are rewritten a block at a time, and must go on from block to block as if
  // written one by one. Each step is the whole or next whole of the ticks in force, which change only after a PCR.
  std::vector<Entry> entries;
  for (int i = 0; i < 200; ++i)
    entries.push_back({0, "presentationtime=" + at25(i), std::string(10'000 + 37 * i, 'v')});
  ASSERT_EQ(mux(module, target(), {"mediatype=video format=h264.video framerate=25/1"}, entries), "");
  const auto file = packets();
  ASSERT_GT(file.size(), 3u * 4096);
  std::vector<bool> afterPcr(file.size() + 2, false);
  for (size_t i = 0; i < file.size(); ++i) {
    if (file[i].pid() == 0x1001) afterPcr[i + 1] = afterPcr[i + 2] = true;
  }
  const auto step = [&](size_t i) { return static_cast<int64_t>((file[i].stamp - file[i - 1].stamp) & 0x3FFFFFFF); };
  for (size_t i = 2; i < file.size(); ++i) {
    if (!afterPcr[i]) {
      EXPECT_LE(std::abs(step(i) - step(i - 1)), 1) << i;
    }
  }
}

}  // namespace
}  // namespace muxer_test
