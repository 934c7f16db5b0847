/*
 * Checks the variant types by what callers can observe: name order and lookup in maps, the
 * defaults of typed getters, the release of replaced values, text forms, casts and cloning. Each
 * test builds its own maps and arrays, so no state passes from one to another. Ownership is seen
 * either through a variant that raises a flag in its destructor or by comparing object addresses.
 * The clone test compares whole trees as the compact text from describe(), which shows kinds as
 * well as contents.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "valuesTest.h"
#include "zorp/IArray.h"

namespace zorp::test {
namespace {

/// A variant that tells when it is destroyed.
class Watched : public CObject, public IVariant {
 public:
  // The flag is held by reference and must outlive the variant. The test that uses it declares its
  // flags after the map, so they go out of scope first, and it removes the last value before that.
  explicit Watched(bool& destroyed) : destroyed_(destroyed) {}
  ~Watched() override { destroyed_ = true; }
  String toText() const override { return String::borrow("watched"); }
  P<IVariant> clone() const override { return nullptr; }

 private:
  bool& destroyed_;
};

std::vector<std::string> keysOf(const CVariantMap& map) {
  const P<IArray> keys = map.getKeys();
  std::vector<std::string> result;
  for (int32_t i = 0; i < keys->getCount(); ++i) result.push_back(text(castTo<IString>(keys->get(i))));
  return result;
}

// Names compare by code point, not by the kind of string they came from: "B" is 0x42, "a" 0x61,
// "b" 0x62 and é 0xE9. "ab" comes after "a" because a prefix sorts before the longer name.
TEST(Variants, MapKeepsNamesInCodePointOrderWhateverTheirEncoding) {
  const P<CVariantMap> map = makeObject<CVariantMap>();
  map->setInt64("b", 1);
  map->setInt64(L"B", 2);
  map->setInt64(utf8("a"), 3);
  map->setInt64(utf8("\xC3\xA9"), 4);  // é sorts after every ASCII name
  map->setInt64(L"ab", 5);
  EXPECT_EQ(keysOf(*map), (std::vector<std::string>{"B", "a", "ab", "b", "\xC3\xA9"}));
  EXPECT_EQ(map->getInt64(L"\u00E9", 0), 4);  // a wide name finds the UTF-8 one
}

// Getters do not convert between numbers: the integer 5 read as a double gives the default 1.5,
// not 5.0.
TEST(Variants, MapGettersGiveTheDefaultForAnotherKind) {
  const P<CVariantMap> map = makeObject<CVariantMap>();
  map->setInt64("n", 5);
  map->setDouble("d", 2.5);
  map->setString("s", "text");
  map->setBool("b", true);
  const P<CVariantMap> fallback = makeObject<CVariantMap>();

  EXPECT_EQ(map->getDouble("n", 1.5), 1.5);
  EXPECT_EQ(map->getInt64("n", 0), 5);
  EXPECT_EQ(map->getInt64("d", 7), 7);
  EXPECT_EQ(text(map->getString("n", "none")), "none");
  EXPECT_EQ(text(map->getString("s", "none")), "text");
  EXPECT_FALSE(map->getBool("s", false));
  EXPECT_TRUE(map->getBool("b", false));
  EXPECT_EQ(map->getMap("absent", nullptr), nullptr);
  EXPECT_EQ(map->getMap("s", fallback).get(), fallback.get());
  EXPECT_TRUE(map->has("b"));
  EXPECT_FALSE(map->has("B"));
}

TEST(Variants, SettingAgainOrRemovingReleasesTheOldValue) {
  const P<CVariantMap> map = makeObject<CVariantMap>();
  bool firstDestroyed = false;
  bool secondDestroyed = false;
  // The temporary pointer is gone when the statement ends, so the map is left as the sole owner
  // and the flag turns true as soon as the map lets go.
  map->set("k", makeObject<Watched>(firstDestroyed));
  map->set("k", makeObject<Watched>(secondDestroyed));
  EXPECT_TRUE(firstDestroyed);
  EXPECT_FALSE(secondDestroyed);
  EXPECT_EQ(map->getCount(), 1);

  map->remove("absent");
  EXPECT_EQ(map->getCount(), 1);
  map->remove("k");
  EXPECT_TRUE(secondDestroyed);
  EXPECT_EQ(map->getCount(), 0);
}

TEST(Variants, SettingAValueUnderItsOwnNameKeepsIt) {
  const P<CVariantMap> map = makeObject<CVariantMap>();
  map->setString("k", "kept");
  // The new value is the old one. Releasing the old before taking hold of the new could destroy
  // the object being stored.
  map->set("k", map->get("k"));
  EXPECT_EQ(text(map->getString("k", "")), "kept");
}

TEST(Variants, TextForms) {
  const P<CVariantArray> array = makeObject<CVariantArray>();
  array->add(makeObject<CVariantInt64>(1));
  array->add(makeObject<CVariantString>("x"));
  array->add(makeObject<CVariantNull>());
  const P<CVariantMap> map = makeObject<CVariantMap>();
  map->setBool("k", true);

  // Doubles show at most six significant digits, so 3.14159265 becomes "3.14159", and a whole
  // number such as 2.0 has no decimal point.
  const struct {
    P<IVariant> value;
    const char* expected;
  } cases[] = {
      {array, "1, x, null"},
      {map, "Key: k\nValue: true\n"},
      {makeObject<CVariantArray>(), ""},
      {makeObject<CVariantMap>(), ""},
      {makeObject<CVariantDouble>(0.00001), "1e-05"},
      {makeObject<CVariantDouble>(2.0), "2"},
      {makeObject<CVariantDouble>(1e20), "1e+20"},
      {makeObject<CVariantDouble>(3.14159265), "3.14159"},
      {makeObject<CVariantInt64>(-42), "-42"},
      {makeObject<CVariantInt64>(INT64_MIN), "-9223372036854775808"},
      {makeObject<CVariantBoolean>(false), "false"},
      {makeObject<CVariantInt32>(-7), "-7"},
      {makeObject<CVariantUInt64>(UINT64_MAX), "18446744073709551615"},
  };
  for (const auto& c : cases) EXPECT_EQ(text(c.value->toText()), c.expected) << c.expected;
  // IBase's own text still describes the object.
  EXPECT_NE(text(map->toString()).find("CVariantMap"), std::string::npos);
}

// describe() relies on this strictness, since it tries one cast after another and takes the first
// that fits.
TEST(Variants, KindsAreToldApartByCasting) {
  const P<IVariant> integer = makeObject<CVariantInt64>(3);
  EXPECT_EQ(castTo<CVariantDouble>(integer.get()), nullptr);
  EXPECT_EQ(castTo<CVariantInt64>(integer.get()), integer.get());
  EXPECT_EQ(castTo<CVariantUInt64>(integer.get()), nullptr);
}

TEST(Variants, StringVariantSharesTheStringObject) {
  const String text = utf8("shared");
  const P<CVariantString> variant = makeObject<CVariantString>(text);
  EXPECT_EQ(variant->getValue().get(), text.get());
  EXPECT_EQ(castTo<CVariantString>(variant->clone().get())->getValue().get(), text.get());
}

TEST(Variants, CloneIsDeepAndInNameOrder) {
  const P<CVariantMap> inner = makeObject<CVariantMap>();
  inner->setInt64("depth", 2);
  const P<CVariantArray> array = makeObject<CVariantArray>();
  array->add(inner);
  const P<CVariantMap> source = makeObject<CVariantMap>();
  source->set("list", array);
  source->setString("b", "bee");
  source->setString("a", "ay");

  const P<IVariant> copy = source->clone();
  EXPECT_EQ(describe(copy), "{a:\"ay\",b:\"bee\",list:[{depth:2}]}");
  // Changes one thing at each level, the inner map, the array and the outer map, so a copy that
  // shared any of them would read differently.
  inner->setInt64("depth", 3);
  array->add(makeObject<CVariantNull>());
  source->remove("a");
  EXPECT_EQ(describe(copy), "{a:\"ay\",b:\"bee\",list:[{depth:2}]}");

  // Constructed after the changes, so it shows them: "a" is gone, depth is 3 and the null is
  // there.
  const CVariantMap constructed(*source);
  EXPECT_EQ(describe(&constructed), "{b:\"bee\",list:[{depth:3},null]}");
}

TEST(Variants, ArrayEnumeratesItsElementsInOrder) {
  const P<CVariantArray> array = makeObject<CVariantArray>();
  for (int64_t i = 0; i < 25; ++i) array->add(makeObject<CVariantInt64>(i));
  const P<IEnum> elements = array->getEnum();
  // Incremented inside EXPECT_EQ, which evaluates its arguments once, so it ends as the number of
  // elements seen.
  int64_t expected = 0;
  while (elements->hasMore()) EXPECT_EQ(castTo<CVariantInt64>(elements->next().get())->getValue(), expected++);
  EXPECT_EQ(expected, 25);
  EXPECT_EQ(array->get(25), nullptr);
  EXPECT_EQ(array->get(-1), nullptr);
}

}  // namespace
}  // namespace zorp::test
