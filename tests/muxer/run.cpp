// Jobs run as ruk_run runs them: wiring, feeding from files, and what a failed run says.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "Host.h"
#include "NodeRun.h"
#include "support/CurrentFolder.h"
#include "support/TempFolder.h"

namespace muxer_test {
namespace {

// Google Test makes a new fixture, and so a new folder and module, for each test. Several run
// calls within one test share both: each call rewrites job.txt, 0.units and 0.es, while other
// files, such as out.m2ts, stay from one call to the next.
class RunningJobs : public testing::Test {
 protected:
  /// Runs the job text with the files given; "" when the file was finished, else the message. `node` starts the
  /// job and is followed by the stream count and then `streams`.
  std::string run(const std::string& streams, const std::string& units, const std::string& data,
                  const std::string& node = "") {
    // The count and the stream lines are one text because the count has to finish the node line.
    // With kOneStream the job reads "node uri=... mux.streamcount=1", then a line break, then
    // "stream index=0 ...".
    folder.write("job.txt",
                 (node.empty() ? "node uri=" + folder.uri("out.m2ts") : node) + " mux.streamcount=" + streams);
    folder.write("0.units", units);
    folder.write("0.es", data);
    // The job goes through the folder and back, so parseJob gets the text as folder.read returns
    // it. A parse error is returned in the same way as a failed run, so the tests compare either
    // with one expected text.
    const auto parsed = ruk::parseJob(folder.read("job.txt"));
    if (const auto* error = std::get_if<std::string>(&parsed)) return *error;
    std::string message;
    // The message counts only when runJob returns false. A text left there by a successful run is
    // dropped, which keeps "" as the one sign of success.
    return ruk::runJob(module.ctx(), module.plugin(), std::get<ruk::Job>(parsed), folder.path(), message) ? ""
                                                                                                          : message;
  }
  zorp::test::TempFolder folder;
  Module module;
};

// The leading "1" is the stream count that run puts behind mux.streamcount=. A text without it
// would leave the node line unfinished.
constexpr const char* kOneStream =
    "1\nstream index=0 data=0.es units=0.units mediatype=video format=h264.video framerate=25/1\n";

// The sizes cut the data in order: size=3 takes "abc" and size=2 takes "de". The empty line
// between the units is no unit, and the last line counts although no line break ends it.
TEST_F(RunningJobs, FeedTheUnitsAndEndTheStream) {
  EXPECT_EQ(run(kOneStream, "size=3 presentationtime=0/1 keyframe=1\n\nsize=2 presentationtime=1/25", "abcde"), "");
  const std::string file = folder.read("out.m2ts");
  EXPECT_NE(file.find("abc"), std::string::npos);
  EXPECT_EQ(file.find(bytes("CD CD CD CD")), std::string::npos) << "a placeholder was left";
}

// The mark is the three bytes of UTF-8's byte order mark. It stands directly before the first word
// of each text, so a reader that kept it would see neither "node" nor "size" there. The node line
// is passed in full because the default one has no place for the mark.
TEST_F(RunningJobs, SkipAByteOrderMarkAtTheStartOfTheJobAndOfAUnitsFile) {
  const std::string mark = "\xEF\xBB\xBF";
  EXPECT_EQ(run(kOneStream, mark + "size=3 presentationtime=0/1 keyframe=1\nsize=2 presentationtime=1/25", "abcde",
                mark + "node uri=" + folder.uri("out.m2ts")),
            "");
  EXPECT_NE(folder.read("out.m2ts").find("abc"), std::string::npos) << "the first unit was lost";
}

TEST_F(RunningJobs, RefuseATargetThatIsOneOfTheirInputs) {
  // As ruk_run runs a job: in its folder, where the host takes a relative target from.
  const zorp::test::CurrentFolder here(folder.path());
  const std::string units = "size=3 presentationtime=0/1 keyframe=1\n";
  // The refused targets are other spellings of the input names: a detour over a folder, another
  // case, "%30" for the character 0, and full URIs. The message repeats the target as the job
  // spells it, but the input as its stream line does.
  const struct {
    std::string uri, input;  // input: "" when the job runs
  } cases[] = {
      {"0.units", "0.units"},
      {"./0.es", "0.es"},
      {"sub/../0.units", "0.units"},
      {"0.ES", "0.es"},
      {"%30.es", "0.es"},
      {folder.uri("0.units"), "0.units"},
      {folder.uri("./0.es"), "0.es"},
      {"sub/0.es", ""},  // a file of the same name elsewhere
  };
  for (const auto& c : cases) {
    // This is written anew for each case, so that in the last one any other content proves that
    // the run wrote to this target. The inputs need no such step, as run writes them each time.
    folder.write("sub/0.es", "old");
    const std::string message = run(kOneStream, units, "abc", "node uri=" + c.uri);
    if (c.input.empty()) {
      EXPECT_EQ(message, "") << c.uri;
      EXPECT_NE(folder.read("sub/0.es"), "old") << c.uri;
    } else {
      EXPECT_EQ(message, "the target " + c.uri + " would overwrite the input " + c.input) << c.uri;
      EXPECT_TRUE(folder.read("0.units") == units && folder.read("0.es") == "abc") << c.uri << ": an input was changed";
    }
  }
}

TEST_F(RunningJobs, RefuseAMetadataFileThatIsOneOfTheirInputs) {
  const zorp::test::CurrentFolder here(folder.path());
  const std::string units = "size=3 presentationtime=0/1 keyframe=1\n";
  // The text ends in an open muxer.metadatauri= word, which each run below completes. The "./" put
  // before the input names keeps a plain comparison of the two texts from finding the match.
  const std::string stream =
      "1\nstream index=0 data=0.es units=0.units mediatype=video format=h264.video "
      "framerate=25/1 muxer.metadatauri=";
  for (const char* input : {"0.es", "0.units"}) {
    EXPECT_EQ(run(stream + "./" + input + "\n", units, "abc"),
              std::string("the metadata file ./") + input + " would overwrite the input " + input);
    EXPECT_TRUE(folder.read("0.units") == units && folder.read("0.es") == "abc") << input << ": an input was changed";
    // The refusal has to come before the target is opened, otherwise a job that cannot run would
    // leave a film behind.
    EXPECT_FALSE(folder.exists("out.m2ts")) << input << ": the film was written";
  }
  EXPECT_EQ(run(stream + "film.xml\n", units, "abc"), "");
  EXPECT_NE(folder.read("film.xml").find("<muxer-metadata>"), std::string::npos);
}

TEST_F(RunningJobs, RefuseSizesBeyondTheAddressSpace) {
  // This is 2 to the power of 62, a number that int64_t still holds. The unit is therefore refused
  // for its size and not as a malformed number.
  std::vector<std::string> sizes = {"4611686018427387904"};
  // Four bytes more than 32 bits hold: on x86 the high bits would be lost and three bytes read.
  if (sizeof(void*) == 4) sizes.push_back("4294967299");
  for (const auto& size : sizes) {
    EXPECT_EQ(run(kOneStream, "size=1 presentationtime=0/1\nsize=" + size + " presentationtime=1/25\n", "abcd"),
              "0.units, line 2: size=" + size + " does not fit in this program's address space");
  }
}

TEST_F(RunningJobs, ReadUnitsFilesLargerThanAPiece) {
  // Lines cross the pieces that the units file is read in, and one is longer than a piece.
  std::string units;
  for (int n = 0; n < 5000; ++n) units += "size=1 presentationtime=" + std::to_string(n) + "/25\n";
  units += "size=1 presentationtime=5000/25 note=" + std::string(100'000, 'x') + "\n";
  // One byte for each unit: 5000 from the loop and one for the long line.
  const std::string data(5001, 'a');
  EXPECT_EQ(run(kOneStream, units, data), "");
  EXPECT_EQ(run(kOneStream, units + "size=1 presentationtime=5001/25\nbad\n", data + "a"),
            "0.units, line 5003: \"bad\" is not a key=value word");
}

TEST_F(RunningJobs, SayWhyTheyFailed) {
  // In rows with two units the first one is valid, which shows that the line number is that of the
  // faulty unit. One of them also proves that a negative decodetime and endofstream=0 are
  // accepted. The file missing.es is absent because run writes only 0.es and 0.units.
  const struct {
    std::string streams, units, data, message;
  } cases[] = {
      {kOneStream, "size=4 presentationtime=0/1\n", "abc", "0.units, line 1: the data file ends before these 4 bytes"},
      {kOneStream, "size=x\n", "abc", "0.units, line 1: size must be a whole number of 0 or more"},
      // Words of another kind than the module reads, which it would take as missing.
      {kOneStream, "size=1 presentationtime=0/1\nsize=1 presentationtime=1\n", "ab",
       "0.units, line 2: presentationtime must be a fraction such as 1/25"},
      {kOneStream, "size=1 presentationtime=0/1 decodetime=-1/25 endofstream=0\nsize=1 decodetime=soon\n", "ab",
       "0.units, line 2: decodetime must be a fraction such as 1/25"},
      {kOneStream, "size=1 presentationtime=0/1 endofstream=yes\n", "a",
       "0.units, line 1: endofstream must be a whole number"},
      {kOneStream, "size=1 presentationtime=0/1 endofstream=1/1\n", "a",
       "0.units, line 1: endofstream must be a whole number"},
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
