/*
 * Tests the conversion between Windows paths and file URIs, along with related questions about
 * file names, locations, existing files and environment strings. Nearly all checks go through the
 * object that getPathes() returns; the rule for long paths is also tested directly on CPathes and
 * then once through a URI. Most tests only transform texts, but the file test works in a temporary
 * folder and the one for environment strings sets a variable of this process.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "support/TempFolder.h"
#include "support/text.h"
#include "support/uris.h"
#include "zorp/CError.h"
#include "zorp/CURI.h"
#include "zorp/IPathes.h"
#include "zorp/uriToLocalPath.h"
#include "zorp/win32/CPathes.h"

namespace zorp::win32 {
namespace {

using test::uriOf;

// A null result shows up as "<null>", which keeps it apart from an empty path. With
// keepOtherSchemes, a URI that names no local path comes back as its own text instead of null.
std::string localPath(const std::string& uri, bool keepOtherSchemes = false) {
  return test::text(getPathes()->uriToLocalPath(uriOf(uri), keepOtherSchemes));
}

TEST(Pathes, TurnsFileURIsIntoLocalPaths) {
  // A host becomes a UNC path, a relative URI stays relative, and escapes are decoded to UTF-8
  // bytes, so %C3%BC becomes one letter of two bytes. An escaped null is refused because a Windows
  // path ends at the first null character.
  const struct {
    const char *uri, *path;
  } cases[] = {
      {"file:///C:/Temp/a%20b.txt", "C:\\Temp\\a b.txt"},
      {"file:///C:/dir/", "C:\\dir\\"},
      {"FILE:///C:/x", "C:\\x"},
      {"file://server/share/x.txt", "\\\\server\\share\\x.txt"},
      {"dir/x.txt", "dir\\x.txt"},
      {"file:///C:/%C3%BC%23%25.txt", "C:\\\xC3\xBC#%.txt"},
      {"", ""},
      {"registry:HKEY_CURRENT_USER/Software", "<null>"},
      {"file:///C:/a.exe%00.xml", "<null>"},  // Windows would open C:\a.exe
  };
  for (const auto& c : cases) EXPECT_EQ(localPath(c.uri), c.path) << c.uri;
  EXPECT_FALSE(getPathes()->uriToLocalPath(uriOf(""), false)->isNull());
  EXPECT_EQ(localPath("registry:HKEY_CURRENT_USER/Software", true), "registry:HKEY_CURRENT_USER/Software");
  EXPECT_EQ(localPath("file:///C:/a.exe%00.xml", true), "file:///C:/a.exe%00.xml");
  EXPECT_EQ(test::text(uriToLocalPath(uriOf("file:///C:/y"))), "C:\\y");
}

TEST(Pathes, PrefixesLongPathsWhereWindowsLetsIt) {
  // 3 + 236 characters stay as they are; one more makes 240 and brings in the prefix.
  const std::string drive = "C:\\" + std::string(236, 'd');  // 239 characters
  EXPECT_EQ(test::text(CPathes::withLongPathPrefix(drive.c_str(), true)), drive);
  EXPECT_EQ(test::text(CPathes::withLongPathPrefix((drive + "e").c_str(), true)), "\\\\?\\" + drive + "e");
  const std::string unc = "\\\\server\\" + std::string(231, 'u');  // 240 characters
  EXPECT_EQ(test::text(CPathes::withLongPathPrefix(unc.c_str(), true)), "\\\\?\\UNC\\" + unc.substr(2));
  // Windows does not resolve a path with this prefix against the current folder, so a long
  // relative path cannot be rescued and throws.
  const std::string relative(240, 'r');
  EXPECT_EQ(
      test::thrownText<CError>([&] { CPathes::withLongPathPrefix(relative.c_str(), true); }),
      "Error: Windows path is longer than MAX_PATH and the limit cannot be circumvented (path='" + relative + "').");
  // The second argument tells whether the prefix may be used. Without it even an absolute path of
  // 240 characters throws instead of being returned unchanged.
  EXPECT_THROW(CPathes::withLongPathPrefix((drive + "e").c_str(), false), CError);
  EXPECT_EQ(localPath("file:///C:/" + std::string(237, 'd')), "\\\\?\\C:\\" + std::string(237, 'd'));
}

TEST(Pathes, TurnsLocalPathsIntoURIs) {
  // A long-path prefix leaves no trace in the URI, and a trailing backslash survives as a slash.
  // The number sign must be escaped, since it would otherwise start a fragment.
  const struct {
    const char *path, *uri;
  } cases[] = {
      {"C:\\dir\\", "file:///C:/dir/"},
      {"C:\\dir", "file:///C:/dir"},
      {"C:\\a b\\#1.txt", "file:///C:/a%20b/%231.txt"},
      {"\\\\server\\share\\f", "file://server/share/f"},
      {"\\\\?\\UNC\\server\\share\\f", "file://server/share/f"},
      {"\\\\?\\C:\\long", "file:///C:/long"},
      {"\\\\server", "file://server"},
      {"dir\\file.txt", "dir/file.txt"},
  };
  for (const auto& c : cases) {
    const P<IURI> uri = getPathes()->localPathToURI(c.path);
    EXPECT_EQ(test::text(uri->toString()), c.uri) << c.path;
  }
  const P<IURI> server = getPathes()->localPathToURI("\\\\server");
  EXPECT_EQ(test::text(server->getHost()), "server");
  EXPECT_FALSE(server->hasPath());
  const P<IURI> relative = getPathes()->localPathToURI("dir\\file.txt");
  EXPECT_FALSE(relative->hasScheme());
  EXPECT_EQ(test::text(relative->getPath()), "dir/file.txt");
  // These paths survive the way to a URI and back. One with a prefix, such as \\?\C:\long, would
  // not, because its URI no longer shows the prefix.
  for (const char* path : {"C:\\Temp\\a b.txt", "\\\\server\\share\\x.txt", "D:\\"}) {
    EXPECT_EQ(test::text(getPathes()->uriToLocalPath(getPathes()->localPathToURI(path), false)), path);
  }
}

TEST(Pathes, NamesTheCharactersThatNoFileNameHolds) {
  String invalid = String::getEmpty();
  // The second argument is read as well as written. Offending characters are appended in the order
  // they occur, repeated ones again, and a separator goes before each unless the text is still
  // empty; an earlier "x" therefore stays in front.
  EXPECT_FALSE(getPathes()->isValidFileName("a:b*c:", invalid));
  EXPECT_EQ(test::text(invalid), ":, *, :");
  String earlier = "x";
  EXPECT_FALSE(getPathes()->isValidFileName("a:b*c:", earlier));
  EXPECT_EQ(test::text(earlier), "x, :, *, :");
  String none = String::getEmpty();
  EXPECT_TRUE(getPathes()->isValidFileName("a\tb.txt", none));
  EXPECT_EQ(test::text(none), "");
  String all = String::getEmpty();
  EXPECT_FALSE(getPathes()->isValidFileName("\"*/:<>?\\|", all));
  EXPECT_EQ(test::text(all), "\", *, /, :, <, >, ?, \\, |");
}

