#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/text.h"
#include "zorp/CError.h"
#include "zorp/CURI.h"
#include "zorp/IConstEnum.h"
#include "zorp/IEnum.h"
#include "zorp/stringConv.h"

namespace zorp {
namespace {

using test::text;

CURI parsed(const char* utf8) { return CURI(toUTF8String(utf8)); }

std::string resolved(const char* base, const char* reference) {
  CURI uri = parsed(reference);
  const CURI baseURI = parsed(base);
  uri.resolve(&baseURI);
  return text(uri.toString());
}

std::string relativeTo(const char* base, const char* target) {
  CURI uri = parsed(target);
  const CURI baseURI = parsed(base);
  uri.makeRelative(&baseURI);
  return text(uri.toString());
}

std::vector<std::string> parameterNames(const char* uri) {
  std::vector<std::string> names;
  for (const P<IEnum> e = parsed(uri).getQueryParameterNames(); e->hasMore();) {
    names.push_back(text(String(castTo<IString>(e->next().get()))));
  }
  return names;
}

TEST(URIResolving, FollowsReferencesFromTheBase) {
  const char* base = "file://h/a/b/c;p?q";
  const struct {
    const char *reference, *expected;
  } cases[] = {
      {"g", "file://h/a/b/g"},
      {"./g", "file://h/a/b/g"},
      {"g/", "file://h/a/b/g/"},
      {"/g", "file://h/g"},
      {"//g", "file://g"},
      {"g?y", "file://h/a/b/g?y"},
      {"?y", "file://h/a/b/?y"},
      {"g#s", "file://h/a/b/g#s"},
      {"../g", "file://h/a/g"},
      {"../..", "file://h/"},
      {"../../../g", "file://h/../g"},
      {"#s", "file://h/a/b/c;p?q#s"},
      {"", "file://h/a/b/c;p?q"},
      {"other:x", "other:x"},
      {"file:/x/../y", "file:/x/../y"},  // absolute: left alone
  };
  for (const auto& c : cases) EXPECT_EQ(resolved(base, c.reference), c.expected) << c.reference;

  EXPECT_EQ(resolved("file://h", "g"), "file://h/g");
  EXPECT_EQ(resolved("file://h/a/b#f", "#"), "file://h/a/b#");
}

TEST(URIResolving, RecomputesTheComponents) {
  const CURI base = parsed("file://u@h:81/a/b/c;p?q");
  CURI uri = parsed("g%20x.txt?y#s");
  uri.resolve(&base);
  EXPECT_FALSE(uri.isRelative());
  EXPECT_EQ(text(uri.getSchemeSpecificPartEncoded()), "//u@h:81/a/b/g%20x.txt?y#s");
  EXPECT_EQ(text(uri.getSchemeSpecificPart()), "//u@h:81/a/b/g x.txt?y#s");
  EXPECT_EQ(text(uri.getUserInfo()), "u");
  EXPECT_EQ(text(uri.getHost()), "h");
  EXPECT_EQ(uri.getPort(), 81);
  EXPECT_EQ(text(uri.getPath()), "/a/b/g x.txt");
  EXPECT_EQ(text(uri.getFileName()), "g x.txt");
  EXPECT_EQ(text(uri.getExtension()), ".txt");
  EXPECT_EQ(text(uri.getParentPath()), "/a/b/");

  const CURI noPort = parsed("file://h/a/b/c");
  CURI plain = parsed("g");
  plain.resolve(&noPort);
  EXPECT_EQ(plain.getPort(), -1);
  EXPECT_EQ(text(plain.getSchemeSpecificPart()), "//h/a/b/g");

  // The constructor from a base and a reference resolves a copy.
  const CURI reference = parsed("../x");
  const CURI joined(&noPort, &reference);
  EXPECT_EQ(text(joined.toString()), "file://h/a/x");
  EXPECT_EQ(text(reference.toString()), "../x");
}

TEST(URIRelativising, GivesTheReferenceFromAFolder) {
  const struct {
    const char *base, *target, *expected;
  } cases[] = {
      {"file://h/a/b/", "file://h/a/b/c.txt", "c.txt"},
      {"file://h/a/b", "file://h/a/b/c.txt", "c.txt"},  // the base counts as a folder
      {"file://h/a/b/", "file://h/a/x/y.txt", "../x/y.txt"},
      {"file://h/a/b/", "file://h/a/b/", ""},
      {"file://h/a/b/", "file://h/a/x/", "../x/"},
      {"file://h/a/b/", "file://h/q.txt", "file://h/q.txt"},  // nothing shared, and the base is no root
      {"file://h/a/b/", "file://h/a/b/c?x#y", "c?x#y"},
      {"file://h/", "file://h/x/y", "x/y"},
      {"file://k/a/", "file://h/a/c", "c"},  // hosts are not compared
      {"FILE://h/a/", "file://h/a/c", "file://h/a/c"},
      {"file://h/a/", "c", "c"},
  };
  for (const auto& c : cases) EXPECT_EQ(relativeTo(c.base, c.target), c.expected) << c.base << " " << c.target;
}

TEST(URIRelativising, LeavesOnlyThePathQueryAndFragment) {
  CURI uri = parsed("file://u@h:8/a/x/y.txt?q#f");
  const CURI base = parsed("file://h/a/b/");
  uri.makeRelative(&base);
  EXPECT_TRUE(uri.isRelative());
  EXPECT_FALSE(uri.hasScheme() || uri.hasAuthority() || uri.hasUserInfo() || uri.hasHost() || uri.hasPort());
  EXPECT_EQ(uri.getPort(), -1);
  EXPECT_EQ(text(uri.getPath()), "../x/y.txt");
  EXPECT_EQ(text(uri.getFileName()), "y.txt");
  EXPECT_EQ(text(uri.getExtension()), ".txt");
  EXPECT_EQ(text(uri.getParentPath()), "../x/");
  EXPECT_EQ(text(uri.getSchemeSpecificPart()), "../x/y.txt?q#f");

  // Moving an entry from one folder to another, as a folder copy does.
  const CURI target = parsed("file://k/t/");
  uri.resolve(&target);
  EXPECT_EQ(text(uri.toString()), "file://k/x/y.txt?q#f");
}

TEST(URIQuery, FindsParametersByName) {
  EXPECT_EQ(parameterNames("s:/p?a=1&b=2&a=3"), (std::vector<std::string>{"a", "b", "a"}));
  EXPECT_EQ(parameterNames("s:/p?flag&x=1"), (std::vector<std::string>{"flag", "x"}));
  EXPECT_EQ(parameterNames("s:/p?a%26b=1"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(parameterNames("s:/p?&&=v&"), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(parameterNames("s:/p"), std::vector<std::string>{});

  const struct {
    const char *uri, *name, *expected;
  } cases[] = {
      {"s:/p?a=1&b=2&a=3", "A", "1"},
      {"s:/p?a=1&b=2&a=3", "b", "2"},
      {"s:/p?flag&x=1", "flag", "<null>"},
      {"s:/p?flag&x=1", "x", "1"},
      {"s:/p?x=a%2520b", "x", "a b"},  // decoded twice
      {"s:/p?ab=1&a=2", "a", "2"},
      {"s:/p?=e&a=1", "", "e"},
      {"s:/p?x=", "x", ""},
      {"s:/p", "x", "<null>"},
      {"s:/p?\u00c9t\u00e9=1", "\u00e9T\u00c9", "1"},
      {"s:/p?\U0001F600=1&x=2", "\U0001F600", "1"},
      {"s:/p?\U0001F600=1&x=2", "x", "2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text(parsed(c.uri).getQueryParameter(toUTF8String(c.name))), c.expected) << c.uri << " " << c.name;
  }
}

TEST(URIFolders, GiveParentAndFolderURIs) {
  const struct {
    const char *uri, *parent, *folder;
  } cases[] = {
      {"file://h/a/b.txt?q#f", "file://h/a/?q#f", "file://h/a/?q#f"},
      {"file:///c:/x/y.txt", "file:///c:/x/", "file:///c:/x/"},
      {"file://h/a/", "file://h/", "file://h/a/"},
      {"file://h/a%20b/c%25d", "file://h/a%20b/", "file://h/a%20b/"},
      {"file:b.txt", "<none>", "<none>"},
      {"a/", "<none>", "a/"},
  };
  const auto show = [](const P<IURI>& uri) { return uri ? text(uri->toString()) : "<none>"; };
  for (const auto& c : cases) {
    const CURI uri = parsed(c.uri);
    EXPECT_EQ(show(uri.getParentURI()), c.parent) << c.uri;
    EXPECT_EQ(show(uri.getFolderURI()), c.folder) << c.uri;
  }
  const P<IURI> copy = parsed("file://h/a/").getFolderURI();
  EXPECT_TRUE(copy && copy->hasTrailingSlash());
}

TEST(URIQueries, AnswerAboutSchemePathAndExtension) {
  EXPECT_TRUE(parsed("file:///").isPathAbsolute());
  EXPECT_FALSE(parsed("file:///a").isPathAbsolute());
  EXPECT_FALSE(parsed("?q").isPathAbsolute());
  EXPECT_TRUE(parsed("file://h/a.txt").isParentPathAbsolute());
  EXPECT_FALSE(parsed("file://h/a/b.txt").isParentPathAbsolute());

  EXPECT_TRUE(parsed("file:///a").isScheme(String("FILE")));
  EXPECT_FALSE(parsed("file:///a").isScheme(String("fil")));
  EXPECT_FALSE(parsed("/a").isScheme(String("")));
  EXPECT_TRUE(parsed(":a").isScheme(String("")));

  EXPECT_TRUE(parsed("file:///a.txt").isExtension(String(".TXT")));
  EXPECT_FALSE(parsed("file:///a.txt").isExtension(String(".tx")));
  EXPECT_TRUE(parsed("file:///a").isExtension(String("")));
  EXPECT_FALSE(parsed("file:///a/").isExtension(String(".a")));
  EXPECT_TRUE(parsed("file:///a/").isExtension(String("")));

  EXPECT_TRUE(parsed("file:///a/").hasTrailingSlash());
  EXPECT_FALSE(parsed("file://h/").isEmpty());
  EXPECT_FALSE(parsed("//h").isEmpty());
  EXPECT_TRUE(parsed("//h:x").isEmpty());  // the authority text itself is not looked at
}

TEST(URIEquality, ComparesTheTextForms) {
  const CURI a = parsed("file:///a");
  EXPECT_FALSE(a.equals(nullptr));
  EXPECT_TRUE(a.equals(&a));
  EXPECT_TRUE(a == parsed("file:///a"));
  EXPECT_FALSE(a == parsed("FILE:///a"));
  EXPECT_FALSE(a.isEqual(parsed("file:///a?")));
  const String none;
  EXPECT_FALSE(parsed("a b") == CURI(none, String("a b"), none, none, none, none, none));
  EXPECT_TRUE(parsed("a%20b") == CURI(none, String("a b"), none, none, none, none, none));
  EXPECT_TRUE(parsed("file:///%C3%A9") == parsed("file:///\u00e9"));

  const P<IURI> copy = a.clone();
  EXPECT_TRUE(copy->isEqual(a));
  EXPECT_NE(copy.get(), static_cast<const IURI*>(&a));
  EXPECT_EQ(text(copy->toString()), "file:///a");
}

}  // namespace
}  // namespace zorp
