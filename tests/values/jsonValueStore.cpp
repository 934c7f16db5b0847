/*
 * Runs CJsonValueStore against real files in a temporary folder. A typical test writes
 * settings.json or leaves it missing, opens a store on it, changes values in memory, flushes, and
 * then compares the raw file or opens a second store to read it back. Further tests cover child
 * stores, access flags, failed reloads and flushes, streams, and copying into another store.
 * Changes reach the file only through flush() on the store opened by URI, so the order of store,
 * flush and read matters throughout.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "support/TempFolder.h"
#include "valuesTest.h"
#include "zorp/CError.h"
#include "zorp/CJsonValueStore.h"
#include "zorp/CMemoryIOStream.h"
#include "zorp/CObjectError.h"
#include "zorp/CURIError.h"
#include "zorp/IValueStoreManager.h"

namespace zorp::test {
namespace {

class JsonValueStore : public ::testing::Test {
 protected:
  // Each call creates a separate store with its own document, so two stores on the same name see
  // each other's changes only through the file.
  P<IValueStore> open(int32_t flags = kReadWrite, const char* name = "settings.json") const {
    return makeObject<CJsonValueStore>(uri(folder.uri(name)), flags);
  }

  // Returns the bytes on disk without going through a store, so expectations also cover layout,
  // name order and encoding.
  std::string file(const char* name = "settings.json") const { return folder.read(name); }

  // GoogleTest constructs a new fixture object for each test, so each test works with a TempFolder
  // object of its own.
  TempFolder folder;
};

TEST_F(JsonValueStore, MissingFileGivesAnEmptyStoreAndFlushCreatesIt) {
  const P<IValueStore> store = open();
  EXPECT_TRUE(texts(store->getValueNames()).empty());
  // Neither opening nor storing creates the file; the document lives in memory until flush().
  EXPECT_FALSE(folder.exists("settings.json"));
  store->storeString("name", "value");
  EXPECT_FALSE(folder.exists("settings.json"));
  store->flush();
  EXPECT_EQ(file(), "{\n\t\"name\": \"value\"\n}");
}

TEST_F(JsonValueStore, WhatIsStoredReadsBackTheSame) {
  const String text = utf8("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \"quoted\" \\ line\nfeed \x01");
  {
    // The block ends this store's pointer before the file is opened again, so the loads below have
    // to be answered from the file.
    const P<IValueStore> store = open();
    store->storeString(utf8("n\xC3\xA4me"), text);
    store->storeInt("int", std::numeric_limits<int32_t>::min());
    store->storeInt("max", std::numeric_limits<int32_t>::max());
    // A double cannot hold this maximum exactly and would round it up to 2^63, so the equal result
    // below shows that integers do not pass through a double.
    store->storeInt64("int64", std::numeric_limits<int64_t>::max());
    store->storeBool("bool", true);
    store->storeDouble("double", 0.25);
    store->storeDouble("whole", 2.0);
    // The child is not flushed itself. Its value becomes part of the parent's document and is
    // written by the parent's flush.
    store->openStore("child", kReadWrite)->storeInt("deep", 7);
    store->flush();
  }
  const P<IValueStore> store = open(kValueStoreRead);
  EXPECT_EQ(test::text(store->loadString(utf8("n\xC3\xA4me"), "")), test::text(text));
  EXPECT_EQ(store->loadInt("int", 0), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store->loadInt("max", 0), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(store->loadInt64("int64", 0), std::numeric_limits<int64_t>::max());
  EXPECT_TRUE(store->loadBool("bool", false));
  EXPECT_EQ(store->loadDouble("double", 0), 0.25);
  EXPECT_EQ(store->loadDouble("whole", 0), 2.0);  // written as 2, read back as an integer
  EXPECT_EQ(store->openStore("child", kValueStoreRead)->loadInt("deep", 0), 7);
}

TEST_F(JsonValueStore, ChildChangesReachTheFileThroughTheStoreOpenedByURI) {
  const P<IValueStore> store = open();
  const P<IValueStore> child = store->openStore("child", kReadWrite);
  child->storeInt("x", 1);
  // Flushing a child writes nothing to disk, and it raises no error either; the file appears only
  // after the parent's flush below.
  child->flush();
  EXPECT_FALSE(folder.exists("settings.json"));
  store->flush();
  EXPECT_EQ(file(), "{\n\t\"child\": {\n\t\t\"x\": 1\n\t}\n}");

  // A child keeps its part of the document, which a reload of the parent no longer shows.
  store->reload();
  // The parent now holds a new document with x = 1 from the file, while the child still holds the
  // old part. The child therefore reads 2 and a newly opened child reads 1. After a reload,
  // children must be opened again for their changes to reach the parent.
  child->storeInt("x", 2);
  EXPECT_EQ(child->loadInt("x", 0), 2);
  EXPECT_EQ(store->openStore("child", kValueStoreRead)->loadInt("x", 0), 1);

  const P<IValueStore> readOnlyChild = store->openStore("child", kValueStoreRead);
  EXPECT_EQ(thrownText<CFileAccessDeniedError>([&] { readOnlyChild->flush(); }), "No write access");
  // Write access alone is not enough to open this child, even though the parent may both read and
  // write.
  EXPECT_EQ(thrownText<CFileAccessDeniedError>([&] { store->openStore("child", kValueStoreWrite); }), "No read access");
}

TEST_F(JsonValueStore, ValuesAndChildrenShareOneNameSpace) {
  const P<IValueStore> store = open();
  store->storeString("s", "text");
  // A name that holds a plain value is no child, so opening it for reading gives null. Opening it
  // with kReadWrite replaces the text by a child instead, and "text" is lost.
  EXPECT_EQ(store->openStore("s", kValueStoreRead), nullptr);
  const P<IValueStore> replaced = store->openStore("s", kReadWrite);
  ASSERT_NE(replaced, nullptr);
  EXPECT_TRUE(store->hasStore("s"));
  // A child also counts as a value: getValueNames() lists both kinds, while getStoreNames() lists
  // only children.
  EXPECT_TRUE(store->hasValue("s"));
  store->storeInt("a", 1);
  EXPECT_EQ(texts(store->getValueNames()), (std::vector<std::string>{"a", "s"}));
  EXPECT_EQ(texts(store->getStoreNames()), (std::vector<std::string>{"s"}));
  // Either delete method removes either kind of entry: deleteValue() takes away a child here, and
  // deleteStore() a number below.
  store->deleteValue("s");
  EXPECT_FALSE(store->hasStore("s"));
  store->deleteStore("a");
  EXPECT_FALSE(store->hasValue("a"));
}

TEST_F(JsonValueStore, LoadsReadOnlyTheKindsTheyUnderstand) {
  folder.write("settings.json",
               "{\"max\":2147483647,\"min\":-2147483648,\"over\":2147483648,\"under\":-2147483649,\"minus\":-1,"
               "\"text\":\"true\",\"TEXT\":\"TRUE\",\"one\":1,\"yes\":true,\"half\":0.5,\"two\":2,\"list\":[1],"
               "\"nothing\":null}");
  const P<IValueStore> store = open(kValueStoreRead);
  const struct {
    const char* name;
    // The lowest value is written as -2147483647 - 1 in the table because 2147483648 on its own
    // does not fit an int.
    int32_t value;
    bool found;
  } ints[] = {{"max", 2147483647, true}, {"min", -2147483647 - 1, true},
              {"over", 9, false},        {"under", 9, false},
              {"minus", -1, true},       {"text", 9, false},
              {"half", 9, false},        {"absent", 9, false}};
  for (const auto& c : ints) {
    // Starts as the opposite of the expected answer, so a load that forgets to set the flag fails
    // the test.
    bool found = !c.found;
    // Numbers outside the 32-bit range are not cut down: 2147483648 gives the default 9 and found
    // = false, just like a text, a fraction or an absent name.
    EXPECT_EQ(store->loadInt(c.name, 9, &found), c.value) << c.name;
    EXPECT_EQ(found, c.found) << c.name;
  }
  // The text "true" counts as true. "TRUE" gives false although the default is true, so case
  // matters and the default is not used for it.
  EXPECT_TRUE(store->loadBool("text", false));
  EXPECT_FALSE(store->loadBool("TEXT", true));
  // The number 1 is no boolean: the result follows the default both times.
  EXPECT_TRUE(store->loadBool("one", true));
  EXPECT_FALSE(store->loadBool("one", false));
  EXPECT_TRUE(store->loadBool("yes", false));
  EXPECT_EQ(store->loadDouble("half", 0), 0.5);
  // An integer is accepted as a double, but not the reverse: loading 0.5 as an integer below gives
  // the default instead of a rounded value.
  EXPECT_EQ(store->loadDouble("two", 0), 2.0);
  EXPECT_EQ(store->loadDouble("text", 1.5), 1.5);
  EXPECT_EQ(store->loadInt64("half", 3), 3);
  EXPECT_EQ(text(store->loadString("one", "default")), "default");
  // "text" and "TEXT" are two of the 13 names, since names differ by case.
  EXPECT_EQ(texts(store->getValueNames()).size(), 13u);  // the list and the null are kept and listed

  // Entries that the typed loads pass over still belong to the document, so rewriting the file
  // must keep them.
  const P<IValueStore> writer = open();
  writer->storeInt("added", 1);
  writer->flush();
  EXPECT_NE(file().find("\"list\": [\n\t\t1\n\t]"), std::string::npos);
  EXPECT_NE(file().find("\"nothing\": null"), std::string::npos);
}

TEST_F(JsonValueStore, EnforcesItsAccessFlags) {
  folder.write("settings.json", "{\"k\":\"v\"}");
  const P<IValueStore> reader = open(kValueStoreRead);
  EXPECT_EQ(text(reader->loadString("k", "")), "v");
  EXPECT_EQ(thrownText<CFileAccessDeniedError>([&] { reader->storeString("k", "w"); }), "No write access");
  EXPECT_EQ(thrownText<CFileAccessDeniedError>([&] { reader->deleteValue("k"); }), "No write access");
  EXPECT_EQ(thrownText<CFileAccessDeniedError>([&] { reader->flush(); }), "No write access");
  EXPECT_EQ(thrownText<CFileAccessDeniedError>([&] { reader->openStore("new", kReadWrite); }), "No write access");
  // The refused calls above left the document as it was.
  EXPECT_EQ(text(reader->loadString("k", "")), "v");

  // A write-only store never reads the file, and its first flush replaces it.
  const P<IValueStore> writer = open(kValueStoreWrite);
  EXPECT_EQ(thrownText<CFileAccessDeniedError>([&] { writer->loadString("k", ""); }), "No read access");
  // Listing names is allowed without read access, but it shows only the empty document in memory,
  // not the "k" in the file.
  EXPECT_TRUE(texts(writer->getValueNames()).empty());
  writer->storeInt("n", 1);
  writer->flush();
  EXPECT_EQ(file(), "{\n\t\"n\": 1\n}");
}

TEST_F(JsonValueStore, OffersNoBinaryValues) {
  const P<IValueStore> store = open();
  EXPECT_EQ(thrownText([&] { store->storeBinaryData("b", "x", 1); }), "Not implemented");
  EXPECT_THROW(store->loadBinary("b", nullptr), CMethodNotImplementedError);
  // The refused store left no empty entry behind.
  EXPECT_FALSE(store->hasValue("b"));
}

TEST_F(JsonValueStore, FilesOfEveryEncodingOpen) {
  const struct {
    // Raw file content. An empty file and an array at the top level both open as an empty store,
    // without an error; a UTF-8 byte order mark is skipped.
    std::string bytes;
    const char* expected;
  } cases[] = {
      {"", "<none>"},
      {"[1,2]", "<none>"},
      {"{\"k\":\"\xC3\xA9\"}", "\xC3\xA9"},
      {"\xEF\xBB\xBF{\"k\":\"\xC3\xA9\"}", "\xC3\xA9"},
  };
  for (const auto& c : cases) {
    folder.write("settings.json", c.bytes);
    EXPECT_EQ(text(open()->loadString("k", "<none>")), c.expected) << c.bytes;
  }
}

TEST_F(JsonValueStore, AFailedReloadKeepsTheDocumentAndTheFileItCameFrom) {
  folder.write("settings.json", "{\"kept\":1}");
  const P<IValueStore> store = open();
  // Breaks the file behind the open store. A new store cannot be created from it, while the
  // existing one must keep what it parsed earlier.
  folder.write("settings.json", "{\"kept\":");
  EXPECT_THROW(open(), CParseError);
  EXPECT_THROW(store->reload(), CParseError);
  EXPECT_EQ(store->loadInt("kept", 0), 1);
  // The failed reload did not cut the link to the file, so this flush replaces the broken text
  // with the kept document.
  store->flush();
  EXPECT_EQ(file(), "{\n\t\"kept\": 1\n}");
}

TEST_F(JsonValueStore, LoadReplacesTheDocumentAndDetachesTheFile) {
  folder.write("settings.json", "{\"old\":1}");
  const P<IValueStore> store = open();
  const auto streamOf = [](const std::string& text) {
    const P<CMemoryIOStream> stream = makeObject<CMemoryIOStream>();
    stream->write(text.data(), static_cast<int32_t>(text.size()));
    // Goes back to the first byte, so that load() starts at the beginning of what was just
    // written.
    stream->seek(0);
    return stream;
  };
  EXPECT_THROW(store->load(streamOf("{\"broken\"")), CParseError);
  EXPECT_EQ(store->loadInt("old", 0), 1);
  // A top-level array is valid JSON but holds no named values, so it replaces the document with an
  // empty one. Broken JSON, as above, leaves the old document alone.
  store->load(streamOf("[1]"));
  EXPECT_FALSE(store->hasValue("old"));
  store->load(streamOf("\xEF\xBB\xBF{\"new\":\"\xC3\xA9\"}"));
  EXPECT_EQ(text(store->loadString("new", "")), "\xC3\xA9");
  store->storeInt("more", 2);
  // After a successful load() the store no longer belongs to its file: flush() raises nothing and
  // settings.json keeps its old content.
  store->flush();
  EXPECT_EQ(file(), "{\"old\":1}");

  const P<CMemoryIOStream> out = makeObject<CMemoryIOStream>();
  // Writing to a stream still works for the detached document and gives the same layout as a
  // flushed file.
  store->store(out);
  const P<IMemoryBlock> bytes = out->getMemoryBlock();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes->getConstData()), static_cast<size_t>(bytes->getSize())),
            "{\n\t\"more\": 2,\n\t\"new\": \"\xC3\xA9\"\n}");
}

TEST_F(JsonValueStore, AFailedFlushLeavesTheDocument) {
  // A folder now occupies the file's name. Opening still gives a store, and the failure comes only
  // when flush() tries to write.
  folder.makeFolder("folder.json");
  const P<IValueStore> store = open(kReadWrite, "folder.json");
  store->storeInt("n", 1);
  EXPECT_THROW(store->flush(), CException);
  EXPECT_EQ(store->loadInt("n", 0), 1);
}

TEST_F(JsonValueStore, AssignsEveryValueAndChildToAnotherStore) {
  folder.write("settings.json", "{\"s\":\"x\",\"i\":5,\"d\":0.5,\"b\":false,\"list\":[1],\"child\":{\"c\":1}}");
  const P<IValueStore> target = open(kReadWrite, "copy.json");
  // The target has a child of the same name beforehand. Assigning merges into it, so "kept" stays
  // next to the copied "c".
  target->openStore("child", kReadWrite)->storeInt("kept", 2);
  // The array under "list" does not arrive in the target, as the expected text shows.
  open()->assignTo(target);
  target->flush();
  EXPECT_EQ(file("copy.json"),
            "{\n\t\"b\": false,\n\t\"child\": {\n\t\t\"c\": 1,\n\t\t\"kept\": 2\n\t},\n\t\"d\": 0.5,\n"
            "\t\"i\": 5,\n\t\"s\": \"x\"\n}");
}

TEST_F(JsonValueStore, ManagerOpensJsonFilesInAnyCase) {
  folder.write("upper.JSON", "{\"k\":1}");
  const P<IValueStore> store = getValueStoreManager()->createValueStore(uri(folder.uri("upper.JSON")), kReadWrite);
  ASSERT_NE(castTo<CJsonValueStore>(store.get()), nullptr);
  EXPECT_EQ(store->loadInt("k", 0), 1);
  // "a.Json" was never written: the manager chooses the store by the URI and does not need the
  // file to exist.
  EXPECT_EQ(getValueStoreManager()->createValueStore(uri(folder.uri("a.Json")), kReadWrite)->getAccessFlags(),
            kReadWrite);
}

}  // namespace
}  // namespace zorp::test
