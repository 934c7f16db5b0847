/*
 * Checks CValueList, a table from names to objects with typed getters and setters. A getter
 * converts between kinds of number and otherwise answers the caller's default, so a wrong type is
 * mostly not an error. The tests also fix which spelling of a name survives, how arrays are
 * filtered, how enumeration ends, and that copies hold the same value objects as their source.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "support/text.h"
#include "zorp/CArray.h"
#include "zorp/CObjectError.h"
#include "zorp/CURI.h"
#include "zorp/CValueList.h"
#include "zorp/IConstEnum.h"
#include "zorp/TBoxedValue.h"

namespace zorp {
namespace {

using test::text;

// Returns the names in the order the list yields them. Tests with several names compare them as
// sets, so they do not depend on that order.
std::vector<std::string> names(const IValueList& list) {
  std::vector<std::string> result;
  for (const P<IConstEnum> e = list.getNames(); e->hasMore();) {
    // The object from next() lives until the end of the statement, so the raw pointer stays valid
    // while its text is copied.
    result.push_back(text(String(castTo<IString>(e->next().get()))));
  }
  return result;
}

TEST(ValueList, FoldsNamesUnlessCaseSensitive) {
  CValueList folded(false);
  EXPECT_TRUE(folded.setInt(String("Key"), 1));
  EXPECT_EQ(folded.getInt(String("KEY"), 0), 1);
  // The setter returns true for a new name and false when it replaces a value. Replacing keeps the
  // first spelling, so "Key" is what the enumeration shows.
  EXPECT_FALSE(folded.setInt(String("KEY"), 2));
  EXPECT_EQ(folded.getInt(String("key"), 0), 2);
  EXPECT_EQ(names(folded), std::vector<std::string>{"Key"});

  CValueList exact(true);
  exact.setInt(String("Key"), 1);
  exact.setInt(String("key"), 2);
  EXPECT_EQ(exact.getInt(String("Key"), 0), 1);
  EXPECT_EQ(exact.getInt(String("key"), 0), 2);
  EXPECT_FALSE(exact.hasValue(String("KEY")));
  const std::vector<std::string> both = names(exact);
  EXPECT_EQ(std::set<std::string>(both.begin(), both.end()), (std::set<std::string>{"Key", "key"}));
}

TEST(ValueList, ConvertsBetweenKindsOfNumber) {
  CValueList list(true);
  const String n("n");
  // The object passed in is a temporary, so the reads that follow rely on the list keeping it
  // alive.
  const auto store = [&](IBase* value) { list.setValue(n, value); };

  store(makeObject<CDouble>(2.9));
  // Fractions are cut toward zero: 2.9 gives 2 and -2.9 gives -2.
  EXPECT_EQ(list.getInt(n, 7), 2);
  EXPECT_EQ(list.getInt64(n, 7), 2);
  store(makeObject<CDouble>(-2.9));
  EXPECT_EQ(list.getInt(n, 7), -2);
  store(makeObject<CDouble>(1e20));
  // Out of range and NaN both give the smallest value of the target type, not the caller's
  // default.
  EXPECT_EQ(list.getInt(n, 7), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(list.getInt64(n, 7), std::numeric_limits<int64_t>::min());
  store(makeObject<CDouble>(std::nan("")));
  EXPECT_EQ(list.getInt(n, 7), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(list.getInt64(n, 7), std::numeric_limits<int64_t>::min());
  store(makeObject<CDouble>(-2147483648.9));
  EXPECT_EQ(list.getInt(n, 7), std::numeric_limits<int32_t>::min());
  store(makeObject<CDouble>(2147483647.9));
  // The range applies after the fraction is cut: 2147483647.9 becomes 2147483647, which still
  // fits.
  EXPECT_EQ(list.getInt(n, 7), std::numeric_limits<int32_t>::max());
  store(makeObject<CDouble>(0.1));
  EXPECT_EQ(list.getFloat(n, 7), 0.1f);

  store(makeObject<CInt64>((int64_t{1} << 32) + 5));
  // Integers are narrowed differently from doubles: the low 32 bits are kept, so 2^32 + 5 gives 5.
  EXPECT_EQ(list.getInt(n, 7), 5);
  EXPECT_EQ(list.getDouble(n, 7), 4294967301.0);
  store(makeObject<CInt64>(std::numeric_limits<int64_t>::max()));
  // A double has 53 significant bits, so 2^63 - 1 rounds up to 2^63.
  EXPECT_EQ(list.getDouble(n, 7), 9223372036854775808.0);

  store(makeObject<CInt>(-3));
  EXPECT_EQ(list.getInt64(n, 7), -3);
  EXPECT_EQ(list.getDouble(n, 7), -3.0);
  EXPECT_EQ(list.getFloat(n, 7), -3.0f);
  EXPECT_EQ(list.getBool(n, true), true);  // numbers are no truth values

  store(makeObject<CFloat>(-1.5f));
  EXPECT_EQ(list.getInt(n, 7), -1);
  EXPECT_EQ(list.getDouble(n, 7), -1.5);

  store(makeObject<CBool>(false));
  EXPECT_EQ(list.getBool(n, true), false);
  // A truth value is no number either, so the default 7 comes back.
  EXPECT_EQ(list.getInt(n, 7), 7);

  list.setString(n, String("5"));  // text is never parsed
  EXPECT_EQ(list.getInt(n, 7), 7);
  EXPECT_EQ(text(list.getString(n, String("d"))), "5");
  EXPECT_EQ(list.getURI(n, nullptr), nullptr);
}

TEST(ValueList, AnswersTheDefaultForWhatIsMissingOrOfAnotherKind) {
  CValueList list(true);
  const CURI fallback(String("file:///d"));
  const String name("v");
  // A name may hold a null object. It then exists for hasValue(), but the typed getters answer as
  // if it were missing.
  list.setValue(name, nullptr);
  EXPECT_TRUE(list.hasValue(name));
  EXPECT_EQ(list.getValue(name), nullptr);
  EXPECT_EQ(list.getInt(name, 7), 7);
  EXPECT_EQ(list.getDouble(name, 0.5), 0.5);
  EXPECT_EQ(text(list.getString(name, String("d"))), "d");
  // The default comes back as the same object, not as a copy.
  EXPECT_EQ(list.getURI(name, const_cast<CURI*>(&fallback)).get(), &fallback);
  // A missing array reads as an empty one, so callers can loop without a null check.
  EXPECT_EQ(list.getArray(name)->getCount(), 0);

  list.setString(name, String());
  // A null string is still a stored object. getString() replaces it with the default, while
  // getStringValue() shows it as it is.
  EXPECT_TRUE(list.getValue(name));
  EXPECT_EQ(text(list.getString(name, String("d"))), "d");
  EXPECT_TRUE(list.getStringValue(name)->isNull());
  list.setInt(name, 1);
  EXPECT_EQ(text(list.getString(name, String("d"))), "d");

  const P<IURI> uri = makeObject<CURI>(String("file:///u"));
  list.setURI(name, uri);
  EXPECT_EQ(list.getURI(name, nullptr), uri);  // the object itself
  const P<CValueList> nested = makeObject<CValueList>(false);
  list.setValue(name, nested.get());
  // The cast gives both sides the same interface type, since the address of a base part may differ
  // from that of the object.
  EXPECT_EQ(list.getValueList(name, nullptr).get(), static_cast<IValueList*>(nested.get()));

  EXPECT_FALSE(list.removeValue(String("missing")));
  EXPECT_TRUE(list.removeValue(name));
  EXPECT_FALSE(list.hasValue(name));
}

TEST(ValueList, KeepsArraysOnlyOfValueLists) {
  CValueList list(false);
  const P<CValueList> inner = makeObject<CValueList>(false);
  const P<IArray> given = makeObject<CArray>(10);
  given->add(makeObject<CInt>(1).get());
  given->add(inner.get());
  // Elements that are no value lists read back as null but keep their place, so the count stays 2
  // and the indexes still match. The array passed in keeps its own count.
  list.setArray(String("a"), given);
  EXPECT_EQ(given->getCount(), 2);

  const P<IArray> read = list.getArray(String("A"));
  ASSERT_EQ(read->getCount(), 2);
  EXPECT_EQ(read->get(0), nullptr);
  // The route through IValueList settles which IBase part is compared.
  EXPECT_EQ(read->get(1), static_cast<IBase*>(static_cast<IValueList*>(inner.get())));
  EXPECT_NE(read.get(), list.getArray(String("a")).get());  // a new array each time

  list.setValue(String("b"), given.get());
  // Stored through setValue() the array skips the handling of setArray(), and reading it throws
  // instead of giving null elements.
  EXPECT_THROW(list.getArray(String("b")), CCastError);
  EXPECT_EQ(list.getArray(String("missing"))->getCount(), 0);
}

TEST(ValueList, EnumeratesEveryNameOnceAndEndsWithAnError) {
  CValueList list(false);
  std::set<std::string> expected;
  for (int i = 0; i < 25; ++i) {  // past two growths of the table
    const std::string name = "Name" + std::to_string(i);
    list.setInt(String(name.c_str()), i);
    expected.insert(name);
  }
  const std::vector<std::string> yielded = names(list);
  // Needed beside the set comparison, which would hide a name that was yielded twice.
  EXPECT_EQ(yielded.size(), expected.size());
  EXPECT_EQ(std::set<std::string>(yielded.begin(), yielded.end()), expected);

  const P<IConstEnum> e = list.getNames();
  // -1 means that the enumerator does not tell its count in advance.
  EXPECT_EQ(e->getCount(), -1);
  list.clear();
  // The enumerator was made before clear(). After reset() it must see the emptied list and not the
  // old entries.
  e->reset();
  EXPECT_FALSE(e->hasMore());
  EXPECT_THROW(e->next(), CEndOfEnumError);
  EXPECT_TRUE(names(list).empty());
}

TEST(ValueList, CopiesShareTheirValues) {
  CValueList list(false);
  list.setInt(String("Count"), 1);
  const P<IValueList> copy = list.clone();
  EXPECT_FALSE(copy->isCaseSensitive());
  // Changes the stored integer object itself instead of setting the entry anew, so the copy sees 5
  // as well.
  castTo<IInt>(list.getValue(String("count")).get())->setValue(5);
  EXPECT_EQ(copy->getInt(String("COUNT"), 0), 5);
  EXPECT_EQ(names(*copy), std::vector<std::string>{"Count"});

  CValueList exact(true);
  exact.setInt(String("x"), 1);
  // Assigning drops the old entries and also takes over the case rule, so "count" now finds
  // "Count".
  exact.assign(list);
  EXPECT_FALSE(exact.isCaseSensitive());
  EXPECT_FALSE(exact.hasValue(String("x")));
  EXPECT_EQ(exact.getInt(String("count"), 0), 5);

  // Assigning a list to itself changes nothing.
  list.assign(list);
  // An assignment that cleared the target before reading the source would answer 0 here.
  EXPECT_EQ(list.getInt(String("count"), 0), 5);
}

}  // namespace
}  // namespace zorp
