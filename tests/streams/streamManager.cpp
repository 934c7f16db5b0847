#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/TempFolder.h"
#include "support/text.h"
#include "support/uris.h"
#include "zorp/CMemoryBlock.h"
#include "zorp/CMemoryIOStream.h"
#include "zorp/CObjectError.h"
#include "zorp/CStreamManager.h"
#include "zorp/CURI.h"
#include "zorp/CURIError.h"
#include "zorp/ISignal.h"

namespace zorp {
namespace {

using test::uriOf;

/// Serves the URIs of one scheme with memory streams, and notes which operation was asked.
class FakeFactory : public CObject, public virtual IStreamFactory {
 public:
  explicit FakeFactory(std::string scheme, std::string name = "")
      : scheme_(std::move(scheme)), name_(std::move(name)) {}

  std::vector<std::string> asked;
  std::function<void()> failure;

  P<IInStream> tryOpenInStream(IURI* uri, int32_t) override { return serve(uri, "in"); }
  P<IResetableInStream> tryOpenResetableInStream(IURI* uri, int32_t) override { return serve(uri, "resetable in"); }
  P<ISeekableInStream> tryOpenSeekableInStream(IURI* uri, int32_t) override { return serve(uri, "seekable in"); }
  P<IOutStream> tryOpenOutStream(IURI* uri, int32_t, int32_t, bool) override { return serve(uri, "out"); }
  P<IResetableOutStream> tryOpenResetableOutStream(IURI* uri, int32_t, int32_t, bool) override {
    return serve(uri, "resetable out");
  }
  P<ISeekableOutStream> tryOpenSeekableOutStream(IURI* uri, int32_t, int32_t, bool) override {
    return serve(uri, "seekable out");
  }
  P<IIOStream> tryOpenIOStream(IURI* uri, int32_t, int32_t, bool) override { return serve(uri, "io"); }
  P<IResetableIOStream> tryOpenResetableIOStream(IURI* uri, int32_t, int32_t, bool) override {
    return serve(uri, "resetable io");
  }
  P<ISeekableIOStream> tryOpenSeekableIOStream(IURI* uri, int32_t, int32_t, bool) override {
    return serve(uri, "seekable io");
  }

 private:
  P<CMemoryIOStream> serve(IURI* uri, const char* operation) {
    asked.push_back(operation);
    if (failure) failure();
    if (!uri->isScheme(scheme_.c_str())) return nullptr;
    return makeObject<CMemoryIOStream>(makeObject<CMemoryBlock>(static_cast<int32_t>(name_.size()), name_.data()));
  }

