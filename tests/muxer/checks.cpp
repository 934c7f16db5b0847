// What a node refuses before it opens its target, so that a job it cannot finish leaves every file as it was, and
// the connections that it refuses once the target is open.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Host.h"
#include "support/CurrentFolder.h"
#include "support/TempFolder.h"

namespace muxer_test {
namespace {

constexpr const char* kOldFilm = "the film that was here before";

/// A few frames of video and audio, each stream's first entry with what the PMT takes from it.
std::vector<Entry> film() {
  std::vector<Entry> entries;
  for (int i = 0; i < 4; ++i) {
    const std::string time = "presentationtime=" + std::to_string(i) + "/25";
    entries.push_back({0, time + (i == 0 ? " keyframe=1 width=1920 height=1080" : ""), std::string(300, 'v')});
    entries.push_back({1, time + (i == 0 ? " samplerate=48000 channels=2" : ""), std::string(960, 'a')});
  }
  return entries;
}

std::string firstStamp(const std::string& file) { return hex(file.substr(0, 4)); }

class Checks : public testing::Test {
 protected:
  zorp::test::TempFolder folder;
  Module module;
};

TEST_F(Checks, WaitForEveryDeclaredStreamBeforeTheOpen) {
  Node node(module);
  ASSERT_TRUE(node.connectCommand("uri=" + folder.uri("out.m2ts") + " mux.streamcount=2"));
  ASSERT_TRUE(node.connect(0, kVideo));
  ASSERT_TRUE(node.push(0, "presentationtime=0/1", "v"));
  ASSERT_TRUE(node.push(0, "endofstream=1", nullptr));
  EXPECT_EQ(node.work(), 0);
  EXPECT_EQ(module.log(), std::vector<std::string>{"description[i] == NULL || queue[i] == NULL"});
  // A description without its queue is no stream yet either.
  ASSERT_TRUE(node.connectStream(1, kAc3));
  EXPECT_EQ(node.work(), 0);
  EXPECT_EQ(module.lastLog(), "description[i] == NULL || queue[i] == NULL");
  EXPECT_FALSE(folder.exists("out.m2ts"));

  ASSERT_TRUE(node.connectData(1));
  ASSERT_TRUE(node.push(1, "presentationtime=0/1", "a"));
  ASSERT_TRUE(node.push(1, "endofstream=1", nullptr));
  ASSERT_TRUE(node.runToEnd()) << module.lastLog();
  std::vector<uint16_t> pids;
  for (const auto& packet : splitPackets(folder.read("out.m2ts"))) {
    if (packet.unitStart() && packet.pid() >= 0x1011 && packet.pid() < 0x1FFF) pids.push_back(packet.pid());
  }
  EXPECT_EQ(pids, (std::vector<uint16_t>{0x1011, 0x1100}));
}

TEST_F(Checks, RefuseAStreamConnectedOnceTheTargetIsOpen) {
  // A host that would let a port take a second connection once the film is being written: the module holds its
  // streams as they were, and the film comes out as it does without the attempts.
  ASSERT_EQ(mux(module, folder.uri("plain.m2ts"), {kVideo, kAc3}, film()), "");
  Node node(module);
  ASSERT_TRUE(node.connectCommand("uri=" + folder.uri("out.m2ts") + " mux.streamcount=2"));
  ASSERT_TRUE(node.connect(0, kVideo));
  ASSERT_TRUE(node.connect(1, kAc3));
  const std::vector<Entry> entries = film();
  for (size_t i = 0; i < 4; ++i) ASSERT_TRUE(node.push(entries[i].stream, entries[i].words, *entries[i].data));
  ASSERT_EQ(node.work(), 1);
  ASSERT_TRUE(folder.exists("out.m2ts"));
  const size_t logged = module.log().size();
  for (const char* name : {"v2udoza.muxer.stream.1.commandin", "v2udoza.muxer.stream.1.data"}) {
    const auto port = Ref<ruk_port>::adopt(ruk_nodeFindPort(node.get(), name));
    ruk_portSetMaxConnections(port.get(), 2);
  }
  EXPECT_FALSE(node.connectStream(1, "mediatype=video format=mpeg2.video framerate=24/1"));
  EXPECT_FALSE(node.connectData(1));
  EXPECT_EQ(module.log().size(), logged + 2);
  EXPECT_EQ(module.lastLog(), "a stream cannot be connected once the node has opened its target");
  for (size_t i = 4; i < entries.size(); ++i) {
    ASSERT_TRUE(node.push(entries[i].stream, entries[i].words, *entries[i].data));
    if (i % 2) {
      ASSERT_EQ(node.work(), 1) << module.lastLog();
    }
  }
  ASSERT_TRUE(node.push(0, "endofstream=1", nullptr));
  ASSERT_TRUE(node.push(1, "endofstream=1", nullptr));
  ASSERT_TRUE(node.runToEnd()) << module.lastLog();
  EXPECT_TRUE(folder.read("out.m2ts") == folder.read("plain.m2ts")) << "the film is not the one muxed alone";
}

using zorp::test::CurrentFolder;

std::string narrow(const std::wstring& path) { return std::filesystem::path(path).string(); }

/// A relative path of folders of 20 characters each, with "film.m2ts" at its end; the folders are made.
std::string deepPath(const zorp::test::TempFolder& folder, int folders) {
  std::string path;
  for (int i = 0; i < folders; ++i) path += std::string(20, 'd') + "/";
  folder.makeFolder(path);
  return path + "film.m2ts";
}

TEST_F(Checks, RefuseATargetThatTheFinishCouldNotStampAsTheFileWritten) {
  const CurrentFolder here(folder.path());
  folder.write("old.m2ts", kOldFilm);
  const std::string deep = deepPath(folder, 11);  // 240 characters: too long for a relative path to be reopened
  ASSERT_EQ(deep.size(), 240u);
  std::string deepWindows = deep;
  std::replace(deepWindows.begin(), deepWindows.end(), '/', '\\');
  const std::string cannot = "the target \"uri\" cannot be opened again to stamp it: ";
  const std::string old = narrow(folder.path("old.m2ts"));
  const struct {
    std::string uri;
    std::string text;
  } cases[] = {
      // The host writes the local file, the library's path service names a share.
      {"file://localhost" + folder.uri("old.m2ts").substr(std::string("file://").size()),
       cannot + "the host writes \"" + old + "\" and the stamps would go to \"\\\\localhost\\" + old + "\""},
      {deep, cannot + "Error: Windows path is longer than MAX_PATH and the limit cannot be circumvented (path='" +
                 deepWindows + "')."},
      // The host would write "a".
      {"a%00b.m2ts", cannot + "its path holds a zero character"},
      {folder.uri() + "a%00b.m2ts", cannot + "its path holds a zero character"},
      {"aux.m2ts", cannot + "Windows opens \"\\\\.\\aux\" as a device, not as a file"},
      {"nul.m2ts", cannot + "Windows opens \"\\\\.\\nul\" as a device, not as a file"},
      // Windows drops a name's closing dots and blanks before it looks for a device.
      {"aux.m2ts.", cannot + "Windows opens \"\\\\.\\aux\" as a device, not as a file"},
      {"nul.m2ts%20", cannot + "Windows opens \"\\\\.\\nul\" as a device, not as a file"},
      {folder.uri("COM1.m2ts"), cannot + "Windows opens \"\\\\.\\COM1\" as a device, not as a file"},
  };
  for (const auto& c : cases) {
    Module module;
    EXPECT_EQ(mux(module, c.uri, {kVideo, kAc3}, film()), c.text) << c.uri;
    EXPECT_EQ(module.log().size(), 1u) << c.uri;
  }
  EXPECT_EQ(folder.read("old.m2ts"), kOldFilm);
  EXPECT_FALSE(folder.exists(deep));
  EXPECT_FALSE(folder.exists("a"));
}

TEST_F(Checks, StampTheFileThatTheHostWroteWhereverTheCurrentFolderGoes) {
  zorp::test::TempFolder elsewhere;
  const CurrentFolder here(folder.path());
  // A full path longer than a relative one may be, a name with escapes, a path from the current folder's root.
  const std::string deep = deepPath(folder, 10);
  ASSERT_GT(folder.path(deep).size(), 240u);
  const struct {
    std::string uri;
    std::string file;
  } cases[] = {{deep, deep},
               {"film%20%231.m2ts", "film #1.m2ts"},
               {"/sub/out.m2ts", "sub/out.m2ts"},
               // The host writes the name without its closing dot or blank, and so the finish stamps that file.
               {"dotted.m2ts.", "dotted.m2ts"},
               {deep + "%20", deep}};
  folder.makeFolder("sub");
  for (const auto& c : cases) {
    // The host changes its current folder while the film is muxed, to one that holds a file of the same name.
    elsewhere.write(c.file, kOldFilm);
    Node node(module);
    ASSERT_TRUE(node.connectCommand("uri=" + c.uri + " mux.streamcount=1"));
    ASSERT_TRUE(node.connect(0, kVideo));
    ASSERT_TRUE(node.push(0, "presentationtime=0/1", "v"));
    ASSERT_EQ(node.work(), 1) << module.lastLog();
    ::SetCurrentDirectoryW(elsewhere.path().c_str());
    ASSERT_TRUE(node.push(0, "presentationtime=1/25", "v"));
    ASSERT_TRUE(node.push(0, "endofstream=1", nullptr));
    EXPECT_TRUE(node.runToEnd()) << module.lastLog();
    ::SetCurrentDirectoryW(folder.path().c_str());
    EXPECT_EQ(firstStamp(folder.read(c.file)), "05 98 62 0F") << c.uri;
    EXPECT_EQ(elsewhere.read(c.file), kOldFilm) << c.uri;
  }
}

TEST_F(Checks, RefuseAMetadataFileThatWouldReplaceTheFilm) {
  const CurrentFolder here(folder.path());
  folder.write("out.m2ts", kOldFilm);
  ASSERT_TRUE(::CreateHardLinkW(folder.path("link.m2ts").c_str(), folder.path("out.m2ts").c_str(), nullptr));
  const std::string target = folder.uri("out.m2ts");
  for (const std::string& metadata :
       {target, std::string("out.m2ts"), folder.uri("sub/../OUT.M2TS"), std::string("link.m2ts")}) {
    Module module;
    EXPECT_EQ(mux(module, target, {std::string(kVideo) + " muxer.metadatauri=" + metadata, kAc3}, film()),
              "the \"muxer.metadatauri\" names the target file itself")
        << metadata;
  }
  // Windows drops a closing dot or blank of the name that the host or the metadata writer opens.
  for (const auto& [filmUri, metadata] :
       {std::pair{target + ".", std::string("out.m2ts")}, std::pair{target, std::string("out.m2ts%20")}}) {
    Module module;
    EXPECT_EQ(mux(module, filmUri, {std::string(kVideo) + " muxer.metadatauri=" + metadata, kAc3}, film()),
              "the \"muxer.metadatauri\" names the target file itself")
        << filmUri << " and " << metadata;
  }
  EXPECT_EQ(folder.read("out.m2ts"), kOldFilm);
}

TEST_F(Checks, KeepTheFilmWhenTheMetadataFileNamesItOnlyFromTheHostsLaterFolder) {
  const CurrentFolder here(folder.path());
  folder.makeFolder("b");
  Node node(module);
  ASSERT_TRUE(node.connectCommand("uri=b/out.m2ts mux.streamcount=1"));
  ASSERT_TRUE(node.connect(0, std::string(kVideo) + " muxer.metadatauri=out.m2ts"));
  ASSERT_TRUE(node.push(0, "presentationtime=0/1", "v"));
  ASSERT_EQ(node.work(), 1) << module.lastLog();
  // From the host's new folder, "out.m2ts" is the film.
  ::SetCurrentDirectoryW(folder.path("b").c_str());
  ASSERT_TRUE(node.push(0, "presentationtime=1/25", "v"));
  ASSERT_TRUE(node.push(0, "endofstream=1", nullptr));
  EXPECT_FALSE(node.runToEnd());
  EXPECT_EQ(module.lastLog(), "the \"muxer.metadatauri\" names the target file itself");
  EXPECT_EQ(firstStamp(folder.read("b/out.m2ts")), "05 98 62 0F");
}

TEST_F(Checks, NameAnAccessUnitTooLargeBeforeTheOpenWhenItIsTheFirst) {
  folder.write("out.m2ts", kOldFilm);
  const std::string tooLarge(16 * 1024 * 1024 + 1, 'x');
  for (const int stream : {0, 1}) {
    Module module;
    std::vector<Entry> entries = film();
    entries[static_cast<size_t>(stream)].data = tooLarge;
    EXPECT_EQ(mux(module, folder.uri("out.m2ts"), {kVideo, kAc3}, entries),
              "an access unit of stream " + std::to_string(stream) +
                  " holds 16777217 bytes, more than the 16 MiB that one may hold");
    EXPECT_EQ(module.log().size(), 1u);
  }
  EXPECT_EQ(folder.read("out.m2ts"), kOldFilm);
  // A later one is known only when it comes, and says so.
  std::vector<Entry> entries = film();
  entries[4].data = tooLarge;
  EXPECT_EQ(mux(module, folder.uri("out.m2ts"), {kVideo, kAc3}, entries),
            "an access unit of stream 0 holds 16777217 bytes, more than the 16 MiB that one may hold");
}

}  // namespace
}  // namespace muxer_test
