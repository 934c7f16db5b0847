// The stand-in host's own logic: exact fractions, the job text and file URIs.

#include <gtest/gtest.h>

#include <limits>

#include "fraction.h"
#include "job.h"
#include "paths.h"

namespace muxer_test {
namespace {

using ruk::Fraction;

// A value is integral + numerator / denominator with the fraction part never negative, so the
// integral rounds down: -7/3 is {-3, 2, 3}, that is -3 + 2/3. In the last rows 2071928 * 1001 is
// multiplied as int and gives 2073999928, just below the limit of 2147483647; a larger frame count
// needs a 64-bit literal.
TEST(Fractions, AreExactReducedAndRoundDown) {
  // The result is dereferenced unchecked, so make is only for arguments that makeFraction accepts.
  const auto make = [](int64_t i, int64_t n, int64_t d) { return *ruk::makeFraction(i, n, d); };
  const struct {
    std::optional<Fraction> result;
    Fraction expected;
  } cases[] = {
      {ruk::makeFraction(0, 5, -10), {-1, 1, 2}},
      {ruk::makeFraction(0, -7, 3), {-3, 2, 3}},
      {ruk::makeFraction(2, 6, 4), {3, 1, 2}},
      {ruk::add(make(0, 1, 3), make(0, 1, 6)), {0, 1, 2}},
      {ruk::add(make(0, 2, 3), make(0, 2, 3)), {1, 1, 3}},
      {ruk::subtract(make(0, 1, 3), make(0, 1, 2)), {-1, 5, 6}},
      {ruk::multiply(make(-1, 1, 2), make(0, 2, 3)), {-1, 2, 3}},
      {ruk::invert(make(0, -2, 3)), {-2, 1, 2}},
      // a day of 24000/1001 frames at 27 MHz
      {ruk::multiply(make(0, 2071928 * 1001, 24000), make(27'000'000, 0, 1)), {2'333'249'919'000, 0, 1}},
      {ruk::add(make(0, 2071928 * 1001, 24000), make(0, 1001, 24000)), {86416, 5643, 8000}},
  };
  // The three parts are compared one by one, because equal values could hide an unreduced result.
  // In the last row the remainder 16929/24000 has to come out as 5643/8000.
  for (const auto& c : cases) {
    ASSERT_TRUE(c.result);
    EXPECT_EQ(c.result->integral, c.expected.integral);
    EXPECT_EQ(c.result->numerator, c.expected.numerator);
    EXPECT_EQ(c.result->denominator, c.expected.denominator);
  }
}

// An empty optional stands for a denominator of 0, for the inverse of 0 and for results beyond
// int64_t.
TEST(Fractions, GiveNothingForWhatTheyCannotHold) {
  const Fraction largest{std::numeric_limits<int64_t>::max(), 0, 1};
  EXPECT_FALSE(ruk::makeFraction(0, 1, 0));
  EXPECT_FALSE(ruk::invert(Fraction{0, 0, 1}));
  EXPECT_FALSE(ruk::add(largest, Fraction{1, 0, 1}));
  EXPECT_FALSE(ruk::multiply(largest, Fraction{2, 0, 1}));
  // The result is one less than the largest integral, plus 1/2. It fits, so an operand at the
  // limit alone is no reason to refuse.
  EXPECT_TRUE(ruk::subtract(largest, Fraction{0, 1, 2}));
}

// The text also holds a # line, an empty line and a line ending in \r\n, none of which may disturb
// the words.
TEST(Jobs, ReadIntegersFractionsAndTexts) {
  const auto parsed = ruk::parseJob(
      "# a film\n\n"
      "node uri=file:///Z:/out/film.m2ts mux.streamcount=2\r\n"
      "stream index=1 data=1.es units=1.units framerate=-24000/1001 name=a/b\n");
  ASSERT_TRUE(std::holds_alternative<ruk::Job>(parsed)) << std::get<std::string>(parsed);
  const auto& job = std::get<ruk::Job>(parsed);
  EXPECT_EQ(std::get<std::string>(ruk::findWord(job.node, "uri")->value), "file:///Z:/out/film.m2ts");
  // The form of a value decides its type: 2 becomes an integer, -24000/1001 a Rational with the
  // sign on its numerator, and a/b stays text because its parts are no numbers.
  EXPECT_EQ(std::get<int64_t>(ruk::findWord(job.node, "mux.streamcount")->value), 2);
  ASSERT_EQ(job.streams.size(), 1u);
  EXPECT_EQ(job.streams[0].index, 1);
  EXPECT_EQ(job.streams[0].dataFile, "1.es");
  // The words index, data and units go to members of the stream, so content keeps just framerate
  // and name, in the order of the line.
  ASSERT_EQ(job.streams[0].content.size(), 2u);
  const auto rate = std::get<ruk::Rational>(job.streams[0].content[0].value);
  EXPECT_EQ(rate.numerator, -24000);
  EXPECT_EQ(rate.denominator, 1001);
  EXPECT_EQ(std::get<std::string>(job.streams[0].content[1].value), "a/b");
}

// Line numbers start at 1. A missing node line is reported without one, since no single line is at
// fault.
TEST(Jobs, NameTheLineAtFault) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"stream index=0 data=a units=b\n", "the job has no node line"},
      {"node a=1\nnode b=2\n", "line 2: a second node line"},
      {"node a=1\nstream data=a units=b\n", "line 2: a stream needs index=N with a whole number of 0 or more"},
      {"node a=1\nstream index=0 units=b\n", "line 2: a stream needs data=FILE and units=FILE"},
      {"node a=1 b\n", "line 1: \"b\" is not a key=value word"},
      {"nodes a=1\n", "line 1: \"nodes\" is neither node nor stream"},
      {"node a=1\nstream index=0 data=a units=b presentationtime=1\n",
       "line 2: presentationtime must be a fraction such as 1/25"},
      {"node endofstream=yes\n", "line 1: endofstream must be a whole number"},
  };
  for (const auto& c : cases) {
    const auto parsed = ruk::parseJob(c.text);
    // This has to stop the test when a bad text parses, as std::get below would throw on a Job.
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
    EXPECT_EQ(std::get<std::string>(parsed), c.error);
  }
}

