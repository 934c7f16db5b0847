#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "support/linkedFolders.h"
#include "support/text.h"
#include "support/uris.h"
#include "zorp/CURI.h"
#include "zorp/CURIError.h"
#include "zorp/ICopyProgressListener.h"
#include "zorp/win32/CSystem.h"
#include "zorp/win32/resources.h"
#include "zorp/win32/systemError.h"

namespace zorp::win32 {
namespace {

using test::TempFolder;
using test::text;
using test::thrownText;

using test::uriOf;

class CProgress : public CObject, public virtual ICopyProgressListener {
 public:
  bool onProgress(int64_t done, int64_t total) override {
    calls.push_back(std::to_string(done) + "/" + std::to_string(total));
    return true;
  }
  std::vector<std::string> calls;
};

class Moves : public ::testing::Test {
 protected:
  P<IURI> at(const std::string& relative) const { return uriOf(folder.uri(relative)); }
  std::string pathOf(const std::string& relative) const { return text(String(folder.path(relative).c_str())); }

  const P<CSystem> system = makeObject<CSystem>();
  TempFolder folder;
};

TEST_F(Moves, AFileMoveOntoAnExistingFileNeedsOverwriteAndNamesThePathsAndTheCode) {
  folder.write("a.txt", "new");
  folder.write("b.txt", "old");
  const std::string refused = thrownText<CFileError>([&] { system->moveFile(at("a.txt"), at("b.txt"), false); });
  EXPECT_EQ(refused.rfind("Error moving file '" + pathOf("a.txt") + "' to '" + pathOf("b.txt") + "'. (Code: ", 0), 0u)
      << refused;
  const bool named80 = refused.find("(Code: 80, " + text(getErrorText(80)) + ")") != std::string::npos;
  const bool named183 = refused.find("(Code: 183, " + text(getErrorText(183)) + ")") != std::string::npos;
  EXPECT_TRUE(named80 || named183) << refused;
  EXPECT_EQ(folder.read("b.txt"), "old");

  const P<CProgress> progress = makeObject<CProgress>();
  ::SetFileAttributesW(folder.path("b.txt").c_str(), FILE_ATTRIBUTE_READONLY);
  system->moveFile(at("a.txt"), at("b.txt"), true, progress);
  EXPECT_EQ(folder.read("b.txt"), "new");
  EXPECT_FALSE(folder.exists("a.txt"));
  EXPECT_EQ(progress->calls, (std::vector<std::string>{"0/3", "3/3"}));
  EXPECT_THROW(system->moveFile(at("a.txt"), at("c.txt"), true), CFileNotFoundError);
}

TEST_F(Moves, AFileIsNeverReplacedByItself) {
  folder.write("same.txt", "keep");
  EXPECT_THROW(system->moveFile(at("same.txt"), at("same.txt"), true), CFileError);
  EXPECT_THROW(system->moveFile(at("same.txt"), at("./x/../same.txt"), true), CFileError);
  EXPECT_EQ(folder.read("same.txt"), "keep");
}

// The names that the folder lists, as Windows spells them.
std::vector<std::string> namesIn(const std::wstring& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW entry;
  const UniqueFindHandle search(::FindFirstFileW((folder + L"\\*").c_str(), &entry));
  if (!search) return names;
  do {
    if (entry.cFileName[0] != L'.') names.push_back(text(String(entry.cFileName)));
  } while (::FindNextFileW(search.get(), &entry));
  return names;
}

TEST_F(Moves, ANewSpellingOfTheSameNameIsARename) {
  folder.write("case/report.txt", "keep");
  folder.write("case/Dir/inner.txt", "inner");
  system->moveFile(at("case/report.txt"), at("case/Report.txt"), false);
  system->moveFolder(at("case/Dir/"), at("case/dir/"), true);
  // Windows spells them anew; Wine keeps the old spelling, so only the names are compared here, not their case.
  std::vector<std::string> names = namesIn(folder.path("case"));
  for (std::string& name : names) std::transform(name.begin(), name.end(), name.begin(), ::tolower);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"dir", "report.txt"}));
  EXPECT_EQ(folder.read("case/Report.txt"), "keep");
  EXPECT_EQ(folder.read("case/dir/inner.txt"), "inner");
}

