/*
 * Feeds CURI random texts, random components, cut-off texts and one very long path, and checks
 * that nothing but the expected errors comes out. The generated cases go through exercise(), which
 * calls most of the class and, for parsed URIs, also checks that the text form is stable. The
 * seeds are fixed, so with the same standard library a reported case number leads back to the same
 * input.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/text.h"
#include "zorp/CError.h"
#include "zorp/CException.h"
#include "zorp/CURI.h"
#include "zorp/IEnum.h"
#include "zorp/stringConv.h"

namespace zorp {
namespace {

using test::text;

/// Pieces that matter to the grammar, and a few that do not.
const std::vector<std::wstring> kPieces = {
    L":",   L"/",    L"//",  L"?",   L"#",      L"@",          L"[",      L"]",      L".",    L"..", L"%", L"%2",
    L"%25", L"%C3",  L"%A9", L"%F0", L"%9F",    L"%zz",        L"%00",    L"=",      L"&",    L"a",  L"Z", L"9",
    L"80",  L"file", L" ",   L"\\",  L"\u00e9", L"\U0001F600", L"\xD800", L"\xDC00", L"\x7F", L";",
};

// Joins 0 to 24 pieces, so the empty text occurs too. Neighbours can combine into something new:
// "%C3" and "%A9" form one character, "%" and "80" form an escape.
std::wstring randomText(std::mt19937& random) {
  std::wstring text;
  const int pieces = std::uniform_int_distribution<int>(0, 24)(random);
  // Both bounds are inclusive, hence the -1.
  std::uniform_int_distribution<size_t> piece(0, kPieces.size() - 1);
  for (int i = 0; i < pieces; ++i) text += kPieces[piece(random)];
  return text;
}

/// Asks the URI everything; a library error is an answer too.
void exercise(const CURI& uri, const CURI& base, bool parsed = true) {
  // A library error ends the remaining calls for this URI. Exceptions of other types pass through
  // and fail the test.
  try {
    const String form = uri.toString();
    // The text form parses into the same URI. (Overlong UTF-8 escapes would not: their second reading differs.)
    if (parsed) {
      EXPECT_EQ(text(CURI(form).toString()), text(form));
    }
    // The results are dropped from here on, since the calls just have to return or raise a library
    // error.
    uri.toASCIIString();
    uri.toUTF8String();
    for (const P<IEnum> names = uri.getQueryParameterNames(); names->hasMore();) names->next();
    uri.getQueryParameter(String("a"));
    uri.isEmpty();
    uri.isPathAbsolute();
    uri.isExtension(String(".a"));
    uri.getFolderURI();

    CURI resolved(&base, &uri);
    resolved.toString();
    CURI relative(resolved);
    relative.makeRelative(&base);
    relative.toString();
    // Makes a URI relative to itself and then resolves what is left against it, an edge case where
    // little or nothing may remain.
    CURI back(uri);
    back.makeRelative(&uri);
    back.resolve(&uri);
  } catch (const CException&) {
  }
}

TEST(URIRobustness, AnyTextGivesAURI) {
  std::mt19937 random(20261229);
  // One base with a path and a query, one that is not hierarchical and one with a host but no
  // path.
  const CURI bases[] = {CURI(String("file://h/a/b/c;p?q")), CURI(String("s:opaque")), CURI(String("file://h"))};
  for (int i = 0; i < 4000; ++i) {
    const std::wstring source = randomText(random);
    // Stands outside the try block of exercise(), so a constructor that throws on any text fails
    // the test.
    const CURI uri(toWCharString(source.c_str(), static_cast<int32_t>(source.size())));
    exercise(uri, bases[i % 3]);
    if (HasFailure()) {
      ADD_FAILURE() << "case " << i;
      return;
    }
  }
}

TEST(URIRobustness, AnyComponentsGiveAURIOrAParseError) {
  std::mt19937 random(1229);
  const CURI base(String("file://h/a/b/"));
  const auto component = [&]() -> String {
    // About one component in three is null, that is, absent.
    if (random() % 3 == 0) return String();
    const std::wstring source = randomText(random);
    return toWCharString(source.c_str(), static_cast<int32_t>(source.size()));
  };
  for (int i = 0; i < 1000; ++i) {
    // Declarators are initialized from left to right, which keeps the random sequence fixed. As
    // constructor arguments the calls would run in an unspecified order.
    const String scheme = component(), path = component(), host = component(), port = component(),
                 userInfo = component(), query = component(), fragment = component();
    try {
      // Scheme, host and port are taken as they are, so the text form need not parse back into them.
      exercise(CURI(scheme, path, host, port, userInfo, query, fragment), base, false);
    } catch (const CParseError&) {
      // The port is the component that gets parsed as a number, so an error without a port would
      // be wrong.
      EXPECT_FALSE(port->isNull());
    }
    if (HasFailure()) {
      ADD_FAILURE() << "case " << i;
      return;
    }
  }
}

TEST(URIRobustness, EveryCutOfAURIGivesAURI) {
  const std::wstring whole = L"file://u:p@[::1]:8080/a/b/../%C3%A9%20x.tar.gz?q=%2541&r#frag";
  const CURI base(String("file://h/a/b/"));
  // Runs from the empty text to the whole one, so cuts fall inside the brackets, the port and the
  // escapes as well.
  for (size_t length = 0; length <= whole.size(); ++length) {
    exercise(CURI(toWCharString(whole.c_str(), static_cast<int32_t>(length))), base);
  }
}

TEST(URIRobustness, ResolvesAPathOfManyDotSegments) {
  std::wstring source = L"file:///";
  for (int i = 0; i < 100'000; ++i) source += L"a/./../";
  const CURI uri(toWCharString(source.c_str(), static_cast<int32_t>(source.size())));
  EXPECT_EQ(text(uri.getPath()), "/");
  EXPECT_EQ(uri.getPathEncoded()->getLength(), static_cast<int32_t>(source.size()) - 7);
}

}  // namespace
}  // namespace zorp
