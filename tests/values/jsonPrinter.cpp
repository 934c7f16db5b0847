/*
 * Checks the exact text CJsonPrinter produces and that CJsonParser reads it back to an equal tree.
 * The first tests build variant trees by hand, pass them through printed() and compare the result
 * with a literal, so a change in spacing, order or escaping shows up as a changed string. The last
 * test needs no literal: it prints one tree in both modes, parses the text and compares describe()
 * of the two trees.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "valuesTest.h"
#include "zorp/CJsonParser.h"
#include "zorp/CJsonPrinter.h"

namespace zorp::test {
namespace {

// Builds a new printer for each call, so no state passes from one value to the next. A test of
// reuse has to hold a printer of its own.
std::string printed(const IVariant* value, bool pretty = false) {
  CJsonPrinter printer(pretty);
  return text(printer.printValue(value));
}

P<CVariantMap> sample() {
  const P<CVariantArray> list = makeObject<CVariantArray>();
  list->add(makeObject<CVariantBoolean>(true));
  list->add(makeObject<CVariantNull>());
  const P<CVariantMap> map = makeObject<CVariantMap>();
  // "b" goes in before "a", so an expected text that starts with "a" proves ordering by name, not
  // by insertion.
  map->set("b", list);
  map->setInt64("a", 1);
  return map;
}

TEST(JsonPrinter, WritesCompactTextInNameOrder) {
  const P<CVariantMap> map = makeObject<CVariantMap>();
  map->setInt64("b", 1);
  map->setString("a", "x");
  EXPECT_EQ(printed(map), "{\"a\":\"x\",\"b\":1}");
  EXPECT_EQ(printed(sample()), "{\"a\":1,\"b\":[true,null]}");
  EXPECT_EQ(printed(makeObject<CVariantArray>()), "[]");
  EXPECT_EQ(printed(makeObject<CVariantMap>()), "{}");
}

TEST(JsonPrinter, WritesOneElementPerLineWhenPretty) {
  EXPECT_EQ(printed(sample(), true), "{\n\t\"a\": 1,\n\t\"b\": [\n\t\ttrue,\n\t\tnull\n\t]\n}");
  const P<CVariantMap> holder = makeObject<CVariantMap>();
  holder->set("e", makeObject<CVariantArray>());
  // An empty array still gets both line breaks in pretty mode. Nested in a map, its closing
  // bracket also carries the indent of one tab.
  EXPECT_EQ(printed(makeObject<CVariantArray>(), true), "[\n\n]");
  EXPECT_EQ(printed(holder, true), "{\n\t\"e\": [\n\n\t]\n}");

  // The printer is ready for the next value: its indent is empty again.
  CJsonPrinter printer(true);
  // Indent left over from this first run would show as extra tabs in the second text.
  const String first = printer.printValue(sample());
  EXPECT_EQ(text(printer.printValue(sample())), text(first));
}

TEST(JsonPrinter, WritesScalars) {
  // JSON has no infinity or NaN, so those doubles become null. Finite ones keep six significant
  // digits: 3.14159265 gives 3.14159.
  const struct {
    P<IVariant> value;
    const char* expected;
  } cases[] = {
      {makeObject<CVariantDouble>(2.0), "2"},
      {makeObject<CVariantDouble>(0.1), "0.1"},
      {makeObject<CVariantDouble>(3.14159265), "3.14159"},
      {makeObject<CVariantDouble>(1e20), "1e+20"},
      {makeObject<CVariantDouble>(-0.00001), "-1e-05"},
      {makeObject<CVariantDouble>(std::numeric_limits<double>::infinity()), "null"},
      {makeObject<CVariantDouble>(-std::numeric_limits<double>::infinity()), "null"},
      {makeObject<CVariantDouble>(std::nan("")), "null"},
      {makeObject<CVariantInt64>(INT64_MIN), "-9223372036854775808"},
      {makeObject<CVariantInt32>(-5), "-5"},
      {makeObject<CVariantUInt64>(UINT64_MAX), "18446744073709551615"},
      {makeObject<CVariantBoolean>(false), "false"},
      {makeObject<CVariantNull>(), "null"},
      {makeObject<CVariantString>("\\\"\n"), "\"\\\\\\\"\\n\""},
      {makeObject<CVariantString>(utf8("/\x01\x1F\b\f\r\t\x7F\xC3\xA9")),
       "\"/\\u0001\\u001F\\b\\f\\r\\t\x7F\xC3\xA9\""},
      {makeObject<CVariantString>(String(L"\u20AC")), "\"\xE2\x82\xAC\""},
      {makeObject<CVariantString>(utf8("a\xFF\xC3(b")), "\"a(b\""},  // bytes that are no UTF-8 are left out
      // A surrogate held alone (as the escape \uD83D makes it) goes out as its escape.
      {makeObject<CVariantString>(utf8("a\xED\xA0\xBD"
                                       "b")),
       "\"a\\uD83Db\""},
      {nullptr, "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(printed(c.value), c.expected) << c.expected;

  // A null pointer inside an array prints like CVariantNull and keeps its place, so later elements
  // would not move up.
  const P<CVariantArray> holes = makeObject<CVariantArray>();
  holes->add(nullptr);
  EXPECT_EQ(printed(holes), "[null]");
  // escapeString returns the bare escaped text; the surrounding quotes appear only when a whole
  // string value is printed.
  EXPECT_EQ(text(CJsonPrinter::escapeString(utf8("a\"b\x02"))), "a\\\"b\\u0002");
}

TEST(JsonPrinter, WhatItWritesReadsBackTheSame) {
  const P<CVariantMap> map = makeObject<CVariantMap>();
  map->setString(utf8("\xF0\x9F\x98\x80 key"), utf8("control \x01\x02 and \"quotes\" \\ and \xE2\x82\xAC"));
  // The low surrogate comes first and a space stands between the two, so they cannot join into one
  // character.
  map->set("lone", makeObject<CJsonParser>()->parse(utf8("[\"\\uDE00 \\uD83D\"]")));
  map->setInt64("big", INT64_MAX);
  map->setInt64("small", INT64_MIN);
  // 0.5 survives the six digits the printer keeps; 0.1234567 would come back as 0.123457 and fail
  // the comparison.
  map->setDouble("half", 0.5);
  map->setBool("yes", true);
  const P<CVariantArray> list = makeObject<CVariantArray>();
  list->add(makeObject<CVariantMap>());
  list->add(makeObject<CVariantArray>());
  list->add(makeObject<CVariantString>(String::getEmpty()));
  map->set("list", list);
  for (const bool pretty : {false, true}) {
    const String text = CJsonPrinter(pretty).printValue(map);
    EXPECT_EQ(describe(makeObject<CJsonParser>()->parse(text)), describe(map)) << test::text(text);
  }
}

}  // namespace
}  // namespace zorp::test
