/*
 * Stores 150 generated names and texts in an XML, a JSON and a registry store, opens each place
 * again for reading and expects the same entries back. randomValues() builds the set from pieces
 * that need escaping or encoding, and expectSameValues() compares first the names and then the
 * texts. The writing store sits in a block of its own, so the reading store starts after it has
 * gone out of scope.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "support/TempFolder.h"
#include "valuesTest.h"
#include "zorp/CJsonValueStore.h"
#include "zorp/CXmlValueStore.h"
#include "zorp/IValueStoreManager.h"

namespace zorp::test {
namespace {

/// Random texts from pieces that stores must escape or encode.
class TextMaker {
 public:
  explicit TextMaker(uint32_t seed) : random_(seed) {}

  // The limit counts pieces, not bytes: six pieces of three bytes make 18. The count may be zero,
  // which gives an empty text. The list of pieces must not be empty, because its size is used as a
  // divisor.
  std::string text(const std::vector<std::string>& pieces, size_t longest) {
    std::string result;
    for (size_t count = random_.next() % (longest + 1); count > 0; --count)
      result += pieces[random_.next() % pieces.size()];
    return result;
  }

 private:
  Mutator random_;
};

// Each piece is complete UTF-8, so joined pieces stay valid. No letter appears in both cases: the
// registry ignores case in names, and two names such as "a" and "A" would become one value there.
const std::vector<std::string> kNamePieces = {"a", "Z", "q", "7", "-", ".", " ", "\xC3\xA9", "\xE2\x82\xAC", "x_y"};
// Besides single special characters there are traps such as "&#x41;", which must come back as
// these six characters and not as "A".
const std::vector<std::string> kValuePieces = {"a",
                                               " ",
                                               "  ",
                                               "\t",
                                               "\n",
                                               "\r",
                                               "\"",
                                               "'",
                                               "&",
                                               "<",
                                               ">",
                                               "&#x41;",
                                               "\\",
                                               "/",
                                               "\x01",
                                               "\x1F",
                                               "\x7F",
                                               "\xC3\xA9",
                                               "\xF0\x9F\x98\x80",
                                               "]]>",
                                               "{",
                                               "}",
                                               "[",
                                               ",",
                                               ":"};

std::map<std::string, std::string> randomValues(uint32_t seed, bool zeroCharacters) {
  TextMaker maker(seed);
  std::vector<std::string> valuePieces = kValuePieces;
  // Built with a length because the literal "\0" would convert to an empty string. XML cannot hold
  // this character even as a reference, so the XML test leaves it out.
  if (zeroCharacters) valuePieces.push_back(std::string(1, '\0'));
  std::map<std::string, std::string> values;
  // Runs until there are 150 different names. A repeated name only overwrites its earlier text,
  // and a rejected one costs another round.
  while (values.size() < 150) {
    const std::string name = maker.text(kNamePieces, 6);
    // XML can hold every name that does not begin with "." once it is encoded; JSON holds any.
    if (!name.empty() && name.front() != '.') values[name] = maker.text(valuePieces, 12);
  }
  return values;
}

void expectSameValues(IValueStore* store, const std::map<std::string, std::string>& values) {
  std::vector<std::string> names = texts(store->getValueNames());
  // The store may list names in another order. The map already iterates in sorted order, so the
  // expected list needs no sorting.
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected;
  for (const auto& entry : values) expected.push_back(entry.first);
  EXPECT_EQ(names, expected);
  // No value piece contains the letter "n", so a generated text can never equal the default and
  // hide a lost value.
  for (const auto& [name, value] : values) EXPECT_EQ(text(store->loadString(utf8(name), "<none>")), value) << name;
}

TEST(ValueStores, XmlStoresReadBackEveryTextAndName) {
  const TempFolder folder;
  const auto values = randomValues(41, false);
  {
    const P<IValueStore> store = makeObject<CXmlValueStore>(uri(folder.uri("round.xml")), kReadWrite);
    const P<IValueStore> child = store->openStore("child", kReadWrite);
    // No flush follows, unlike in the JSON test, yet the reading store must find the values: the
    // XML store has to have saved them by the end of this block.
    for (const auto& [name, value] : values) child->storeString(utf8(name), utf8(value));
  }
  const P<IValueStore> store = makeObject<CXmlValueStore>(uri(folder.uri("round.xml")), kValueStoreRead);
  expectSameValues(store->openStore("child", kValueStoreRead), values);
}

TEST(ValueStores, JsonStoresReadBackEveryTextAndName) {
  const TempFolder folder;
  const auto values = randomValues(43, true);
  {
    const P<IValueStore> store = makeObject<CJsonValueStore>(uri(folder.uri("round.json")), kReadWrite);
    const P<IValueStore> child = store->openStore("child", kReadWrite);
    for (const auto& [name, value] : values) child->storeString(utf8(name), utf8(value));
    // Flushed on the store opened by URI, since a flush of the child would not write the file.
    store->flush();
  }
  const P<IValueStore> store = makeObject<CJsonValueStore>(uri(folder.uri("round.json")), kValueStoreRead);
  expectSameValues(store->openStore("child", kValueStoreRead), values);
}

TEST(ValueStores, RegistryStoresReadBackEveryTextAndName) {
  // The process id keeps test runs going on at the same time from sharing a key.
  const std::string key = "Software/v2udoza-round-trip-" + std::to_string(::GetCurrentProcessId());
  const auto values = randomValues(47, true);
  {
    const P<IValueStore> store =
        getValueStoreManager()->createValueStore(uri("registry:HKEY_CURRENT_USER/" + key), kReadWrite);
    for (const auto& [name, value] : values) store->storeString(utf8(name), utf8(value));
  }
  const P<IValueStore> store =
      getValueStoreManager()->createValueStore(uri("registry:HKEY_CURRENT_USER/" + key), kValueStoreRead);
  expectSameValues(store, values);
  // A store does not delete its own key, so the parent "Software" is opened for it. The name
  // passed is the part after the slash. A failed EXPECT above does not end the test, so the key is
  // removed even then.
  getValueStoreManager()
      ->createValueStore(uri("registry:HKEY_CURRENT_USER/Software"), kReadWrite)
      ->deleteStore(utf8(key.substr(key.find('/') + 1)));
}

}  // namespace
}  // namespace zorp::test