  const std::string scheme_;
  const std::string name_;
};

/// The name that the factory put into the stream it made.
std::string servedBy(IInStream* stream) {
  if (!stream) return "<none>";
  char name[16] = {};
  return std::string(name, static_cast<size_t>(stream->read(name, sizeof name)));
}

using Open = std::function<bool(IStreamFactory&, IURI*)>;
const struct {
  const char* operation;
  Open tryOpen;
  Open open;
} kPairs[] = {
    {"in", [](IStreamFactory& f, IURI* u) { return !!f.tryOpenInStream(u, 0); },
     [](IStreamFactory& f, IURI* u) { return !!f.openInStream(u, 0); }},
    {"resetable in", [](IStreamFactory& f, IURI* u) { return !!f.tryOpenResetableInStream(u, 0); },
     [](IStreamFactory& f, IURI* u) { return !!f.openResetableInStream(u, 0); }},
    {"seekable in", [](IStreamFactory& f, IURI* u) { return !!f.tryOpenSeekableInStream(u, 0); },
     [](IStreamFactory& f, IURI* u) { return !!f.openSeekableInStream(u, 0); }},
    {"out", [](IStreamFactory& f, IURI* u) { return !!f.tryOpenOutStream(u, 0, 2, false); },
     [](IStreamFactory& f, IURI* u) { return !!f.openOutStream(u, 0, 2, false); }},
    {"resetable out", [](IStreamFactory& f, IURI* u) { return !!f.tryOpenResetableOutStream(u, 0, 2, false); },
     [](IStreamFactory& f, IURI* u) { return !!f.openResetableOutStream(u, 0, 2, false); }},
    {"seekable out", [](IStreamFactory& f, IURI* u) { return !!f.tryOpenSeekableOutStream(u, 0, 2, false); },
     [](IStreamFactory& f, IURI* u) { return !!f.openSeekableOutStream(u, 0, 2, false); }},
    {"io", [](IStreamFactory& f, IURI* u) { return !!f.tryOpenIOStream(u, 0, 2, false); },
     [](IStreamFactory& f, IURI* u) { return !!f.openIOStream(u, 0, 2, false); }},
    {"resetable io", [](IStreamFactory& f, IURI* u) { return !!f.tryOpenResetableIOStream(u, 0, 2, false); },
     [](IStreamFactory& f, IURI* u) { return !!f.openResetableIOStream(u, 0, 2, false); }},
    {"seekable io", [](IStreamFactory& f, IURI* u) { return !!f.tryOpenSeekableIOStream(u, 0, 2, false); },
     [](IStreamFactory& f, IURI* u) { return !!f.openSeekableIOStream(u, 0, 2, false); }},
};

TEST(StreamManager, AsksEachFactoryWithTheSameOperation) {
  const auto manager = makeObject<CStreamManager>();
  const auto other = makeObject<FakeFactory>("other");
  const auto mem = makeObject<FakeFactory>("mem");
  manager->registerFactory(other);
  manager->registerFactory(mem);
  const P<IURI> served = uriOf("mem:x");
  const P<IURI> unserved = uriOf("none:x");
  for (const auto& pair : kPairs) {
    other->asked.clear();
    mem->asked.clear();
    EXPECT_TRUE(pair.tryOpen(*manager, served)) << pair.operation;
    EXPECT_TRUE(pair.open(*manager, served)) << pair.operation;
    EXPECT_FALSE(pair.tryOpen(*manager, unserved)) << pair.operation;
    EXPECT_THROW(pair.open(*manager, unserved), CFileNotFoundError) << pair.operation;
    EXPECT_EQ(mem->asked, std::vector<std::string>(4, pair.operation));
    EXPECT_EQ(other->asked, std::vector<std::string>(4, pair.operation));
  }
}

TEST(StreamManager, WithoutFactoriesServesNothing) {
  const auto manager = makeObject<CStreamManager>();
  const P<IURI> uri = uriOf("file:///C:/a.txt");
  for (const auto& pair : kPairs) {
    EXPECT_FALSE(pair.tryOpen(*manager, uri)) << pair.operation;
    EXPECT_THROW(pair.open(*manager, uri), CFileNotFoundError) << pair.operation;
  }
}

TEST(StreamManager, LetsTheFirstRegisteredServe) {
  const auto manager = makeObject<CStreamManager>();
  const auto first = makeObject<FakeFactory>("mem", "first");
  const auto second = makeObject<FakeFactory>("mem", "second");
  manager->registerFactory(first);
  manager->registerFactory(second);
  const P<IURI> uri = uriOf("mem:x");
  EXPECT_EQ(servedBy(manager->tryOpenInStream(uri, 0)), "first");
  EXPECT_TRUE(second->asked.empty());
  manager->unregisterFactory(first);
  EXPECT_EQ(servedBy(manager->tryOpenInStream(uri, 0)), "second");
  manager->unregisterFactory(first);  // no longer there: nothing happens
  EXPECT_EQ(servedBy(manager->tryOpenInStream(uri, 0)), "second");
}

TEST(StreamManager, KeepsOneEntryPerRegistration) {
  const auto manager = makeObject<CStreamManager>();
  const auto factory = makeObject<FakeFactory>("mem", "it");
  manager->registerFactory(factory);
  manager->registerFactory(factory);
  manager->unregisterFactory(factory);
  const P<IURI> uri = uriOf("mem:x");
  EXPECT_EQ(servedBy(manager->tryOpenInStream(uri, 0)), "it");
  manager->unregisterFactory(factory);
  EXPECT_EQ(servedBy(manager->tryOpenInStream(uri, 0)), "<none>");
}

TEST(StreamManager, PassesAFactorysFailureOnAndAsksNoOther) {
  const auto manager = makeObject<CStreamManager>();
  const auto failing = makeObject<FakeFactory>("mem");
  const auto next = makeObject<FakeFactory>("mem");
  failing->failure = [] { throw CInvalidArgError(); };
  manager->registerFactory(failing);
  manager->registerFactory(next);
  EXPECT_THROW(manager->tryOpenInStream(uriOf("mem:x"), 0), CInvalidArgError);
  EXPECT_TRUE(next->asked.empty());
  // The lock was given back: another thread can open.
  failing->failure = nullptr;
  bool opened = false;
  std::thread([&] { opened = !!manager->tryOpenInStream(uriOf("none:x"), 0); }).join();
  EXPECT_FALSE(opened);
  EXPECT_EQ(next->asked.size(), 1u);
  EXPECT_EQ(failing->asked.size(), 2u);
}

TEST(StreamManager, LetsAFactoryUseTheManagerWhileItIsAsked) {
  const auto manager = makeObject<CStreamManager>();
  const auto inner = makeObject<FakeFactory>("inner", "inner");
  const auto outer = makeObject<FakeFactory>("outer");
  bool once = false;
  outer->failure = [&] {
    if (std::exchange(once, true)) return;
    manager->registerFactory(inner);
    manager->unregisterFactory(outer);
    EXPECT_EQ(servedBy(manager->tryOpenInStream(uriOf("inner:x"), 0)), "inner");
  };
  manager->registerFactory(outer);
  EXPECT_EQ(servedBy(manager->tryOpenInStream(uriOf("inner:x"), 0)), "<none>");  // inner came after the question
  EXPECT_EQ(servedBy(manager->tryOpenInStream(uriOf("inner:x"), 0)), "inner");
  EXPECT_EQ(outer->asked.size(), 1u);
}

TEST(StreamManager, ByDefaultServesFilesAndNoOtherScheme) {
  const test::TempFolder folder;
  folder.write("old.txt", "old text");
  const P<IStreamManager>& manager = getStreamManager();
  const P<IOutStream> out = manager->openOutStream(uriOf(folder.uri("old.txt")), kShareNone, kCreateAlways, false);
  out->write("new", 3);
  out->close();
  EXPECT_EQ(folder.read("old.txt"), "new");
  EXPECT_THROW(manager->openOutStream(uriOf("registry:HKEY_CURRENT_USER/Software"), kShareNone, kCreateAlways, false),
               CFileNotFoundError);
}

/// A source that reports its reads, and can hold back or fail.
class Source : public CMemoryIOStreamNoLock {
 public:
  explicit Source(const std::string& bytes)
      : CMemoryIOStreamNoLock(makeObject<CMemoryBlock>(static_cast<int32_t>(bytes.size()), bytes.data())) {}