TEST(Pathes, ComparesLocationsByPathAlone) {
  // The first location matches when it equals the other or lies in the folder that the other
  // names. C:/ab does not match C:/a, so a common beginning is not enough. Case, host and query
  // are ignored but the scheme counts, and relative URIs do not match even when they are equal.
  const struct {
    const char *uri, *other;
    bool same;
  } cases[] = {
      {"file:///C:/A/b.txt", "file:///c:/a/", true},  {"file:///C:/A/b.txt", "file:///C:/A/B.TXT", true},
      {"file:///C:/a", "file:///C:/ab", false},       {"file:///C:/ab", "file:///C:/a", false},
      {"file:///C:/a", "shellid:///C:/a", false},     {"file://one/s/x", "file://two/s/x", true},
      {"file:///C:/a?x=1", "file:///C:/a?x=2", true}, {"a/b", "a/b", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(getPathes()->isSameLocation(uriOf(c.uri), uriOf(c.other)), c.same) << c.uri << " " << c.other;
  }
}

TEST(Pathes, FindsFilesThatCanBeOpened) {
  const test::TempFolder folder;
  folder.write("a.exe", "program");
  folder.makeFolder("sub");
  EXPECT_TRUE(getPathes()->fileExists(uriOf(folder.uri("a.exe"))));
  EXPECT_FALSE(getPathes()->fileExists(uriOf(folder.uri("missing.exe"))));
  EXPECT_FALSE(getPathes()->fileExists(uriOf(folder.uri("sub"))));
  // a.exe exists in the folder, so a path cut off at the null would wrongly be found.
  EXPECT_FALSE(getPathes()->fileExists(uriOf(folder.uri("a.exe%00.xml"))));
  EXPECT_FALSE(getPathes()->fileExists(uriOf("registry:HKEY_CURRENT_USER/Software")));
  EXPECT_FALSE(getPathes()->fileExists(uriOf("file:///C:/" + std::string(300, 'x'))));
}

TEST(Pathes, AnswersTheSmallerQuestions) {
  EXPECT_EQ(test::text(getPathes()->getSeparator()), "\\");
  EXPECT_TRUE(getPathes()->isRelative("dir\\x"));
  EXPECT_FALSE(getPathes()->isRelative("C:\\dir"));
  EXPECT_FALSE(getPathes()->isRelative("\\\\server\\share"));
}

TEST(Pathes, ExpandsEnvironmentStrings) {
  ASSERT_TRUE(::SetEnvironmentVariableW(L"ZORP_TEST_FOLDER", L"C:\\zorp"));
  EXPECT_EQ(test::text(getPathes()->expandEnvironmentStrings("%ZORP_TEST_FOLDER%\\x")), "C:\\zorp\\x");
  EXPECT_EQ(test::text(getPathes()->expandEnvironmentStrings("no names")), "no names");
  // Far longer than the roughly 32K characters that Windows can expand, so the call must throw
  // rather than return a shortened text.
  const std::string huge(40000, 'h');
  EXPECT_EQ(test::thrownText<CError>([&] { getPathes()->expandEnvironmentStrings(huge.c_str()); }),
            "error expanding environmental string");
  const String windows = getPathes()->expandEnvironmentStrings("%SystemRoot%\\x");
  // More than one variable may hold the Windows folder, so the test does not fix which name is
  // chosen. It asks only for a leading variable that expands back to the same path.
  const String unexpanded = getPathes()->unexpandEnvironmentStrings(windows);
  EXPECT_TRUE(unexpanded->startsWith("%"));
  EXPECT_EQ(test::text(getPathes()->expandEnvironmentStrings(unexpanded)), test::text(windows));
}

}  // namespace
}  // namespace zorp::win32