// A host becomes the start of a \\server path, except localhost, which is dropped. A leading slash
// without a drive is dropped too and leaves a relative path. Query and fragment are cut off, while
// another scheme, a broken escape or an escaped zero gives no path at all.
TEST(Paths, ComeFromFileUrisAndReferences) {
  const struct {
    const char* uri;
    const char* path;  // null: none
  } cases[] = {
      {"file:///Z:/out/film%20one.m2ts", "Z:\\out\\film one.m2ts"},
      {"FILE://localhost/C:/a", "C:\\a"},
      {"file://server/share/a", "\\\\server\\share\\a"},
      {"out/film.m2ts", "out\\film.m2ts"},
      {"/out/film.m2ts", "out\\film.m2ts"},
      {"file:///out/film.m2ts", "out\\film.m2ts"},
      {"//server/share/a", "\\\\server\\share\\a"},
      {"file:///Z:/out/film.m2ts?v=1#start", "Z:\\out\\film.m2ts"},
      {"C:/out/film.m2ts", "C:\\out\\film.m2ts"},
      {"http://host/film.m2ts", nullptr},
      {"file:///Z:/bad%2", nullptr},
      {"file:///Z:/out/a%00b.m2ts", nullptr},  // Windows would open "a"
      {"a%00b.m2ts", nullptr},
  };
  for (const auto& c : cases) {
    const auto path = ruk::uriToPath(c.uri);
    EXPECT_EQ(path.has_value(), c.path != nullptr) << c.uri;
    // A mismatch has been reported just above; this keeps the comparison from using a path that
    // only one side has.
    if (path && c.path) {
      EXPECT_EQ(*path, c.path) << c.uri;
    }
  }
}

}  // namespace
}  // namespace muxer_test
