// The work loop: waiting, the order of the streams, its failures and their codes.

#include <gtest/gtest.h>

#include <filesystem>

#include "Host.h"
#include "support/TempFolder.h"

namespace muxer_test {
namespace {

std::vector<uint16_t> mediaPids(const std::string& file) {
  std::vector<uint16_t> pids;
  for (const auto& packet : splitPackets(file)) {
    if (packet.unitStart() && (packet.pid() == 0x1011 || packet.pid() == 0x1100)) pids.push_back(packet.pid());
  }
  return pids;
}

class Work : public testing::Test {
 protected:
  zorp::test::TempFolder folder;
  Module module;
};

TEST_F(Work, WaitsForEveryStreamAndWritesOneAccessUnitPerCall) {
  Node node(module);
  ASSERT_TRUE(node.connectCommand("uri=" + folder.uri("out.m2ts") + " mux.streamcount=2"));
  ASSERT_TRUE(node.connect(0, kVideo));
  ASSERT_TRUE(node.connect(1, kAc3));
  ASSERT_TRUE(node.push(0, "presentationtime=0/1", "v"));
  EXPECT_EQ(node.work(), 1);
  EXPECT_FALSE(folder.exists("out.m2ts"));
  ASSERT_TRUE(node.push(1, "presentationtime=0/1", "a"));
  EXPECT_EQ(node.work(), 1);
  EXPECT_TRUE(folder.exists("out.m2ts"));
  EXPECT_EQ(ruk_listGetEntryCount(node.queue(0)), 0);
  EXPECT_EQ(ruk_listGetEntryCount(node.queue(1)), 1);
  EXPECT_FALSE(node.finished());
}

TEST_F(Work, InterleavesTheStreamsByTime) {
  // Video at 25 per second, audio every 1/50 s. The first video frame goes first; after that a stream goes ahead of
  // the first one only while it lies behind the latest time handed out.
  std::vector<Entry> entries;
  for (int i = 0; i < 3; ++i) entries.push_back({0, "presentationtime=" + std::to_string(i) + "/25", "v"});
  for (int i = 0; i < 6; ++i) entries.push_back({1, "presentationtime=" + std::to_string(i) + "/50", "a"});
  ASSERT_EQ(mux(module, folder.uri("out.m2ts"), {kVideo, kAc3}, entries), "");
  const std::vector<uint16_t> expected = {0x1011, 0x1011, 0x1100, 0x1100, 0x1011, 0x1100, 0x1100, 0x1100, 0x1100};
  EXPECT_EQ(mediaPids(folder.read("out.m2ts")), expected);
}

TEST_F(Work, RepeatsTheTablesAfterAThirdOfASecond) {
  std::vector<Entry> entries;
  for (int i = 0; i < 20; ++i) entries.push_back({0, "presentationtime=" + std::to_string(i) + "/25", "v"});
  ASSERT_EQ(mux(module, folder.uri("out.m2ts"), {kVideo}, entries), "");
  std::vector<size_t> pats;
  const auto packets = splitPackets(folder.read("out.m2ts"));
  int frame = -1;
  for (const auto& packet : packets) {
    if (packet.pid() == 0x1011) ++frame;
    if (packet.pid() == 0) pats.push_back(static_cast<size_t>(frame + 1));
  }
  // Before frame 0, then before the first frame past 1/3 s (frame 9 at 0.36 s), then past 0.36 + 1/3 s.
  EXPECT_EQ(pats, (std::vector<size_t>{0, 9, 18}));
}

TEST_F(Work, ReportsFailuresWithTextAndCode) {
  const struct {
    std::vector<std::string> streams;
    std::string uri;
    const char* text;
    int code;
  } cases[] = {
      {{kAc3}, folder.uri("a.m2ts"), "No nPCRStreamIndex was found. Please add a video to this stream", 0},
      {{"mediatype=video format=h264.video"},
       folder.uri("b.m2ts"),
       "the first video stream needs a \"framerate\" above 0 to time the PCR",
       0},
      {{"mediatype=video format=h264.video framerate=0/1"},
       folder.uri("b.m2ts"),
       "the first video stream needs a \"framerate\" above 0 to time the PCR",
       0},
      {{kVideo, kAc3, kAc3, kAc3, kAc3, kAc3, kAc3, kAc3, kAc3},
       folder.uri("c.m2ts"),
       "the streams need more room than the one packet of the PMT has",
       0},
      {{kVideo}, folder.uri("missing/folder/d.m2ts"), "could not open the target file", 88},
      // A drive path is no URI that the finish could open again.
      {{kVideo},
       std::filesystem::path(folder.path("e.m2ts")).string(),
       "the target \"uri\" must be a \"file\" URI or a reference without a scheme, with a path",
       0},
  };
  for (const auto& c : cases) {
    Module module;
    std::vector<Entry> entries;
    for (size_t i = 0; i < c.streams.size(); ++i) entries.push_back({static_cast<int>(i), "presentationtime=0/1", "x"});
    EXPECT_EQ(mux(module, c.uri, c.streams, entries), c.text);
    EXPECT_EQ(module.lastError(), c.code) << c.text;
  }
  EXPECT_FALSE(folder.exists("a.m2ts") || folder.exists("b.m2ts") || folder.exists("c.m2ts") ||
               folder.exists("e.m2ts"));
}

TEST_F(Work, ChecksThatEveryStreamIsConnectedBeforeItOpens) {
  Node node(module);
  ASSERT_TRUE(node.connectCommand("uri=" + folder.uri("out.m2ts") + " mux.streamcount=2"));
  ASSERT_TRUE(node.connect(1, kVideo));
  EXPECT_EQ(node.work(), 0);
  EXPECT_EQ(module.lastLog(), "description[i] == NULL || queue[i] == NULL");
}

TEST_F(Work, ReportsTheNodeFinishedAfterAFailedOpen) {
  Node node(module);
  ASSERT_TRUE(node.connectCommand("uri=" + folder.uri("no/such/out.m2ts") + " mux.streamcount=1"));
  ASSERT_TRUE(node.connect(0, kVideo));
  ASSERT_TRUE(node.push(0, "presentationtime=0/1", "v"));
  EXPECT_EQ(node.work(), 0);
  EXPECT_EQ(module.lastError(), 88);
  EXPECT_EQ(node.work(), 1);
  EXPECT_TRUE(node.finished());
}

TEST_F(Work, WritesTheDataOfAnEndOfStreamEntry) {
  ASSERT_EQ(mux(module, folder.uri("out.m2ts"), {kVideo, kAc3},
                {{0, "presentationtime=0/1", "v"},
                 {1, "presentationtime=0/1 endofstream=1", "last"},
                 {0, "presentationtime=1/25 endofstream=1", "end"}}),
            "");
  EXPECT_EQ(mediaPids(folder.read("out.m2ts")), (std::vector<uint16_t>{0x1011, 0x1011, 0x1100}));
  EXPECT_NE(folder.read("out.m2ts").find("last"), std::string::npos);
}

TEST_F(Work, EndsAStreamOnAnEndWithEmptyData) {
  // The last live stream ends with it, and the file is finished without a failure.
  ASSERT_EQ(mux(module, folder.uri("out.m2ts"), {kVideo, kAc3},
                {{1, "presentationtime=0/1", "a"},
                 {1, "endofstream=1", ""},
                 {0, "presentationtime=0/1", "v"},
                 {0, "presentationtime=1/25 endofstream=1", ""}}),
            "");
  EXPECT_EQ(mediaPids(folder.read("out.m2ts")), (std::vector<uint16_t>{0x1011, 0x1100}));
}

TEST_F(Work, TimesEntriesWithoutPresentationTimeByTheLastOne) {
  // The third video entry stands at 2/25 s, behind which both audio entries lie; it is written without time stamps.
  ASSERT_EQ(mux(module, folder.uri("out.m2ts"), {kVideo, kAc3},
                {{0, "presentationtime=0/1", "v"},
                 {0, "presentationtime=2/25", "v"},
                 {0, "keyframe=0", "w"},
                 {1, "presentationtime=1/50", "a"},
                 {1, "presentationtime=3/50", "a"}}),
            "");
  const std::string file = folder.read("out.m2ts");
  EXPECT_EQ(mediaPids(file), (std::vector<uint16_t>{0x1011, 0x1011, 0x1100, 0x1100, 0x1011}));
  EXPECT_NE(file.find(bytes("00 00 01 E0 00 04 84 00 00") + "w"), std::string::npos);
}

TEST_F(Work, KeepsThePcrRisingWithBFrames) {
  // Decode order I P B B with presentation 2, 5, 3, 4 frames after decoding starts at -1: the clock follows the
  // decode times, shifted by the first frame's reordering delay.
  const int presentation[] = {1, 4, 2, 3, 7, 5, 6, 10, 8, 9, 13, 11, 12};
  std::vector<Entry> entries;
  for (int i = 0; i < 13; ++i) {
    entries.push_back(
        {0, "presentationtime=" + std::to_string(presentation[i]) + "/25 decodetime=" + std::to_string(i - 1) + "/25",
         "v"});
  }
  ASSERT_EQ(mux(module, folder.uri("out.m2ts"), {kVideo}, entries), "");
  std::vector<uint64_t> pcrs;
  for (const auto& packet : splitPackets(folder.read("out.m2ts"))) {
    if (packet.pid() != 0x1001) continue;
    uint64_t field = 0;
    for (int i = 6; i < 12; ++i) field = field << 8 | static_cast<uint8_t>(packet.packet[static_cast<size_t>(i)]);
    pcrs.push_back((field >> 15) * 300 + (field & 0x1FF));
  }
  ASSERT_EQ(pcrs.size(), 6u);
  // Each PCR is the decode time of its frame plus 2/25 s, at 27 MHz, plus 599.5 s.
  for (size_t k = 0; k < pcrs.size(); ++k) {
    const int64_t frame = static_cast<int64_t>(2 * k + 1);
    EXPECT_EQ(pcrs[k], static_cast<uint64_t>((frame - 1 + 2) * 27'000'000 / 25 + 16'186'500'000)) << k;
  }
}

}  // namespace
}  // namespace muxer_test
