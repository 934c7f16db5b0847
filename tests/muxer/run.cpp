// Jobs run as ruk_run runs them: wiring, feeding from files, and what a failed run says.

#include <gtest/gtest.h>

#include "Host.h"
#include "NodeRun.h"
#include "support/TempFolder.h"

namespace muxer_test {
namespace {

class RunningJobs : public testing::Test {
 protected:
  /// Runs the job text with the files given; "" when the file was finished, else the message.
  std::string run(const std::string& streams, const std::string& units, const std::string& data) {
    folder.write("job.txt", "node uri=" + folder.uri("out.m2ts") + " mux.streamcount=" + streams);
    folder.write("0.units", units);
    folder.write("0.es", data);
    const auto parsed = ruk::parseJob(folder.read("job.txt"));
    if (const auto* error = std::get_if<std::string>(&parsed)) return *error;
    std::string message;
    return ruk::runJob(module.ctx(), module.plugin(), std::get<ruk::Job>(parsed), folder.path(), message) ? ""
                                                                                                          : message;
  }
  zorp::test::TempFolder folder;
  Module module;
};

constexpr const char* kOneStream =
    "1\nstream index=0 data=0.es units=0.units mediatype=video format=h264.video framerate=25/1\n";

TEST_F(RunningJobs, FeedTheUnitsAndEndTheStream) {
  EXPECT_EQ(run(kOneStream, "size=3 presentationtime=0/1 keyframe=1\n\nsize=2 presentationtime=1/25", "abcde"), "");
  const std::string file = folder.read("out.m2ts");
  EXPECT_NE(file.find("abc"), std::string::npos);
  EXPECT_EQ(file.find(bytes("CD CD CD CD")), std::string::npos) << "a placeholder was left";
}

TEST_F(RunningJobs, ReadUnitsFilesLargerThanAPiece) {
  // Lines cross the pieces that the units file is read in, and one is longer than a piece.
  std::string units;
  for (int n = 0; n < 5000; ++n) units += "size=1 presentationtime=" + std::to_string(n) + "/25\n";
  units += "size=1 presentationtime=5000/25 note=" + std::string(100'000, 'x') + "\n";
  const std::string data(5001, 'a');
  EXPECT_EQ(run(kOneStream, units, data), "");
  EXPECT_EQ(run(kOneStream, units + "size=1 presentationtime=5001/25\nbad\n", data + "a"),
            "0.units, line 5003: \"bad\" is not a key=value word");
}

TEST_F(RunningJobs, SayWhyTheyFailed) {
  const struct {
    std::string streams, units, data, message;
  } cases[] = {
      {kOneStream, "size=4 presentationtime=0/1\n", "abc", "0.units, line 1: the data file ends before these 4 bytes"},
      {kOneStream, "size=x\n", "abc", "0.units, line 1: size must be a whole number of 0 or more"},
      {"2\nstream index=0 data=0.es units=0.units mediatype=video format=h264.video framerate=25/1\n", "", "",
       "the port v2udoza.muxer.stream.1.commandin is not connected"},
      {"1\nstream index=0 data=0.es units=0.units mediatype=video format=vc1\n", "", "",
       "v2udoza: RUK_VAR_FORMAT not valid for input stream"},
      {"1\nstream index=0 data=0.es units=0.units mediatype=audio format=audio.ac3 languageiso639=eng\n",
       "size=1 presentationtime=0/1\n", "a",
       "v2udoza: No nPCRStreamIndex was found. Please add a video to this stream"},
      {"1\nstream index=0 data=missing.es units=0.units mediatype=video format=h264.video\n", "", "",
       "cannot read missing.es"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.streams, c.units, c.data), c.message) << c.streams;
  }
}

}  // namespace
}  // namespace muxer_test
