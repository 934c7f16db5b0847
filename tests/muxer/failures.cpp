// Failures on the way to disk, and host objects left behind.

#include <gtest/gtest.h>

#include "Host.h"
#include "support/TempFolder.h"

namespace muxer_test {
namespace {

/// Frames past a PSI repetition and several PCR packets, with PES packets of full and stuffed packets.
std::vector<Entry> film() {
  std::vector<Entry> entries;
  for (int i = 0; i < 12; ++i) {
    entries.push_back({0, "presentationtime=" + std::to_string(i) + "/25 keyframe=1 width=720 height=576",
                       std::string(static_cast<size_t>(150 + 40 * i), 'v')});
    entries.push_back({1, "presentationtime=" + std::to_string(i) + "/25", std::string(200, 'a')});
  }
  return entries;
}

class Failures : public testing::Test {
 protected:
  void TearDown() override {
    ruk_standinFailWritesAfter(-1);
    ruk_standinLimitFileSize(-1);
  }
  zorp::test::TempFolder folder;
};

TEST_F(Failures, EveryRefusedWriteFailsTheWork) {
  const int64_t objects = ruk_standinLiveObjects(), allocations = ruk_standinLiveAllocations();
  int silent = 0, logged = 0;
  for (int64_t goodWrites = 0;; ++goodWrites) {
    ASSERT_LT(goodWrites, 5000) << "the film never finished";
    ruk_standinFailWritesAfter(goodWrites);
    std::string failure;
    std::vector<std::string> log;
    {
      Module module;
      failure = mux(module, folder.uri("out.m2ts"), {kVideo, kAc3}, film());
      log = module.log();
    }
    EXPECT_EQ(ruk_standinLiveObjects(), objects) << goodWrites;
    EXPECT_EQ(ruk_standinLiveAllocations(), allocations) << goodWrites;
    if (failure.empty()) break;
    // The tables and the PCR fail without a log entry; every other write says so.
    if (log.empty()) {
      ++silent;
    } else {
      EXPECT_EQ(log, std::vector<std::string>{"could not write data to file."}) << goodWrites;
      ++logged;
    }
  }
  EXPECT_GT(silent, 0);
  EXPECT_GT(logged, 0);
}

TEST_F(Failures, AFullDiskAtTheCloseFailsTheFinish) {
  ruk_standinLimitFileSize(192 * 20);
  Module module;
  const std::string failure = mux(module, folder.uri("out.m2ts"), {kVideo, kAc3}, film());
  EXPECT_TRUE(failure.starts_with("the target file holds 3840 bytes where its ")) << failure;
}

TEST_F(Failures, AMetadataFileThatCannotBeWrittenFailsTheFinish) {
  Module module;
  EXPECT_EQ(mux(module, folder.uri("out.m2ts"),
                {std::string(kVideo) + " muxer.metadatauri=" + folder.uri("no/such/folder/out.xml")},
                {{0, "presentationtime=0/1", "v"}}),
            "could not write the muxer metadata file");
}

}  // namespace
}  // namespace muxer_test
