/*
 * Checks the XML value store against real files in a temporary folder, comparing the exact bytes
 * that it writes. A store reads its file when it is constructed and writes the whole document back
 * at each change, so a test can look at the file right after a call without a flush. Reading back
 * goes through a second open() or through reload(), which replaces the tree and cuts off child
 * stores opened before. Later tests cover broken input: files that must be refused, a reload that
 * fails, and randomly mutated documents.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "support/TempFolder.h"
#include "valuesTest.h"
#include "zorp/CError.h"
#include "zorp/CMemoryBlock.h"
#include "zorp/CObjectError.h"
#include "zorp/CURIError.h"
#include "zorp/CXmlValueStore.h"
#include "zorp/IMemoryBlock.h"
#include "zorp/IValueStoreManager.h"

namespace zorp::test {
namespace {

// The UTF-8 byte-order mark, which the store puts at the start of each file it writes, even where
// the file it read had none.
const std::string kMark = "\xEF\xBB\xBF";

// GoogleTest constructs a new fixture for each test, so each one starts with its own folder and
// without a settings.xml.
class XmlValueStore : public ::testing::Test {
 protected:
  // Makes a separate store at each call, which reads the file anew. A file that cannot be parsed
  // makes this call throw.
  P<IValueStore> open(const char* name = "settings.xml") const {
    return makeObject<CXmlValueStore>(uri(folder.uri(name)), kReadWrite);
  }

  std::string file(const char* name = "settings.xml") const { return folder.read(name); }

  TempFolder folder;
};

TEST_F(XmlValueStore, MissingFileIsWrittenAtTheFirstChange) {
  const P<IValueStore> store = open();
  EXPECT_FALSE(folder.exists("settings.xml"));
  store->flush();
  EXPECT_FALSE(folder.exists("settings.xml"));
  store->storeString("a", "x");
  EXPECT_EQ(file(), kMark + "<valuestore a=\"x\" />\n");
  // The child store is a temporary, yet its change reaches the file: opening it adds the element
  // to the parent's tree, and storing through it writes the whole document.
  store->openStore("child", kReadWrite)->storeInt("n", -5);
  EXPECT_EQ(file(), kMark + "<valuestore a=\"x\">\n\t<child n=\"-5\" />\n</valuestore>\n");
}

// A character that XML does not allow in a name becomes its decimal code between double
// underscores, so a space is __32__. A name that starts with a digit or a hyphen gets __L__ in
// front.
TEST_F(XmlValueStore, EncodesNamesThatXmlCannotHoldAsTheyAre) {
  const P<IValueStore> store = open();
  store->storeString("my key", "1");
  store->storeString("5th", "2");
  store->storeString("-x", "3");
  store->storeString("a__L__b", "4");
  EXPECT_EQ(file(), kMark + "<valuestore my__32__key=\"1\" __L__5th=\"2\" __L__-x=\"3\" a__L__b=\"4\" />\n");
  EXPECT_EQ(texts(store->getValueNames()), (std::vector<std::string>{"my key", "5th", "-x", "a__L__b"}));
  EXPECT_EQ(text(store->loadString("a__L__b", "")), "4");
  EXPECT_EQ(text(store->loadString("my key", "")), "1");

  // Decoding drops a leading __L__ only where it was needed: "__L__9__32__lives" becomes "9
  // lives", but "__L__x" stays as it is. The empty name passes through unchanged here; refusing it
  // is left to the storing calls.
  const struct {
    const char *name, *encoded, *decoded;
  } names[] = {
      {"9 lives", "__L__9__32__lives", "9 lives"},
      {"__L__x", "__L__x", "__L__x"},
      {"", "", ""},
      {"a  b", "a__32____32__b", "a  b"},
  };
  for (const auto& c : names) {
    EXPECT_EQ(text(CXmlValueStore::encodeName(c.name)), c.encoded) << c.name;
    EXPECT_EQ(text(CXmlValueStore::decodeName(c.encoded)), c.decoded) << c.name;
  }
}

TEST_F(XmlValueStore, RefusesNamesThatNoEncodingMakesXmlBeforeAnythingChanges) {
  const P<IValueStore> store = open();
  store->storeString("kept", "1");
  // Taken before the refused calls, to show that none of them touched the file.
  const std::string before = file();
  for (const char* name : {"", "a<b", "a=b", "a/b", "a\"b", "a'b", "a&b", ".dot", ":colon", "tab\there"}) {
    EXPECT_THROW(store->storeString(name, "x"), CInvalidArgError) << name;
    EXPECT_THROW(store->openStore(name, kReadWrite), CInvalidArgError) << name;
  }
  // The length is given because a plain C string would end at the zero and leave the valid name
  // "a".
  EXPECT_THROW(store->storeString("zero", utf8(std::string("a\0b", 3))), CInvalidArgError);
  EXPECT_EQ(file(), before);
  // A name with a zero character names nothing, not the name before the zero.
  const String cut = utf8(std::string("kept\0x", 6));
  EXPECT_THROW(store->storeString(cut, "x"), CInvalidArgError);
  // Storing under such a name throws, while asking, loading and deleting treat it as absent. The
  // value "kept" must survive the deletion.
  EXPECT_FALSE(store->hasValue(cut));
  EXPECT_EQ(text(store->loadString(cut, "default")), "default");
  store->deleteValue(cut);
  EXPECT_TRUE(store->hasValue("kept"));
  EXPECT_EQ(texts(store->getValueNames()), (std::vector<std::string>{"kept"}));
  store->storeString(utf8("\xC3\xA9t\xC3\xA9"), "non-ASCII names are XML names");
  // Uses a new store, so the names come from the file and not from the first store's tree.
  EXPECT_EQ(texts(open()->getValueNames()), (std::vector<std::string>{"kept", "\xC3\xA9t\xC3\xA9"}));
}

TEST_F(XmlValueStore, WhatIsStoredReadsBackTheSame) {
  // Mixes UTF-8 sequences of two, three and four bytes, both kinds of quotes, line breaks, runs of
  // blanks and a control character. The literal "&#x41;" must come back as these six characters,
  // not as "A".
  const std::string text =
      "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 <&> &#x41; &amp; \"both' quotes\n\r\t  spaced  \x01";
  const unsigned char bytes[] = {0, 1, 2, 250, 255};
  {
    // This store lives only in the inner block, so the checks after it depend on the file alone.
    const P<IValueStore> store = open();
    store->storeString("text", utf8(text));
    // The smallest 32-bit integer, written as a difference because 2147483648 does not fit an int.
    store->storeInt("int", -2147483647 - 1);
    store->storeInt64("int64", INT64_MIN);
    store->storeBool("yes", true);
    store->storeBool("no", false);
    store->storeDouble("pi", 3.14159265);
    store->storeDouble("inf", -std::numeric_limits<double>::infinity());
    store->storeDouble("nan", std::numeric_limits<double>::quiet_NaN());
    store->storeBinaryData("bytes", bytes, sizeof bytes);
    store->openStore("child", kReadWrite)->openStore("grandchild", kReadWrite)->storeString("deep", "x");
  }
  const P<IValueStore> store = open();
  // The first pass checks what opening the file gives, the second what reload() gives.
  for (int pass = 0; pass < 2; ++pass, store->reload()) {
    // The local string hides the helper function of the same name, hence the qualified call.
    EXPECT_EQ(test::text(store->loadString("text", "")), text);
    EXPECT_EQ(store->loadInt("int", 0), -2147483647 - 1);
    EXPECT_EQ(store->loadInt64("int64", 0), INT64_MIN);
    EXPECT_TRUE(store->loadBool("yes", false));
    EXPECT_FALSE(store->loadBool("no", true));
    // Doubles are stored as text with six significant digits, so 3.14159265 does not come back in
    // full.
    EXPECT_EQ(store->loadDouble("pi", 0), 3.14159);
    EXPECT_EQ(store->loadDouble("inf", 0), -std::numeric_limits<double>::infinity());
    // NaN is unequal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(store->loadDouble("nan", 0)));
    const P<IMemoryBlock> loaded = store->loadBinary("bytes", nullptr);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(
        std::string(reinterpret_cast<const char*>(loaded->getConstData()), static_cast<size_t>(loaded->getSize())),
        std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
    EXPECT_EQ(test::text(store->openStore("child", 1)->openStore("grandchild", 1)->loadString("deep", "")), "x");
  }
}

TEST_F(XmlValueStore, ReadsFilesAsUTF8OrElseAsCodePageText) {
  // A character reference is the character, with or without a byte-order mark or declaration.
  folder.write("plain.xml",
               "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><valuestore a=\"&#xE9;\" b=\"x&#x110000;y\" />");
  const P<IValueStore> plain = open("plain.xml");
  // Between the passes a new value makes the store write the file, and reload() reads it again, so
  // the second pass checks the store's own output.
  for (int pass = 0; pass < 2; ++pass, plain->storeString("c", "written"), plain->reload()) {
    EXPECT_EQ(test::text(plain->loadString("a", "")), "\xC3\xA9");
    EXPECT_EQ(test::text(plain->loadString("b", "")), "xy");  // beyond the last code point: nothing
  }
  // Bytes that are no UTF-8 are code-page text where no mark says otherwise, and nothing where one does: as the file
  // reads once the store has written it again.
  folder.write("legacy.xml", "<valuestore a=\"caf\xE9\" />");
  folder.write("marked.xml", kMark + "<valuestore a=\"x\x80y\" />");
  // A null expectation stands for a text worked out at run time, because it depends on the code
  // page in force.
  const struct { const char *name, *expected; } cases[] = {{"legacy.xml", nullptr}, {"marked.xml", "xy"}};
  for (const auto& c : cases) {
    const P<IValueStore> store = open(c.name);
    const std::string expected = c.expected ? c.expected : text(toCPString("caf\xE9"));
    for (int pass = 0; pass < 2; ++pass, store->storeString("b", "written"), store->reload()) {
      EXPECT_EQ(test::text(store->loadString("a", "")), expected) << c.name;
    }
  }
}

TEST_F(XmlValueStore, LoadsFromText) {
  folder.write("settings.xml",
               "<root empty=\"\" odd=\"12x\" one=\"1\" upper=\"TRUE\" half=\"0.5\" big=\"9999999999\" />");
  const P<IValueStore> store = open();
  bool found = false;
  // An attribute that is present but empty counts as found and reads as 0; the default is for
  // absent ones.
  EXPECT_EQ(store->loadInt("empty", 7, &found), 0);
  EXPECT_TRUE(found);
  EXPECT_EQ(store->loadInt("absent", 7, &found), 7);
  EXPECT_FALSE(found);
  EXPECT_EQ(thrownText<CParseError>([&] { store->loadInt("odd", 0); }), "Error parsing integer.");
  // 9999999999 is beyond 2147483647, so the 32-bit load throws instead of wrapping, while the
  // 64-bit load takes it.
  EXPECT_THROW(store->loadInt("big", 0), CParseError);
  EXPECT_EQ(store->loadInt64("big", 0), 9999999999);
  // The default is true, so a false result must come from the text: neither "1" nor "TRUE" counts
  // as true.
  EXPECT_FALSE(store->loadBool("one", true));
  EXPECT_FALSE(store->loadBool("upper", true));
  EXPECT_TRUE(store->loadBool("absent", true));
  EXPECT_EQ(store->loadDouble("half", 0), 0.5);
  EXPECT_EQ(store->loadDouble("empty", 1), 0.0);
  EXPECT_EQ(store->loadDouble("absent", 0.1234567891), 0.1234567891);  // the default itself, not its text
  EXPECT_THROW(store->loadDouble("odd", 0), CParseError);
  const P<IMemoryBlock> fallback = makeObject<CMemoryBlock>(1);
  // Unlike an empty number, empty binary data counts as none and gives the fallback.
  EXPECT_EQ(store->loadBinary("empty", fallback).get(), fallback.get());
}

TEST_F(XmlValueStore, ChildStores) {
  const P<IValueStore> store = open();
  // Without the write flag a missing child gives null and creates nothing. With it, the empty
  // element is created and written at once.
  EXPECT_EQ(store->openStore("my child", kValueStoreRead), nullptr);
  EXPECT_FALSE(folder.exists("settings.xml"));
  const P<IValueStore> first = store->openStore("my child", kReadWrite);
  EXPECT_EQ(file(), kMark + "<valuestore>\n\t<my__32__child />\n</valuestore>\n");
  const P<IValueStore> second = store->openStore("my child", kValueStoreRead);
  const P<IValueStore> grandchild = first->openStore("inner", kReadWrite);
  first->storeInt("n", 1);
  // Both stores stand for the same element, so a change through one shows in the other without a
  // reload.
  EXPECT_EQ(second->loadInt("n", 0), 1);
  EXPECT_TRUE(store->hasStore("my child"));
  EXPECT_EQ(texts(store->getStoreNames()), (std::vector<std::string>{"my child"}));

  store->deleteStore("absent");
  store->deleteStore("my child");
  EXPECT_EQ(file(), kMark + "<valuestore />\n");
  // Deleting an element detaches the stores open on it and below it, including the grandchild.
  // They throw from then on, and the file stays as the deletion left it.
  EXPECT_THROW(first->loadInt("n", 0), CInvalidObjectStateError);
  EXPECT_THROW(second->storeInt("n", 2), CInvalidObjectStateError);
  EXPECT_THROW(grandchild->openStore("deeper", kReadWrite), CInvalidObjectStateError);
  EXPECT_EQ(file(), kMark + "<valuestore />\n");
}

TEST_F(XmlValueStore, DeletingAValueWritesTheFileEvenWhenNoneWasThere) {
  const P<IValueStore> store = open();
  store->storeString("a", "1");
  // The store does not notice the outside change: its next write replaces the file with the tree
  // in memory.
  folder.write("settings.xml", "changed by someone else");
  store->deleteValue("absent");
  EXPECT_EQ(file(), kMark + "<valuestore a=\"1\" />\n");
  store->deleteValue("a");
  EXPECT_FALSE(store->hasValue("a"));
}

// The root's name, attributes and children survive a rewrite, while the declaration and the
// comment before the root do not.
TEST_F(XmlValueStore, KeepsTheRootOfAnotherNameAndDropsTheRest) {
  folder.write("settings.xml", "<?xml version=\"1.0\"?>\n<!-- note -->\n<config a=\"1\"><inner/></config>");
  const P<IValueStore> store = open();
  store->storeString("b", "2");
  EXPECT_EQ(file(), kMark + "<config a=\"1\" b=\"2\">\n\t<inner />\n</config>\n");

  // A declaration without a root can be opened, unlike an empty file, and gets the default root at
  // the first change.
  folder.write("declaration.xml", "<?xml version=\"1.0\"?>");
  const P<IValueStore> bare = open("declaration.xml");
  bare->storeString("c", "3");
  EXPECT_EQ(file("declaration.xml"), kMark + "<valuestore c=\"3\" />\n");
}

TEST_F(XmlValueStore, AFailedReloadKeepsTheTree) {
  const P<IValueStore> store = open();
  store->storeString("kept", "1");
  const P<IValueStore> child = store->openStore("child", kReadWrite);
  // The broken file must not cost the store its data. The next change writes the old tree over it,
  // child included.
  folder.write("settings.xml", "<valuestore");
  EXPECT_EQ(thrownText<CParseError>([&] { store->reload(); }), "XML Parse Error in file 'settings.xml', line ?.");
  EXPECT_EQ(text(store->loadString("kept", "")), "1");
  child->storeInt("n", 1);  // still attached
  EXPECT_EQ(file(), kMark + "<valuestore kept=\"1\">\n\t<child n=\"1\" />\n</valuestore>\n");

  store->reload();
  // A reload that succeeds builds a new tree, so even a child whose element is still in the file
  // has to be opened again.
  EXPECT_THROW(child->loadInt("n", 0), CInvalidObjectStateError);
  EXPECT_EQ(store->openStore("child", kValueStoreRead)->loadInt("n", 0), 1);
}

TEST_F(XmlValueStore, RefusesFilesThatAreNoXml) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty.xml", ""},
      {"text.xml", "plain text"},
      {"deep.xml",
       [] {
         // Nesting this deep could exhaust the stack of a recursive parser, so the file has to be
         // refused with an ordinary parse error.
         std::string text;
         for (int i = 0; i < 100000; ++i) text += "<a>";
         return text;
       }()},
      {"unknown.xml",
       [] {
         // The quote closes only at the end of the file, so a depth count that honoured it would
         // miss the 100000 tags in between.
         std::string text = "<1 '>";  // no tag to TinyXML, which skips it up to the first ">"
         for (int i = 0; i < 100000; ++i) text += "<a>";
         return text + "'";
       }()},
      {"quoted.xml",
       [] {
         std::string text;
         // The "/>" lies inside a quoted value. Taking it for the end of an empty element would
         // hide 20000 levels of nesting.
         for (int i = 0; i < 20000; ++i) text += "<a x='/>'>";
         return text;
       }()},
      // Bytes that are no UTF-8 are dropped as the file is read, leaving an attribute without a name: were they
      // kept, the file would open and the store's first write would make it unreadable.
      {"noname.xml", kMark + "<valuestore \xA9=\"1\" />"},
  };
  for (const auto& c : cases) {
    folder.write(c.name, c.bytes);
    EXPECT_EQ(thrownText<CParseError>([&] { open(c.name); }),
              "XML Parse Error in file '" + std::string(c.name) + "', line ?.");
  }
  // The other side of the depth limit: 400 properly closed levels must still open.
  std::string deepButFine;
  for (int i = 0; i < 400; ++i) deepButFine += "<a>";
  for (int i = 0; i < 400; ++i) deepButFine += "</a>";
  folder.write("fine.xml", deepButFine);
  EXPECT_TRUE(open("fine.xml")->hasStore("a"));
}

TEST_F(XmlValueStore, SurvivesMutatedFiles) {
  const std::string document =
      kMark +
      "<valuestore a=\"1\" b='x&amp;y&#x41;'>\n\t<child c=\"&lt;\"><!-- c --><![CDATA[z]]></child>\n</valuestore>\n";
  // Mostly characters with a meaning in markup or references, plus bytes that are broken UTF-8 on
  // their own, so that many changes hit the syntax.
  const std::string alphabet = "<>/=\"'&;#x!-?[] \nabc01F_\x80\xC3\xA9";
  // The fixed seed makes each run produce the same documents, so the round number in a failure
  // message is enough to find one again.
  Mutator mutator(7);
  int opened = 0;
  for (int round = 0, rounds = mutationRounds(1500); round < rounds; ++round) {
    folder.write("mutated.xml", mutator.mutate(document, alphabet));
    std::vector<std::string> names;
    std::vector<std::string> values;
    std::vector<std::string> children;
    // Refusing a mutated file is a valid outcome here, but only by a CException.
    try {
      const P<IValueStore> store = open("mutated.xml");
      names = texts(store->getValueNames());
      children = texts(store->getStoreNames());
      ++opened;
      // What was read is written back as a file that reads as the same store.
      store->deleteValue("probe");
      // These values come from the tree in memory. The deletion just before wrote the file
      // although there was nothing to delete, and the second store reads that file.
      for (const std::string& name : names) values.push_back(text(store->loadString(utf8(name), "")));
    } catch (const CException&) {
      continue;
    }
    // From here on an exception is a failure, because the store must be able to read what it wrote
    // itself.
    try {
      const P<IValueStore> again = open("mutated.xml");
      EXPECT_EQ(texts(again->getValueNames()), names) << "round " << round;
      EXPECT_EQ(texts(again->getStoreNames()), children) << "round " << round;
      std::vector<std::string> valuesAgain;
      for (const std::string& name : names) valuesAgain.push_back(text(again->loadString(utf8(name), "")));
      EXPECT_EQ(valuesAgain, values) << "round " << round;
    } catch (const CException& error) {
      ADD_FAILURE() << "round " << round << ": " << text(error.getDescription()) << " in " << file("mutated.xml");
    }
  }
  // Had every document been refused, the comparisons would never have run and the test would prove
  // nothing.
  EXPECT_GT(opened, 0);
}

TEST_F(XmlValueStore, OffersNeitherDocumentsNorCopies) {
  const P<IValueStore> store = open();
  EXPECT_THROW(store->load(nullptr), CMethodNotImplementedError);
  EXPECT_THROW(store->store(nullptr), CMethodNotImplementedError);
  EXPECT_THROW(store->assignTo(store), CMethodNotImplementedError);
  EXPECT_THROW(store->storeBinary("b", nullptr), CMethodNotImplementedError);
  // Null data of length zero is accepted, but loading it gives the fallback, as for an empty
  // attribute.
  store->storeBinaryData("b", nullptr, 0);
  const P<IMemoryBlock> fallback = makeObject<CMemoryBlock>(1);
  EXPECT_EQ(store->loadBinary("b", fallback).get(), fallback.get());
}

TEST_F(XmlValueStore, ManagerOpensXmlFilesInAnyCase) {
  // The file does not exist: the manager goes by the extension, whatever its case, and gives null
  // for other extensions or none.
  const P<IValueStore> store = getValueStoreManager()->createValueStore(uri(folder.uri("upper.XML")), 1);
  ASSERT_NE(castTo<CXmlValueStore>(store.get()), nullptr);
  EXPECT_EQ(store->getAccessFlags(), 1);
  EXPECT_EQ(getValueStoreManager()->createValueStore(uri(folder.uri("other.txt")), 1), nullptr);
  EXPECT_EQ(getValueStoreManager()->createValueStore(uri(folder.uri("none")), 1), nullptr);
}

}  // namespace
}  // namespace zorp::test
