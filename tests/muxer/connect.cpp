// Registration and the ports: what a host sees of the plug-in before any data flows.

#include <gtest/gtest.h>

#include "Host.h"

namespace muxer_test {
namespace {

// Checks the port that exists as soon as the node is made, before any connection.
TEST(Registration, OffersTwoStaticCommandPortClasses) {
  Module module;
  ASSERT_TRUE(module.plugin());
  Node node(module);
  const auto port = Ref<ruk_port>::adopt(ruk_nodeFindPort(node.get(), "v2udoza.commandin"));
  ASSERT_TRUE(port);
  EXPECT_EQ(ruk_portGetMinConnections(port.get()), 1);
  const auto description = Ref<ruk_value>::adopt(ruk_portGetDescription(port.get()));
  // The cast takes no reference of its own, so classes is valid only while description lives.
  auto* classes = reinterpret_cast<ruk_list*>(description.get());
  // Stops the test on any other count, since the loop below reads both entries by index. The order
  // of the formats is part of what is checked.
  ASSERT_EQ(ruk_listGetEntryCount(classes), 2);
  const char* formats[] = {"mux.m2ts.mpeg2.lpcm", "mux.m2ts.h264.lpcm"};
  for (int i = 0; i < 2; ++i) {
    const auto entry = Ref<ruk_value>::adopt(ruk_listGet(classes, i));
    EXPECT_STREQ(ruk_tableGetString(ruk_asTable(entry.get()), "portclass", ""), "staticcommand");
    EXPECT_STREQ(ruk_tableGetString(ruk_asTable(entry.get()), "format", ""), formats[i]);
  }
}

// The cases show that an empty uri counts as a missing one, and that a stream count of 0 or -2
// gets the same text as no count at all. 11 is the first count above the limit of 10 and has its
// own text. No case calls work(), so the path on Z: only has to parse.
TEST(CommandConnection, RefusesWhatItCannotMuxWithItsText) {
  const struct {
    const char* words;
    const char* text;
  } cases[] = {
      {"mux.streamcount=1", "RUK_VAR_URI not set in commandnode description"},
      {"uri= mux.streamcount=1", "RUK_VAR_URI not set in commandnode description"},
      {"uri=file:///Z:/x.m2ts", "RUK_VAR_MUX_STREAM_COUNT not set in commandnode description"},
      {"uri=file:///Z:/x.m2ts mux.streamcount=0", "RUK_VAR_MUX_STREAM_COUNT not set in commandnode description"},
      {"uri=file:///Z:/x.m2ts mux.streamcount=-2", "RUK_VAR_MUX_STREAM_COUNT not set in commandnode description"},
      {"uri=file:///Z:/x.m2ts mux.streamcount=11",
       "RUK_VAR_MUX_STREAM_COUNT is larger than the 10 streams that a PMT can describe"},
  };
  for (const auto& c : cases) {
    // A new module for each case starts with an empty log, so lastLog() cannot return the text of
    // an earlier case.
    Module module;
    Node node(module);
    EXPECT_FALSE(node.connectCommand(c.words)) << c.words;
    EXPECT_EQ(module.lastLog(), c.text) << c.words;
  }
}

TEST(CommandConnection, MakesOneCommandPortPerStream) {
  Module module;
  Node node(module);
  ASSERT_TRUE(node.connectCommand("uri=file:///Z:/x.m2ts mux.streamcount=3"));
  // A count of 3 makes the indexes 0 to 2. The data ports are still absent, because each appears
  // only when its stream's description has been accepted.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(node.hasPort("v2udoza.muxer.stream." + std::to_string(i) + ".commandin"));
  EXPECT_FALSE(node.hasPort("v2udoza.muxer.stream.3.commandin"));
  EXPECT_FALSE(node.hasPort("v2udoza.muxer.stream.0.data"));
  EXPECT_TRUE(module.log().empty());
}

// The media type is compared with its case, so "Video" is refused. Audio needs a language of
// exactly three letters: "en" and "engl" both fail, while video may carry any, such as "x". For
// 16-bit PCM the frames per packet must be 960/2/2 = 240, so 960 itself is refused.
TEST(StreamConnection, ChecksTheContentDescription) {
  const struct {
    const char* words;
    const char* text;  // null: accepted
  } cases[] = {
      {"mediatype=Video format=h264.video", "RUK_VAR_MEDIATYPE must be set to VIDEO or AUDIO"},
      {"format=h264.video", "RUK_VAR_MEDIATYPE must be set to VIDEO or AUDIO"},
      {"mediatype=audio format=audio.ac3", "RUK_VAR_LANGUAGEID_ISO639 must be set for audio streams"},
      {"mediatype=audio format=audio.ac3 languageiso639=en", "RUK_VAR_LANGUAGEID_ISO639 must be set for audio streams"},
      {"mediatype=audio format=audio.ac3 languageiso639=engl",
       "RUK_VAR_LANGUAGEID_ISO639 must be set for audio streams"},
      {"mediatype=video format=h264.video languageiso639=x", nullptr},
      {"mediatype=video format=h265.video", "RUK_VAR_FORMAT not valid for input stream"},
      {"mediatype=audio format=audio.pcm.s16le languageiso639=eng pcm.framesperpacket=960",
       "RUK_VAR_PCM_FRAMESPERPACKET must be set to 960/2/2 if using RUK_FORMAT_PCM_S16LE audio for v2udozaing"},
      {"mediatype=audio format=audio.pcm.s16le languageiso639=eng pcm.framesperpacket=240", nullptr},
      {"mediatype=audio format=audio.ac3 languageiso639=eng", nullptr},
      {"mediatype=video format=audio.ac3", nullptr},  // format and media type are not compared
  };
  for (const auto& c : cases) {
    Module module;
    Node node(module);
    ASSERT_TRUE(node.connectCommand("uri=file:///Z:/x.m2ts mux.streamcount=1"));
    // A null text stands for acceptance, so this one field gives all three expectations: the
    // result of the connection, the log and whether the data port exists.
    EXPECT_EQ(node.connectStream(0, c.words), c.text == nullptr) << c.words;
    // Both sides turn "nothing" into "", because a std::string must not be compared with a null
    // pointer.
    EXPECT_EQ(module.log().empty() ? "" : module.lastLog(), c.text ? c.text : "") << c.words;
    EXPECT_EQ(node.hasPort("v2udoza.muxer.stream.0.data"), c.text == nullptr) << c.words;
  }
}

TEST(StreamConnection, RefusesAMissingContentDescription) {
  Module module;
  Node node(module);
  ASSERT_TRUE(node.connectCommand("uri=file:///Z:/x.m2ts mux.streamcount=1"));
  const auto port = Ref<ruk_port>::adopt(ruk_nodeFindPort(node.get(), "v2udoza.muxer.stream.0.commandin"));
  // Connects the port directly, since Node::connectStream() would wrap the words in the very
  // "contentdescription" table that has to be absent here.
  EXPECT_FALSE(ruk_portConnect(port.get(), ruk_asValue(table(module.ctx(), "mediatype=video").get()), nullptr));
  EXPECT_EQ(module.lastLog(), "RUK_VAR_CONTENTDESCRIPTION not set in stream command description");
}

// Unlike the refusals above, this one leaves no log entry, so a caller has only the return value
// to go by. It also leaves the port usable: the same connection succeeds once it brings a queue.
TEST(DataConnection, RefusesAConnectionWithoutQueueSilently) {
  Module module;
  Node node(module);
  ASSERT_TRUE(node.connectCommand("uri=file:///Z:/x.m2ts mux.streamcount=1"));
  ASSERT_TRUE(node.connectStream(0, "mediatype=video format=h264.video framerate=25/1"));
  EXPECT_FALSE(node.connectData(0, false));
  EXPECT_TRUE(module.log().empty());
  EXPECT_TRUE(node.connectData(0));
  // The queue of the accepted connection holds at most 5 entries. A sixth push without a work()
  // between is refused, which is why mux() lets the node work and tries again.
  EXPECT_EQ(ruk_listGetMaxEntryCount(node.queue(0)), 5);
}

}  // namespace
}  // namespace muxer_test
