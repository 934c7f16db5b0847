#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/Probe.h"
#include "support/ReportingEnum.h"
#include "support/text.h"
#include "zorp/CArray.h"
#include "zorp/CConstArray.h"
#include "zorp/CObjectError.h"
#include "zorp/IComparable.h"
#include "zorp/WArray.h"
#include "zorp/WConstArray.h"

namespace zorp::test {
namespace {

/// An element with a name to show in results, comparable by that name.
class Item : public CObject, public virtual IComparable {
 public:
  explicit Item(std::string name) : name(std::move(name)) {}
  int32_t compareTo(const IBase* other) const override { return name.compare(dynamic_cast<const Item*>(other)->name); }
  const std::string name;
};

/// Named elements that live as long as the test.
class Items {
 public:
  IBase* operator[](const std::string& name) {
    P<Item>& item = items_[name];
    if (!item) item = makeObject<Item>(name);
    return item.get();
  }

 private:
  std::map<std::string, P<Item>> items_;
};

std::string nameOf(const IBase* element) {
  if (!element) return "-";
  const auto* item = dynamic_cast<const Item*>(element);
  return item ? item->name : "?";
}

template <class Array>
std::string namesOf(Array* array) {
  std::string names;
  for (int32_t i = 0; i < array->getCount(); ++i) names += nameOf(array->get(i));
  return names;
}

template <class Enum>
std::string namesOf(const P<Enum>& elements) {
  std::string names;
  while (elements->hasMore()) names += nameOf(elements->next().get());
  return names;
}

class Arrays : public ::testing::Test {
 protected:
  P<IArray> make(const std::string& names) {
    P<IArray> array;
    CArray::create(array, __FILE__, __LINE__, 10);
    for (const char name : names) array->add(name == '-' ? nullptr : items[std::string(1, name)]);
    return array;
  }
  Items items;
};

TEST_F(Arrays, InsertAtAnIndexOrTheEnd) {
  const struct {
    const char* start;
    int32_t index;
    const char* inserted;
    const char* expected;
  } cases[] = {
      {"ab", -1, "x", "abx"},
      {"ab", 0, "x", "xab"},
      {"abc", 1, "xy", "axybc"},
      {"abc", -1, "xy", "abcxy"},
  };
  for (const auto& c : cases) {
    const P<IArray> viaArray = make(c.start);
    viaArray->insertArray(c.index, make(c.inserted));
    EXPECT_EQ(namesOf(viaArray.get()), c.expected);
    const P<IArray> viaEnum = make(c.start);
    viaEnum->insertEnum(c.index, make(c.inserted)->getEnum());
    EXPECT_EQ(namesOf(viaEnum.get()), c.expected);
    const P<IArray> viaUncounted = make(c.start);
    viaUncounted->insertEnum(c.index, makeObject<ReportingEnum>(make(c.inserted)->getEnum(), -1));
    EXPECT_EQ(namesOf(viaUncounted.get()), c.expected);
    if (std::string(c.inserted).size() == 1) {
      const P<IArray> one = make(c.start);
      one->insert(c.index, items[c.inserted]);
      EXPECT_EQ(namesOf(one.get()), c.expected);
    }
  }
  const P<IArray> array = make("ab");
  array->insertBefore(items["z"], items["x"]);
  array->insertBefore(items["b"], items["y"]);
  EXPECT_EQ(namesOf(array.get()), "aybx");
}

TEST_F(Arrays, InsertIntoThemselves) {
  const P<IArray> array = make("abc");
  array->insertArray(1, array);
  EXPECT_EQ(namesOf(array.get()), "aabcbc");
  const P<IArray> again = make("abc");
  again->insertEnum(1, again->getEnum());
  EXPECT_EQ(namesOf(again.get()), "aabcbc");
  const P<IArray> appended = make("ab");
  appended->addArray(appended);
  appended->addEnum(appended->getEnum());
  EXPECT_EQ(namesOf(appended.get()), "abababab");
}

TEST_F(Arrays, TrustTheCountThatAnEnumeratorReports) {
  const P<IArray> array = make("abc");
  EXPECT_THROW(array->insertEnum(1, makeObject<ReportingEnum>(make("xy")->getEnum(), 4)), CEndOfEnumError);
  EXPECT_EQ(namesOf(array.get()), "axy--bc");
  EXPECT_THROW(array->addEnum(makeObject<ReportingEnum>(make("z")->getEnum(), 3)), CEndOfEnumError);
  EXPECT_EQ(namesOf(array.get()), "axy--bcz--");
}

TEST_F(Arrays, MoveElementsBeforeAnother) {
  const struct {
    int32_t index;
    const char* element;
    const char* expected;
  } cases[] = {{0, "c", "cab"}, {-1, "a", "bca"}, {2, "a", "bac"}, {0, "x", "xabc"}, {-1, "x", "abcx"}};
  for (const auto& c : cases) {
    const P<IArray> array = make("abc");
    array->move(c.index, items[c.element]);
    EXPECT_EQ(namesOf(array.get()), c.expected) << c.index << c.element;
  }
  const P<IArray> array = make("abc");
  array->moveAt(0, 2);
  array->setCount(array->getCount() + 1);
  EXPECT_EQ(namesOf(array.get()), "cab-");
}

TEST_F(Arrays, FindAndRemoveByIdentity) {
  const P<IArray> array = make("a-ba-");
  EXPECT_EQ(array->indexOf(nullptr), 1);
  EXPECT_EQ(array->indexOfFrom(2, items["a"]), 3);
  EXPECT_EQ(array->indexOfFrom(5, items["a"]), -1);
  EXPECT_TRUE(array->remove(nullptr));
  EXPECT_FALSE(array->remove(items["z"]));
  EXPECT_EQ(namesOf(array.get()), "aba-");
  array->removeArray(make("ab"));  // the other array's last element first
  EXPECT_EQ(namesOf(array.get()), "a-");
  array->removeAt(0);
  EXPECT_EQ(namesOf(array.get()), "-");
}

TEST_F(Arrays, RemoveWhatTheirOwnEnumeratorYields) {
  const P<IArray> array = make("abcd");
  array->removeEnum(array->getEnum());
  EXPECT_TRUE(array->isEmpty());
  const P<IArray> twice = make("aab");
  twice->removeEnum(make("a")->getEnum());
  EXPECT_EQ(namesOf(twice.get()), "ab");
}

TEST_F(Arrays, ReleaseWhatTheyDrop) {
  const P<Probe> probe = makeObject<Probe>();
  const P<IArray> array = make("");
  array->add(probe);
  array->add(probe);
  EXPECT_EQ(probe->references(), 3);
  array->removeAt(1);
  EXPECT_EQ(probe->references(), 2);
  array->setCount(3);
  array->setCount(0);
  EXPECT_EQ(probe->references(), 1);
  array->setCount(1);
  array->set(0, probe);
  EXPECT_EQ(probe->references(), 2);
  array->clear();
  EXPECT_EQ(probe->references(), 1);
}

TEST_F(Arrays, CompactToTheirCount) {
  P<CArray> array = makeObject<CArray>(10);
  for (int i = 0; i < 3; ++i) array->add(items["a"]);
  EXPECT_EQ(array->getCapacity(), 10);
  array->compact();
  EXPECT_EQ(array->getCapacity(), 3);
  array->clear();
  array->compact();
  EXPECT_EQ(array->getCapacity(), 0);
}

TEST_F(Arrays, EnumerateLiveInBothDirections) {
  const P<IArray> array = make("abc");
  const P<IEnum> reverse = array->getReverseEnum();
  EXPECT_EQ(namesOf(reverse), "cba");
  array->add(items["d"]);
  reverse->reset();
  EXPECT_EQ(namesOf(reverse), "dcba");
  EXPECT_THROW(reverse->next(), CEndOfEnumError);

  const P<IConstEnum> forward = array->getConstEnum();
  forward->next();
  EXPECT_EQ(forward->getCount(), 4);
  array->removeAt(3);
  EXPECT_EQ(namesOf(forward), "bc");

  const P<IEnum> outlives = array->getEnum();
  const P<IConstEnum> backward = make("")->getReverseConstEnum();
  EXPECT_FALSE(backward->hasMore());
  EXPECT_THROW(backward->next(), CEndOfEnumError);
  EXPECT_EQ(namesOf(outlives), "abc");
}

TEST_F(Arrays, NameTheEnumeratorAtTheirEnd) {
  const P<IEnum> elements = make("")->getEnum();
  EXPECT_EQ(thrownText<CEndOfEnumError>([&] { elements->next(); }),
            "The object is in an invalid state (object: class zorp::CArray::CEnum object): end of enumeration "
            "already reached.");
}

TEST_F(Arrays, SortNullsFirstWhenAscending) {
  const P<IArray> array = make("b-a");
  array->sort(true);
  EXPECT_EQ(namesOf(array.get()), "-ab");
  array->sort(false);
  EXPECT_EQ(namesOf(array.get()), "ba-");
  const P<IArray> many = make("qwertyuiopasdfghjklzxcvbnm");
  many->sort(true);
  EXPECT_EQ(namesOf(many.get()), "abcdefghijklmnopqrstuvwxyz");
  many->sortBy(
      [](const P<IBase>* a, const P<IBase>* b, void*) { return -castTo<IComparable>(a->get())->compareTo(*b); },
      nullptr);
  EXPECT_EQ(namesOf(many.get()), "zyxwvutsrqponmlkjihgfedcba");
}

TEST_F(Arrays, KeepEveryElementWhenOneCannotBeCompared) {
  const P<IArray> array = make("ca");
  array->add(makeObject<Probe>());
  EXPECT_THROW(array->sort(true), CCastError);
  EXPECT_EQ(array->getCount(), 3);
  EXPECT_EQ(namesOf(array.get()).size(), 3u);
}

TEST_F(Arrays, RefuseIndexesOutOfRange) {
  const P<IArray> array = make("ab");
  EXPECT_THROW(array->get(2), CInvalidArgError);
  EXPECT_THROW(array->set(-1, nullptr), CInvalidArgError);
  EXPECT_THROW(array->insert(3, nullptr), CInvalidArgError);
  EXPECT_THROW(array->removeAt(2), CInvalidArgError);
  EXPECT_THROW(array->moveAt(0, 5), CInvalidArgError);
  EXPECT_THROW(array->indexOfFrom(-1, nullptr), CInvalidArgError);
  EXPECT_THROW(array->setCount(-1), CInvalidArgError);
  EXPECT_EQ(namesOf(array.get()), "ab");
}

TEST_F(Arrays, HandlesMakeTheirOwnArray) {
  WArray first, second;
  first->add(items["a"]);
  EXPECT_EQ(first->getCount(), 1);
  EXPECT_EQ(second->getCount(), 0);
  WConstArray constant;
  constant->add(items["a"]);
  EXPECT_EQ(constant->getSize(), 1);
}

TEST_F(Arrays, ConstantArraysBehaveTheSame) {
  P<IConstArray> array;
  CConstArray::create(array, __FILE__, __LINE__);
  array->add(items["a"]);
  P<IConstArray> other;
  CConstArray::create(other, __FILE__, __LINE__);
  other->add(items["x"]);
  other->add(items["y"]);
  array->insertConstArray(0, other);
  EXPECT_EQ(namesOf(array.get()), "xya");
  array->insertArray(-1, make("bc"));
  EXPECT_EQ(namesOf(array.get()), "xyabc");
  array->insertConstArray(1, array);
  EXPECT_EQ(namesOf(array.get()), "xxyabcyabc");
  array->move(-1, items["x"]);
  EXPECT_EQ(namesOf(array.get()), "xyabcyabcx");
  array->removeEnum(array->getConstEnum());
  EXPECT_EQ(array->getCount(), 0);

  array->addEnum(make("ab")->getConstEnum());
  const P<IConstEnum> elements = array->getConstEnum();
  EXPECT_EQ(namesOf(elements), "ab");
  EXPECT_THROW(elements->next(), CEndOfEnumError);
  elements->reset();
  EXPECT_EQ(nameOf(elements->next().get()), "a");
  EXPECT_EQ(array->getCount(), array->getSize());
  array->sort(false);
  EXPECT_EQ(namesOf(array.get()), "ba");
  array->setCount(0);
  EXPECT_TRUE(array->isEmpty());
}

}  // namespace
}  // namespace zorp::test