TEST_F(Moves, AFolderMoveNamesTheURIsAndRefusesAFolderInsideItselfOrAroundItself) {
  folder.write("outer/inner/file.txt", "keep");
  const std::string into = thrownText<CFileError>([&] { system->moveFolder(at("outer/"), at("outer/inner/"), true); });
  EXPECT_EQ(into, "Error moving folder '" + folder.uri("outer/") + "' to '" + folder.uri("outer/inner/") + "'.");
  EXPECT_THROW(system->moveFolder(at("outer/inner/"), at("outer/"), true), CFileError);
  EXPECT_THROW(system->moveFolder(at("outer/"), at("outer/"), true), CFileError);
  EXPECT_EQ(folder.read("outer/inner/file.txt"), "keep");
}

TEST_F(Moves, AFolderMoveWithOverwriteComparesThePlacesThatLinksLeadTo) {
  test::expectMovesThroughLinksRefused(
      folder, [&](const char* from, const char* to) { system->moveFolder(at(from), at(to), true); });
}

TEST_F(Moves, AFolderTakesThePlaceOfAnotherOnlyWithOverwrite) {
  folder.write("from/new.txt", "new");
  folder.write("to/old.txt", "old");
  EXPECT_THROW(system->moveFolder(at("from/"), at("to/"), false), CFileError);
  EXPECT_TRUE(folder.exists("to/old.txt"));

  system->moveFolder(at("from/"), at("to/"), true);
  EXPECT_EQ(folder.read("to/new.txt"), "new");
  EXPECT_FALSE(folder.exists("to/old.txt"));
  EXPECT_FALSE(folder.exists("from"));
  // Nothing is left where the old folder waited.
  WIN32_FIND_DATAW entry;
  int entries = 0;
  const UniqueFindHandle search(::FindFirstFileW(folder.path("*").c_str(), &entry));
  if (search) {
    do {
      entries += entry.cFileName[0] != L'.';
    } while (::FindNextFileW(search.get(), &entry));
  }
  EXPECT_EQ(entries, 1);
}

// The name without the closing dots and blanks that Windows would drop from it.
std::string trimmed(std::string name) {
  while (name.ends_with('/')) name.pop_back();
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  return name;
}

TEST_F(Moves, MovesExactlyTheItemNamedAlsoWhereItsNameEndsInADotOrABlank) {
  // Each case in a folder of its own, which holds the source, the names that Windows would make of the source and
  // the target, and with overwrite the old target. Every file holds its own name.
  const struct {
    const char *from, *to;
    bool folder, overwrite;
  } cases[] = {
      {"x.", "moved", false, false}, {"x ", "moved", false, false}, {"plain", "z.", false, false},
      {"plain", "z.", false, true},  {"x.", "z ", false, true},     {"d./", "e/", true, false},
      {"d /", "e./", true, true},    {"d../", "e. /", true, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string in = "case" + std::to_string(++n) + "/";
    const auto content = [&](const std::string& name) { return c.folder ? in + name + "in.txt" : in + name; };
    const std::string from = in + c.from, to = in + c.to;
    // What Windows would make of the names, where it would change them.
    std::vector<std::string> others;
    for (const std::string name : {c.from, c.to}) {
      if (trimmed(name) + (c.folder ? "/" : "") != name) others.push_back(trimmed(name) + (c.folder ? "/" : ""));
    }
    folder.write(content(c.from), c.from);
    for (const std::string& other : others) folder.write(content(other), other);
    if (c.overwrite) folder.write(content(c.to), "old");
    if (c.folder) {
      system->moveFolder(at(from), at(to), c.overwrite);
    } else {
      system->moveFile(at(from), at(to), c.overwrite);
    }
    EXPECT_EQ(folder.read(content(c.to)), c.from) << from << " -> " << to;
    EXPECT_FALSE(folder.exists(from)) << from << " -> " << to;
    for (const std::string& other : others) EXPECT_EQ(folder.read(content(other)), other) << from << " -> " << to;
  }
}

TEST_F(Moves, AnItemWhoseNameEndsInADotOrABlankIsNeverTakenForAnother) {
  folder.write("file", "file");
  folder.write("folder/in.txt", "in");
  EXPECT_THROW(system->moveFile(at("file."), at("moved"), true), CFileNotFoundError);
  EXPECT_THROW(system->moveFolder(at("folder./"), at("moved/"), true), CFileError);
  EXPECT_THROW(system->moveFolder(at("folder /"), at("moved/"), false), CFileError);
  EXPECT_EQ(folder.read("file"), "file");
  EXPECT_EQ(folder.read("folder/in.txt"), "in");
  EXPECT_FALSE(folder.exists("moved"));
}

TEST_F(Moves, AShellItemIsOnNoRemovableDrive) { EXPECT_FALSE(system->isRemovableDrive(uriOf("shellid:/ab"))); }

}  // namespace
}  // namespace zorp::win32