  int reads = 0;
  int emptyReads = 0;  // the first reads that bring nothing
  bool failAfterFirst = false;

  int32_t read(void* buffer, int32_t count) override {
    ++reads;
    if (emptyReads > 0) {
      --emptyReads;
      return 0;
    }
    if (failAfterFirst && reads > 1) return -1;
    return CMemoryIOStreamNoLock::read(buffer, count);
  }
};

std::string contentOf(CMemoryIOStream& stream) {
  const P<IMemoryBlock> block = stream.getMemoryBlock();
  return std::string(reinterpret_cast<const char*>(block->getConstData()), static_cast<size_t>(block->getSize()));
}

TEST(StreamCopy, WritesFromASourceInReadsOfTheBufferSize) {
  const std::string bytes(200000, 'x');
  const auto source = makeObject<Source>(bytes);
  const auto target = makeObject<CMemoryIOStream>();
  target->writeFrom(source, nullptr, 65536, nullptr);
  EXPECT_EQ(source->reads, 4);
  EXPECT_EQ(contentOf(*target), bytes);

  const auto waiting = makeObject<Source>("late");
  waiting->emptyReads = 2;
  const auto second = makeObject<CMemoryIOStream>();
  uint8_t buffer[3];
  second->writeFrom(waiting, buffer, sizeof buffer, nullptr);
  EXPECT_EQ(contentOf(*second), "late");
}

TEST(StreamCopy, ReadsToATarget) {
  const auto source = makeObject<Source>("abcdefg");
  const auto target = makeObject<CMemoryIOStream>();
  source->readTo(target, nullptr, 3, nullptr);
  EXPECT_EQ(source->reads, 3);
  EXPECT_EQ(contentOf(*target), "abcdefg");
}

TEST(StreamCopy, CopiesNothingWhenCancelledOrAtTheEnd) {
  const P<ISignal> cancel = getSignalFactory()->createSignal();
  cancel->set();
  const auto source = makeObject<Source>("abc");
  const auto target = makeObject<CMemoryIOStream>();
  source->readTo(target, nullptr, 16, cancel);
  target->writeFrom(source, nullptr, 16, cancel);
  EXPECT_EQ(source->reads, 0);
  const auto empty = makeObject<Source>("");
  target->writeFrom(empty, nullptr, 16, nullptr);
  EXPECT_EQ(empty->reads, 0);
  EXPECT_EQ(target->getSize(), 0);
}

TEST(StreamCopy, ReportsASourceThatFails) {
  const auto source = makeObject<Source>("abcdef");
  source->failAfterFirst = true;
  const auto target = makeObject<CMemoryIOStream>();
  EXPECT_EQ(test::thrownText([&] { target->writeFrom(source, nullptr, 2, nullptr); }), "Input stream read error");
  EXPECT_EQ(contentOf(*target), "ab");  // what was copied stays

  const auto again = makeObject<Source>("abcdef");
  again->failAfterFirst = true;
  const auto other = makeObject<CMemoryIOStream>();
  EXPECT_EQ(test::thrownText([&] { again->readTo(other, nullptr, 2, nullptr); }), "Input stream read error");
  EXPECT_EQ(contentOf(*other), "ab");
}

TEST(StreamCopy, RefusesABufferOfNoBytes) {
  const auto source = makeObject<Source>("abc");
  const auto target = makeObject<CMemoryIOStream>();
  for (const int32_t size : {0, -1}) {
    EXPECT_THROW(target->writeFrom(source, nullptr, size, nullptr), CInvalidArgError) << size;
    EXPECT_THROW(source->readTo(target, nullptr, size, nullptr), CInvalidArgError) << size;
  }
  EXPECT_EQ(source->reads, 0);
}

}  // namespace
}  // namespace zorp
