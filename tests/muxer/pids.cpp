// The PIDs of the streams: each stream its own, so that a reader can take every track apart.

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "Host.h"
#include "support/TempFolder.h"

namespace muxer_test {
namespace {

constexpr const char* kH264 = kVideo;
constexpr const char* kPcm = "mediatype=audio format=audio.pcm.s16le languageiso639=deu pcm.framesperpacket=240";
constexpr const char* kMpeg2 = "mediatype=video format=mpeg2.video framerate=25/1";

/// The (stream_type, PID) pairs of the PMT's stream loop, in order.
std::vector<std::pair<int, int>> pmtStreams(const SourcePacket& pmt) {
  const std::string payload = pmt.payload();
  const auto byte = [&](size_t at) { return static_cast<uint8_t>(payload.at(at)); };
  // Pointer field, table id, then the 12-bit section length; the loop starts behind the 12 program info bytes.
  const size_t end = 4 + ((byte(2) & 0x0F) << 8 | byte(3)) - 4;
  std::vector<std::pair<int, int>> streams;
  for (size_t at = 13 + 12; at < end; at += 5 + ((byte(at + 3) & 0x0F) << 8 | byte(at + 4))) {
    streams.emplace_back(byte(at), (byte(at + 1) & 0x1F) << 8 | byte(at + 2));
  }
  return streams;
}

class Pids : public testing::Test {
 protected:
  zorp::test::TempFolder folder;
  Module module;
};

TEST_F(Pids, GiveEachStreamOfAKindItsOwnPidInIndexOrder) {
  // Two audio and two video streams, mixed, connected last index first: the PIDs follow the indices, not the
  // order of the connections. The mark of stream k is the letter 'A' + k in its data.
  const std::vector<std::string> streams = {kAc3, kH264, kPcm, kMpeg2};
  {
    Node node(module);
    ASSERT_TRUE(node.connectCommand("uri=" + folder.uri("out.m2ts") + " mux.streamcount=4"));
    for (int index = 3; index >= 0; --index) ASSERT_TRUE(node.connect(index, streams[static_cast<size_t>(index)]));
    for (int frame = 0; frame < 3; ++frame) {
      const std::string time = "presentationtime=" + std::to_string(frame) + "/25";
      ASSERT_TRUE(node.push(0, time, std::string(20, 'A')));
      ASSERT_TRUE(node.push(1, time + " width=1920 height=1080", std::string(30, 'B')));
      ASSERT_TRUE(node.push(2, time + " samplerate=48000 channels=2", std::string(40, 'C')));
      ASSERT_TRUE(node.push(3, time + " width=720 height=576", std::string(50, 'D')));
    }
    for (int index = 0; index < 4; ++index) ASSERT_TRUE(node.push(index, "endofstream=1", nullptr));
    ASSERT_TRUE(node.runToEnd()) << module.lastLog();
  }
  const auto packets = splitPackets(folder.read("out.m2ts"));
  ASSERT_EQ(packets[1].pid(), 0x0100);
  const std::vector<std::pair<int, int>> expected = {{0x81, 0x1100}, {0x1B, 0x1011}, {0x80, 0x1101}, {0x02, 0x1012}};
  EXPECT_EQ(pmtStreams(packets[1]), expected);

  // Each PID carries the PES packets of its stream alone, three of them, with a continuity counter of its own.
  const std::map<int, std::pair<std::string, char>> kinds = {{0x1100, {"00 00 01 FD", 'A'}},
                                                             {0x1011, {"00 00 01 E0", 'B'}},
                                                             {0x1101, {"00 00 01 BD", 'C'}},
                                                             {0x1012, {"00 00 01 E0", 'D'}}};
  std::map<int, int> pesPackets, next;
  for (const auto& packet : packets) {
    const auto kind = kinds.find(packet.pid());
    if (kind == kinds.end()) continue;
    EXPECT_EQ(packet.continuity(), next[packet.pid()]) << packet.pid();
    next[packet.pid()] = (packet.continuity() + 1) % 16;
    if (!packet.unitStart()) continue;
    ++pesPackets[packet.pid()];
    const std::string payload = packet.payload();
    EXPECT_EQ(hex(payload.substr(0, 4)), kind->second.first) << packet.pid();
    EXPECT_EQ(payload.back(), kind->second.second) << packet.pid();
  }
  EXPECT_EQ(pesPackets, (std::map<int, int>{{0x1011, 3}, {0x1012, 3}, {0x1100, 3}, {0x1101, 3}}));
}

TEST_F(Pids, KeepTheFirstOfEachKindOnTheOnePidThatAllHadBefore) {
  // One video and one audio stream, the audio stream first: 0x1011 and 0x1100, as a file of two streams always had.
  ASSERT_EQ(mux(module, folder.uri("out.m2ts"), {kPcm, kH264},
                {{1, "presentationtime=0/1", "v"}, {0, "presentationtime=0/1 samplerate=48000 channels=2", "aa"}}),
            "");
  const auto packets = splitPackets(folder.read("out.m2ts"));
  EXPECT_EQ(pmtStreams(packets[1]), (std::vector<std::pair<int, int>>{{0x80, 0x1100}, {0x1B, 0x1011}}));
}

}  // namespace
}  // namespace muxer_test
