/*
 * Pins down how CURI takes a text apart, builds one from components, escapes and unescapes, and
 * copies. The two describe() functions write the same labelled lines, one from a live URI and one
 * from a table row, so a single string comparison covers the getters they list. Parsing starts
 * from encoded text while the component constructor starts from decoded text, and the tests look
 * at both the decoded getters and the encoded forms that come out. A null component means absent
 * and an empty one means present without content, a difference that runs through the tables.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/text.h"
#include "zorp/CError.h"
#include "zorp/CURI.h"
#include "zorp/stringConv.h"

namespace zorp {
namespace {

using test::text;

// Has to be the same text that text() gives for a null String, because expected and actual
// descriptions are compared as strings.
constexpr const char* kNull = "<null>";

/// What a URI holds, one field per line, so that a failure shows every difference at once.
std::string describe(const IURI& uri) {
  // Labels and their order must match the other describe() exactly. A getter added here needs a
  // field in Expected and a line there too.
  return "scheme=" + text(uri.getScheme()) + "\nssp=" + text(uri.getSchemeSpecificPart()) +
         "\nauthority=" + text(uri.getAuthority()) + "\nuserInfo=" + text(uri.getUserInfo()) +
         "\nhost=" + text(uri.getHost()) + "\nportText=" + text(uri.getPortString()) +
         "\nport=" + std::to_string(uri.getPort()) + "\npath=" + text(uri.getPath()) +
         "\npathEncoded=" + text(uri.getPathEncoded()) + "\nfileName=" + text(uri.getFileName()) +
         "\nname=" + text(uri.getName()) + "\nextension=" + text(uri.getExtension()) +
         "\nparentPath=" + text(uri.getParentPath()) + "\nquery=" + text(uri.getQuery()) +
         "\nfragment=" + text(uri.getFragment()) + "\nrelative=" + (uri.isRelative() ? "yes" : "no") +
         "\nhierarchical=" + (uri.isHierarchical() ? "yes" : "no") + "\ntext=" + text(uri.toString());
}

// The defaults stand for an absolute, hierarchical URI with no component set, so a row names just
// what differs. Designated initializers must follow declaration order, so moving a field breaks
// the rows that use it.
struct Expected {
  const char* scheme = kNull;
  // Everything after the scheme's colon, with query and fragment still in it. Without a scheme it
  // is the whole text.
  const char* ssp = kNull;
  const char* authority = kNull;
  const char* userInfo = kNull;
  const char* host = kNull;
  const char* portText = kNull;
  // -1 stands both for no port and for a port that cannot be used.
  int port = -1;
  const char* path = kNull;
  const char* pathEncoded = kNull;  // the same as path unless given
  // Null when the path ends in "/". For "/a/" name still answers "a", but for the relative "a/"
  // name is null as well.
  const char* fileName = kNull;
  const char* name = kNull;
  const char* extension = kNull;
  // Decoded and ending in "/", but with its dot segments kept: "/a/b/../c.txt" has the path
  // "/a/c.txt" and the parent path "/a/b/../".
  const char* parentPath = kNull;
  const char* query = kNull;
  const char* fragment = kNull;
  // True when there is no scheme. An empty scheme, as in ":x", still makes the URI absolute.
  bool relative = false;
  // False when a scheme is followed by something other than "/". Such a URI is not split further:
  // "s:x?y#z" has the path "x?y#z" and neither query nor fragment.
  bool hierarchical = true;
  const char* text = nullptr;  // the parsed text unless given
};

std::string describe(const Expected& e, const char* parsed) {
  // Compares pointers, not characters: a field left at its default holds kNull itself, and
  // pathEncoded then falls back to path.
  const char* pathEncoded = e.pathEncoded != kNull ? e.pathEncoded : e.path;
  return std::string("scheme=") + e.scheme + "\nssp=" + e.ssp + "\nauthority=" + e.authority +
         "\nuserInfo=" + e.userInfo + "\nhost=" + e.host + "\nportText=" + e.portText +
         "\nport=" + std::to_string(e.port) + "\npath=" + e.path + "\npathEncoded=" + pathEncoded +
         "\nfileName=" + e.fileName + "\nname=" + e.name + "\nextension=" + e.extension +
         "\nparentPath=" + e.parentPath + "\nquery=" + e.query + "\nfragment=" + e.fragment +
         "\nrelative=" + (e.relative ? "yes" : "no") + "\nhierarchical=" + (e.hierarchical ? "yes" : "no") +
         "\ntext=" + (e.text ? e.text : parsed);
}

// Decodes the literal as UTF-8 first, so that rows may hold characters beyond ASCII.
CURI parsed(const char* utf8) { return CURI(toUTF8String(utf8)); }

// Drive letters read as schemes: "c:/dir/a.txt" has the scheme "c" and a normal path, while
// "c:\dir\a.txt" has no "/" after the colon, so the whole rest becomes path and file name. A bare
// "?" or "#" at the end gives an empty query or fragment rather than a null one.
TEST(URIParsing, SplitsTextIntoItsComponents) {
  const struct {
    const char* text;
    Expected expected;
  } cases[] = {
      {"", {.ssp = "", .relative = true}},
      {"file:", {.scheme = "file", .ssp = "", .path = "", .fileName = "", .name = "", .hierarchical = false}},
      {":x", {.scheme = "", .ssp = "x", .path = "x", .fileName = "x", .name = "x", .hierarchical = false}},
      {"c:/dir/a.txt",
       {.scheme = "c",
        .ssp = "/dir/a.txt",
        .path = "/dir/a.txt",
        .fileName = "a.txt",
        .name = "a.txt",
        .extension = ".txt",
        .parentPath = "/dir/"}},
      {"c:\\dir\\a.txt",
       {.scheme = "c",
        .ssp = "\\dir\\a.txt",
        .path = "\\dir\\a.txt",
        .fileName = "\\dir\\a.txt",
        .name = "\\dir\\a.txt",
        .extension = ".txt",
        .hierarchical = false}},
      {"s:x?y#z",
       {.scheme = "s", .ssp = "x?y#z", .path = "x?y#z", .fileName = "x?y#z", .name = "x?y#z", .hierarchical = false}},
      {"file://u:p@h:80/a/b.c?q=1#f",
       {.scheme = "file",
        .ssp = "//u:p@h:80/a/b.c?q=1#f",
        .authority = "u:p@h:80",
        .userInfo = "u:p",
        .host = "h",
        .portText = "80",
        .port = 80,
        .path = "/a/b.c",
        .fileName = "b.c",
        .name = "b.c",
        .extension = ".c",
        .parentPath = "/a/",
        .query = "q=1",
        .fragment = "f"}},
      {"file://[::1]/x",
       {.scheme = "file",
        .ssp = "//[::1]/x",
        .authority = "[::1]",
        .host = "[::1]",
        .path = "/x",
        .fileName = "x",
        .name = "x",
        .parentPath = "/"}},
      {"file://[::1]:8080/x",
       {.scheme = "file",
        .ssp = "//[::1]:8080/x",
        .authority = "[::1]:8080",
        .host = "[::1]",
        .portText = "8080",
        .port = 8080,
        .path = "/x",
        .fileName = "x",
        .name = "x",
        .parentPath = "/"}},
      // An unusable port leaves the authority text alone, without user info, host or port.
      {"file://u@h:/x",
       {.scheme = "file",
        .ssp = "//u@h:/x",
        .authority = "u@h:",
        .path = "/x",
        .fileName = "x",
        .name = "x",
        .parentPath = "/"}},
      {"file://h:8a/x",
       {.scheme = "file",
        .ssp = "//h:8a/x",
        .authority = "h:8a",
        .path = "/x",
        .fileName = "x",
        .name = "x",
        .parentPath = "/"}},
      {"file:///c:/x",
       {.scheme = "file",
        .ssp = "///c:/x",
        .authority = "",
        .host = "",
        .path = "/c:/x",
        .fileName = "x",
        .name = "x",
        .parentPath = "/c:/"}},
      {"//h/p",
       {.ssp = "//h/p",
        .authority = "h",
        .host = "h",
        .path = "/p",
        .fileName = "p",
        .name = "p",
        .parentPath = "/",
        .relative = true}},
      {"?q", {.ssp = "?q", .query = "q", .relative = true}},
      {"#", {.ssp = "#", .fragment = "", .relative = true}},
      {"a?", {.ssp = "a?", .path = "a", .fileName = "a", .name = "a", .query = "", .relative = true}},
      {"file://h?x", {.scheme = "file", .ssp = "//h?x", .authority = "h", .host = "h", .query = "x"}},
      {"file://h/a%20b/%C3%A9.txt",
       {.scheme = "file",
        .ssp = "//h/a b/\u00e9.txt",
        .authority = "h",
        .host = "h",
        .path = "/a b/\u00e9.txt",
        .pathEncoded = "/a%20b/\u00e9.txt",
        .fileName = "\u00e9.txt",
        .name = "\u00e9.txt",
        .extension = ".txt",
        .parentPath = "/a b/",
        .text = "file://h/a%20b/\u00e9.txt"}},
      // Only the decoded path loses its dot segments.
      {"file:///a/b/../c.txt",
       {.scheme = "file",
        .ssp = "///a/b/../c.txt",
        .authority = "",
        .host = "",
        .path = "/a/c.txt",
        .pathEncoded = "/a/b/../c.txt",
        .fileName = "c.txt",
        .name = "c.txt",
        .extension = ".txt",
        .parentPath = "/a/b/../"}},
      {"file:///", {.scheme = "file", .ssp = "///", .authority = "", .host = "", .path = "/", .parentPath = "/"}},
      {"file:///a/",
       {.scheme = "file", .ssp = "///a/", .authority = "", .host = "", .path = "/a/", .name = "a", .parentPath = "/"}},
      {"a/", {.ssp = "a/", .path = "a/", .relative = true}},
      {"a.b/c",
       {.ssp = "a.b/c", .path = "a.b/c", .fileName = "c", .name = "c", .parentPath = "a.b/", .relative = true}},
  };
  // Passes the source text as the expected toString() result. The row with "%C3%A9" overrides it,
  // since that escape comes back as a character while "%20" stays escaped.
  for (const auto& c : cases) EXPECT_EQ(describe(parsed(c.text)), describe(c.expected, c.text)) << c.text;
}

TEST(URIParsing, NullAndEmptyTextsDifferOnlyInTheSchemeSpecificPart) {
  // Three ways to hold nothing: default construction, a null text and an empty text.
  const CURI none, null{String()}, empty{String::getEmpty()};
  for (const CURI* uri : {&none, &null, &empty}) {
    EXPECT_TRUE(uri->isRelative());
    EXPECT_TRUE(uri->isHierarchical());
    EXPECT_TRUE(uri->isEmpty());
    EXPECT_FALSE(uri->hasPath());
    // The text form is an empty string even when the URI was made from a null one, so callers need
    // no null check here.
    EXPECT_FALSE(uri->toString()->isNull());
    EXPECT_EQ(text(uri->toString()), "");
  }
  EXPECT_TRUE(none.getSchemeSpecificPart()->isNull());
  EXPECT_TRUE(null.getSchemeSpecificPart()->isNull());
  EXPECT_FALSE(empty.getSchemeSpecificPart()->isNull());
}

TEST(URIParsing, KeepsADecodedZeroCharacter) {
  // A path that decodes to a zero character must not be cut there, or it would name another file.
  const CURI uri = parsed("file:///a.exe%00.xml");
  // "/a.exe" takes indexes 0 to 5, the zero character index 6 and ".xml" the last four, which
  // makes 11.
  EXPECT_EQ(uri.getPath()->getLength(), 11);
  EXPECT_EQ(uri.getPath()->charAt(6), 0);
  EXPECT_EQ(text(uri.getFileNameEncoded()), "a.exe%00.xml");
}

TEST(URIParsing, KeepsASurrogateThatIsEscapedAlone) {
  // UTF-8 escapes may spell a surrogate code point, as a Windows file name may hold one: dropping it would name
  // another file, and the text would lose its escapes.
  const CURI uri = parsed("file:///a%ED%A0%80b?%ED%B0%80");
  // ED A0 80 carries the bits of 0xD800 and ED B0 80 those of 0xDC00. The halves sit in different
  // components here, so they must not be joined into one character.
  EXPECT_EQ(text(uri.toASCIIString()), "file:///a%ED%A0%80b?%ED%B0%80");
  ASSERT_EQ(uri.getPath()->getLength(), 4);
  EXPECT_EQ(uri.getPath()->charAt(2), 0xD800);
  EXPECT_EQ(uri.getFileName()->getLength(), 3);
  EXPECT_EQ(uri.getQuery()->charAt(0), 0xDC00);
  EXPECT_FALSE(uri == parsed("file:///ab?"));
  EXPECT_EQ(CURI::unescape(String("%ED%A0%80"), 0)->charAt(0), 0xD800);
  // Building from the decoded path has to restore the same three escapes. With a null host no "//"
  // is written.
  EXPECT_EQ(text(CURI(String("s"), uri.getPath(), String(), String(), String(), String(), String()).toASCIIString()),
            "s:/a%ED%A0%80b");
}

TEST(URIEscaping, DecodesEscapesAtOrAboveTheMinimum) {
  const struct {
    const char* text;
    // Escapes for code points below this stay as written. With 128, "%20" (32) is kept and
    // "%C3%A9" (233) is decoded.
    int minimum;
    const char* expected;
  } cases[] = {
      {"%C3%A9", 0, "\u00e9"},
      {"%c3%a9", 0, "\u00e9"},
      {"%E9", 0, "\u00e9"},  // not UTF-8: the byte's own code point
      {"%E2%82", 0, "\u00e2\u0082"},
      {"%F0%9F%98%80!", 0, "\U0001F600!"},
      {"%zz%4", 0, "%zz%4"},
      {"%2541", 0, "%41"},  // decoded text is not decoded again
      {"a%20b%C3%A9", 128, "a%20b\u00e9"},
      {"%41", 0, "A"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text(CURI::unescape(toUTF8String(c.text), c.minimum)), c.expected) << c.text;
  }
  // Null stays null instead of turning into an empty string.
  EXPECT_TRUE(CURI::unescape(String(), 0)->isNull());
}

TEST(URIEscaping, EncodesWhatTheComponentDoesNotAllow) {
  const struct {
    const char* text;
    // Punctuation to leave unescaped besides what is kept anyway. With an empty list, letters,
    // digits, "-_.!~*'()" and non-ASCII characters still pass through, and "%" itself becomes
    // "%25".
    const wchar_t* kept;
    const char* expected;
  } cases[] = {
      {"a/b?c@d", L";:,&=+$", "a%2Fb%3Fc%40d"},
      {"a/b?c@d", L";:,/@&=+$", "a/b%3Fc@d"},
      {"100% \"#<>[]\\^`{|}\x7f", L"", "100%25%20%22%23%3C%3E%5B%5D%5C%5E%60%7B%7C%7D%7F"},
      {"Az09-_.!~*'()\u00e9", L"", "Az09-_.!~*'()\u00e9"},
  };
  for (const auto& c : cases) EXPECT_EQ(text(CURI::escape(toUTF8String(c.text), c.kept)), c.expected) << c.text;

  // The character beyond 0xFFFF must come out as one four-byte sequence, not as two escaped
  // surrogates.
  EXPECT_EQ(text(CURI::escapeNonASCII(toUTF8String("a\u00e9\u20ac\U0001F600"))), "a%C3%A9%E2%82%AC%F0%9F%98%80");
  EXPECT_EQ(text(percentEncodeUTF8(0x20AC)), "%E2%82%AC");
  // 0x110000 is one past the last Unicode code point, 0x10FFFF, and gives an empty string.
  EXPECT_EQ(text(percentEncodeUTF8(0x110000)), "");
}

// A ".." removes the segment before it, and stays when there is none: in "/a/../../g" the first
// removes "a" and the second is left, giving "/../g". A final "." or ".." keeps the slash before
// it if a segment or root remains. Names such as "..." and "..b" are ordinary segments.
TEST(URIEscaping, RemovesDotSegments) {
  const struct {
    const char *path, *expected;
  } cases[] = {
      {"a/./b", "a/b"},      {"a/.", "a/"},           {".", ""},
      {"/a/b/../c", "/a/c"}, {"/a/b/..", "/a/"},      {"a/..", ""},
      {"../x", "../x"},      {"/../x", "/../x"},      {"../../x", "../../x"},
      {"a/b/../../c", "c"},  {"/a/../../g", "/../g"}, {"a/.../..b/", "a/.../..b/"},
      {"x/./../y", "y"},
  };
  for (const auto& c : cases) {
    // A fresh, modifiable copy, because removeDotSegments() rewrites its argument in place.
    String path = toUTF8String(c.path);
    CURI::removeDotSegments(path);
    EXPECT_EQ(text(path), c.expected) << c.path;
  }
}

TEST(URIBuilding, EncodesEachComponentByItsRules) {
  const String none;
  // The arguments are scheme, path, host, port, user info, query and fragment. An unescaped "/" in
  // the user info would end the authority early.
  const CURI userInfo(String("s"), none, String("h"), none, String("a/b"), none, none);
  EXPECT_EQ(text(userInfo.getUserInfoEncoded()), "a%2Fb");
  EXPECT_EQ(text(userInfo.toString()), "s://a%2Fb@h");

  // The "?" of the path must be escaped or it would start the query, whereas "=" and "&" stay
  // because they separate query parameters.
  const CURI path(String("s"), String("a?b"), none, none, none, String("x=1&y=a b"), String("f g"));
  EXPECT_EQ(text(path.toString()), "s:a%3Fb?x=1&y=a%20b#f%20g");
  EXPECT_EQ(text(path.getPath()), "a?b");
  EXPECT_EQ(text(path.getQuery()), "x=1&y=a b");
  // Holds for the built URI, although its text has no "/" after the scheme and would parse as
  // non-hierarchical.
  EXPECT_TRUE(path.isHierarchical());

  // A host puts a "/" before the path; an empty host still makes an authority.
  const CURI file(String("file"), String("C:/x y"), String(""), none, none, none, none);
  EXPECT_EQ(text(file.toString()), "file:///C:/x%20y");
  EXPECT_EQ(text(file.getPath()), "/C:/x y");
  EXPECT_EQ(text(file.getFileName()), "x y");
  EXPECT_EQ(text(file.getSchemeSpecificPartEncoded()), "///C:/x%20y");

  // A built path loses its dot segments in the encoded text too, unlike a parsed one.
  const CURI dots(String("file"), String("/a/b/../c"), String("h"), String("80"), none, none, none);
  EXPECT_EQ(text(dots.toString()), "file://h:80/a/c");
  EXPECT_EQ(dots.getPort(), 80);

  // Values above 2147483647 do not fit the port and give -1. 4294967295 cut to 32 bits would be -1
  // anyway, so the other two matter: cut the same way, 3000000000 would give -1294967296 and
  // 2147483648 would give -2147483648.
  const CURI huge(String("s"), none, String("h"), String("4294967295"), none, none, none);
  EXPECT_EQ(huge.getPort(), -1);
  EXPECT_EQ(parsed("s://h:4294967295").getPort(), -1);
  EXPECT_EQ(parsed("s://h:3000000000").getPort(), -1);
  EXPECT_EQ(parsed("s://h:2147483648").getPort(), -1);
  EXPECT_EQ(text(huge.getPortString()), "4294967295");

  const CURI nothing(none, none, none, none, none, none, none);
  EXPECT_TRUE(nothing.isRelative());
  EXPECT_EQ(text(nothing.toString()), "");
}

TEST(URIBuilding, RefusesAPortThatIsNoNumber) {
  const String none;
  EXPECT_EQ(
      test::thrownText<CParseError>([&] { CURI(String("s"), none, String("h"), String("80x"), none, none, none); }),
      "Error parsing integer.");
}

TEST(URICopies, CarryEveryComponentAndSetQueryChangesOnlyTheQuery) {
  CURI uri = parsed("file://u@h:8/a/b.c?q#f");
  const CURI copy(uri);
  EXPECT_EQ(describe(copy), describe(uri));
  // The cast selects the constructor that takes the interface. Without it the copy constructor
  // would run a second time.
  const CURI fromInterface(static_cast<const IURI&>(uri));
  EXPECT_EQ(describe(fromInterface), describe(uri));

  // Takes decoded text: the space is escaped on output and "&" is kept. A null query, set further
  // down, removes the "?" as well.
  uri.setQuery(String("x y&z"));
  EXPECT_EQ(text(uri.getQuery()), "x y&z");
  EXPECT_EQ(text(uri.toString()), "file://u@h:8/a/b.c?x%20y&z#f");
  uri.setQuery(String());
  EXPECT_EQ(text(uri.toString()), "file://u@h:8/a/b.c#f");
  // The copy was made before the changes and must still show the old query.
  EXPECT_EQ(text(copy.toString()), "file://u@h:8/a/b.c?q#f");
}

TEST(URIText, ShowsNonASCIIAsCharactersOrAsEscapes) {
  const CURI uri = parsed("file:///%C3%A9?%E2%82%AC");
  EXPECT_EQ(text(uri.toString()), "file:///\u00e9?\u20ac");
  EXPECT_EQ(text(uri.toASCIIString()), "file:///%C3%A9?%E2%82%AC");
  const String utf8 = uri.toUTF8String();
  EXPECT_EQ(toStdString(utf8), "file:///\u00e9?\u20ac");
  EXPECT_EQ(std::string(static_cast<const char*>(utf8->getData()), utf8->getSize()), "file:///\u00e9?\u20ac");
}

}  // namespace
}  // namespace zorp
