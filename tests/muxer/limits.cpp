// Times at the edges of the clocks: fields taken modulo their ranges, and values that do not fit failing the work
// call with a log entry that names them.

#include <gtest/gtest.h>

#include "Host.h"
#include "support/TempFolder.h"

namespace muxer_test {
namespace {

struct Pcr {
  uint64_t base, reserved, extension;
};

/// The fields of a PCR packet's PCR.
Pcr pcrOf(const SourcePacket& packet) {
  uint64_t field = 0;
  for (size_t i = 6; i < 12; ++i) field = field << 8 | static_cast<uint8_t>(packet.packet[i]);
  return {field >> 15, field >> 9 & 0x3F, field & 0x1FF};
}

/// The 33 bits of the PTS of a PES at the start of the packet's payload.
uint64_t ptsOf(const SourcePacket& packet) {
  const std::string pes = packet.payload();
  const auto byte = [&](size_t at) { return uint64_t{static_cast<uint8_t>(pes.at(at))}; };
  return (byte(9) >> 1 & 7) << 30 | byte(10) << 22 | (byte(11) >> 1) << 15 | byte(12) << 7 | byte(13) >> 1;
}

class Limits : public testing::Test {
 protected:
  zorp::test::TempFolder folder;
  Module module;
};

TEST_F(Limits, TakesPcrAndPtsOfTimesNear600SecondsBelowZeroModuloTheirRanges) {
  // Frames at -601, -4201/7, -600 and -599 s; the PCRs go with frames 1 and 3. 13818-1 counts the PCR modulo
  // 2^33 × 300 and the PTS modulo 2^33, both from 0 up.
  ASSERT_EQ(mux(module, folder.uri("out.m2ts"), {kVideo},
                {{0, "presentationtime=-601/1", "v"},
                 {0, "presentationtime=-4201/7", "v"},
                 {0, "presentationtime=-600/1", "v"},
                 {0, "presentationtime=-599/1", "v"}}),
            "");
  std::vector<Pcr> pcrs;
  std::vector<uint64_t> ptss;
  for (const auto& packet : splitPackets(folder.read("out.m2ts"))) {
    if (packet.pid() == 0x1001) pcrs.push_back(pcrOf(packet));
    if (packet.pid() == 0x1011 && packet.unitStart()) ptss.push_back(ptsOf(packet));
  }
  ASSERT_EQ(pcrs.size(), 2u);
  // -4201/7 s is -16,203,857,142.86 ticks of 27 MHz, rounded down by the host; plus 599.5 s that is -17,357,143
  // = -57,858 × 300 + 257, and -57,858 modulo 2^33 is 8,589,876,734.
  EXPECT_EQ(pcrs[0].base, 8'589'876'734u);
  EXPECT_EQ(pcrs[0].reserved, 0x3Fu);
  EXPECT_EQ(pcrs[0].extension, 257u);
  // -599 s: 13,500,000 ticks above 0, that is 45,000 × 300.
  EXPECT_EQ(pcrs[1].base, 45'000u);
  EXPECT_EQ(pcrs[1].reserved, 0x3Fu);
  EXPECT_EQ(pcrs[1].extension, 0u);
  // PTS: -90,000, -12,858 (-54,012,857.14 rounded down, plus 54,000,000), 0 and 90,000, modulo 2^33.
  EXPECT_EQ(ptss, (std::vector<uint64_t>{8'589'844'592, 8'589'921'734, 0, 90'000}));
}

TEST_F(Limits, FailsTheWorkCallWithOneLogEntryForAValueThatDoesNotFit) {
  const struct {
    std::string video;
    std::vector<Entry> entries;
    const char* text;
  } cases[] = {
      {kVideo,
       {{0, "presentationtime=1000000000000/1", "v"}, {0, "presentationtime=25000000000001/25", "v"}},
       "the PCR of a time does not fit the host's fractions: (1000000000000 + 1/25) s at 27000000 per second"},
      {"mediatype=video format=h264.video framerate=1/9223372036854775807",
       {{0, "presentationtime=0/1", "v"}},
       "the PCR clock does not fit the host's fractions: 600 s + 9223372036854775807 s"},
      {kVideo,
       {{0, "presentationtime=1/4611686018427387904", "v"}},
       "the time left until the PSI tables are due does not fit the host's fractions: 1/3 s - "
       "1/4611686018427387904 s"},
      {kVideo,
       {{0, "presentationtime=1/3 decodetime=-1/4611686018427387904", "v"}},
       "the reordering delay of the PCR stream does not fit the host's fractions: 1/3 s - "
       "(-1 + 4611686018427387903/4611686018427387904) s"},
      // The ticks fit, but not with the offset of 599.5 s.
      {kVideo,
       {{0, "presentationtime=341606371735/1", "v"}, {0, "presentationtime=8540159293376/25", "v"}},
       "the PCR of a time does not fit in 64 bits: (341606371735 + 1/25) s at 27000000 per second, plus "
       "16186500000"},
      // The time stamps of an audio stream, which has no PCR.
      {kVideo,
       {{0, "presentationtime=0/1", "v"}, {1, "presentationtime=1000000000000000/1", "a"}},
       "the PTS or DTS of a time does not fit the host's fractions: 1000000000000000 s at 90000 per second"},
      {kVideo,
       {{0, "presentationtime=0/1", "v"}, {1, "presentationtime=102481911520608/1", "a"}},
       "the PTS or DTS of a time does not fit in 64 bits: 102481911520608 s at 90000 per second, plus 54000000"},
  };
  for (const auto& c : cases) {
    Module module;
    EXPECT_EQ(mux(module, folder.uri("out.m2ts"), {c.video, kAc3}, c.entries), c.text);
    EXPECT_EQ(module.log().size(), 1u) << c.text;
  }
}

}  // namespace
}  // namespace muxer_test
