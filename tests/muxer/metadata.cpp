// The muxer-metadata document.

#include <gtest/gtest.h>

#include "metadata/CFfmpeg05Metadata.h"
#include "support/TempFolder.h"

namespace muxer_test {
namespace {

using ffmpeg05_meta::CFfmpeg05Metadata;

// Gives each test a temporary folder of its own and a way to feed the reader hand-written
// elements. The elements go into the document as they stand, so a test can also pass a broken one.
class Metadata : public testing::Test {
 protected:
  /// Reads a document of these elements into `into`.
  bool read(const std::string& elements, CFfmpeg05Metadata& into) {
    folder.write("in.xml",
                 "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<muxer-metadata>" + elements + "</muxer-metadata>\n");
    return into.read(folder.path("in.xml").c_str());
  }
  zorp::test::TempFolder folder;
};

// The writer fixes the order of the elements, not the order of the calls: the channels are set
// before the sample rate here, yet samplerate_0 comes before channel_0.
TEST_F(Metadata, WritesTheDocumentInItsLayout) {
  CFfmpeg05Metadata metadata;
  metadata.setTsRecordingRate(4);
  metadata.setLastPts(54'000'000);
  metadata.setNumberOfStreamPackets(96);
  metadata.setNumberOfSourcePackets(4);
  metadata.setWidth(1920);
  metadata.setHeight(1080);
  metadata.setChannels(6);
  metadata.setSampleRate(48000);
  metadata.setFramerateNum(24000);
  metadata.setFramerateDen(1001);
  // The arguments are pts, pkt, srcpkt and dstpacket in that order. All four differ, so a swapped
  // pair would show in the output.
  metadata.addKeyframe(54'000'000, 0, 3, 271);
  ASSERT_TRUE(metadata.write(folder.path("out.xml").c_str()));
  // The whole text is compared, so indentation, attribute order and the last line break are part
  // of the layout too.
  EXPECT_EQ(folder.read("out.xml"),
            "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
            "<muxer-metadata>\n"
            "    <int key=\"ts_recording_rate\" val=\"4\" />\n"
            "    <int key=\"last_pts\" val=\"54000000\" />\n"
            "    <int key=\"number_of_stream_packets_0\" val=\"96\" />\n"
            "    <int key=\"number_of_source_packets_0\" val=\"4\" />\n"
            "    <int key=\"width_0\" val=\"1920\" />\n"
            "    <int key=\"height_0\" val=\"1080\" />\n"
            "    <int key=\"samplerate_0\" val=\"48000\" />\n"
            "    <int key=\"channel_0\" val=\"6\" />\n"
            "    <int key=\"framerate_num\" val=\"24000\" />\n"
            "    <int key=\"framerate_den\" val=\"1001\" />\n"
            "    <keyframes_0>\n"
            "        <keyframe pts=\"54000000\" pkt=\"0\" srcpkt=\"3\" dstpacket=\"271\" />\n"
            "    </keyframes_0>\n"
            "</muxer-metadata>\n");
}

TEST_F(Metadata, ReadsBackWhatItWroteNegativeValuesIncluded) {
  CFfmpeg05Metadata written;
  written.setLastPts(-5);
  written.setWidth(-1);
  written.setFramerateNum(30000);
  written.addKeyframe(-90, 1, 2, 3);
  ASSERT_TRUE(written.write(folder.path("out.xml").c_str()));
  CFfmpeg05Metadata back;
  ASSERT_TRUE(back.read(folder.path("out.xml").c_str()));
  EXPECT_EQ(back.getWidth(), -1);
  EXPECT_EQ(back.getFramerateNum(), 30000);
  // Has to be fatal, since the lines below index the first keyframe.
  ASSERT_EQ(back.keyframes().size(), 1u);
  EXPECT_EQ(back.keyframes()[0].pts, -90);
  EXPECT_EQ(back.keyframes()[0].dstpacket, 3);
}

TEST_F(Metadata, WritesAnEmptyKeyframeListInPlace) {
  CFfmpeg05Metadata metadata;
  ASSERT_TRUE(metadata.write(folder.path("out.xml").c_str()));
  // The closing tag is part of the search, so the empty list must be present and be the last
  // element.
  EXPECT_NE(folder.read("out.xml").find("    <keyframes_0 />\n</muxer-metadata>"), std::string::npos);
}

TEST_F(Metadata, ReadsDigitsAloneAndFailsOnWhatItDoesNotKnow) {
  CFfmpeg05Metadata metadata;
  // The reader drops the letter and joins the digits on both sides of it, where a usual number
  // parser would stop at 12.
  EXPECT_TRUE(read("<int key=\"width_0\" val=\"12a34\" /><keyframes_0 />", metadata));
  EXPECT_EQ(metadata.getWidth(), 1234);
  // In order: an unknown key, a missing val, a keyframe without dstpacket, an unknown element, and
  // an element that is never closed.
  const char* refused[] = {
      "<int key=\"depth_0\" val=\"1\" />",
      "<int key=\"width_0\" />",
      "<keyframes_0><keyframe pts=\"1\" pkt=\"2\" srcpkt=\"3\" /></keyframes_0>",
      "<float key=\"width_0\" val=\"1\" />",
      "<int key=\"width_0\" val=\"1\">",
  };
  for (const char* elements : refused) {
    CFfmpeg05Metadata other;
    EXPECT_FALSE(read(elements, other)) << elements;
  }
}

TEST_F(Metadata, ReportsAFileThatDoesNotOpen) {
  CFfmpeg05Metadata metadata;
  EXPECT_FALSE(metadata.read(folder.path("missing.xml").c_str()));
  EXPECT_FALSE(metadata.errorText().empty());
  // A missing folder makes the write return false; the writer does not create it.
  EXPECT_FALSE(metadata.write(folder.path("no/such/folder/out.xml").c_str()));
}

}  // namespace
}  // namespace muxer_test
