/*
 * Runs the shell side of the file system object against the real Windows shell: conversions
 * between shellid URIs, ID lists, paths and file URIs, then file objects, ancestors, folder
 * cursors and icons. Most tests create files in a temporary folder and compare the URIs that come
 * back with those the folder gives for the same names. The desktop serves as the special case
 * without a file behind it, and a registry URI as the scheme that is refused.
 */
#include <gtest/gtest.h>
#include <objbase.h>
#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/ComApartment.h"
#include "support/TempFolder.h"
#include "support/text.h"
#include "support/uris.h"
#include "zorp/CError.h"
#include "zorp/CURI.h"
#include "zorp/CURIError.h"
#include "zorp/IConstEnum.h"
#include "zorp/IFileObject.h"
#include "zorp/castTo.h"
#include "zorp/win32/CFileSystem.h"
#include "zorp/win32/CItemIDList.h"
#include "zorp/win32/CShellFileObject.h"
#include "zorp/win32/CShellFolder.h"
#include "zorp/win32/shellURI.h"

namespace zorp::win32 {
namespace {

using test::uriOf;

// A null URI becomes a visible text, so a failed comparison prints it instead of dereferencing
// null.
std::string textOf(const IURI* uri) { return uri ? test::text(uri->toString()) : "<null>"; }

class Shell : public testing::Test {
 protected:
  // Comes first so that it is destroyed last, after the file system object has been released.
  const test::ComApartment apartment;
  test::TempFolder folder;
  const P<CFileSystem> fileSystem = makeObject<CFileSystem>();
};

TEST_F(Shell, TheDesktopIsTheOneRootAndAReadOnlyFolderWithoutSizeOrTimes) {
  const P<IConstEnum> roots = fileSystem->getRootURIs();
  ASSERT_TRUE(roots->hasMore());
  EXPECT_EQ(textOf(castTo<IURI>(roots->next().get())), "shellid:/");
  const P<IFileObject> desktop = fileSystem->getFileObject(uriOf("shellid:/"));
  EXPECT_EQ(textOf(desktop->getURI()), "shellid:/");
  EXPECT_EQ(desktop->getKind(), 1);
  // -1 is the answer for a size or time that the item does not have.
  EXPECT_EQ(desktop->getSize(), -1);
  EXPECT_EQ(desktop->getLastWriteTime(), -1);
  EXPECT_EQ(desktop->getAttributes(), 0);
  EXPECT_THROW(desktop->setAttributes(1), CReadOnlyError);
}

TEST_F(Shell, ConvertsShellURIsToFileURIsAndTheDesktopToTheUsersDesktopFolder) {
  const P<IURI> file = uriOf(folder.uri("x.txt"));
  // A file URI is handed back as the same object, hence the comparison of pointers.
  EXPECT_EQ(shellURIToFileURI(file).get(), file.get());
  EXPECT_THROW(shellURIToFileURI(uriOf("registry:HKEY_CURRENT_USER/x")), CURITypeNotSupportedError);
  const P<IURI> desktop = shellURIToFileURI(uriOf("shellid:/"));
  // The path of this folder differs from user to user, so the test looks at the scheme and the
  // closing slash alone.
  EXPECT_TRUE(desktop->isScheme("file"));
  EXPECT_TRUE(desktop->hasTrailingSlash());

  folder.makeFolder("sub");
  // The folder was created first because the shell resolves a path to an ID list by looking the
  // item up.
  const P<CItemIDList> list = pathToItemIDList(toWCharString(folder.path("sub").c_str()));
  EXPECT_EQ(textOf(itemIDListToFileURI(list, true)), folder.uri("sub/"));
  // The second argument asks for the folder form, which ends in a backslash here and in a slash in
  // the URI above.
  const String path = itemIDListToPath(list, true);
  EXPECT_TRUE(path->endsWith("sub\\")) << test::text(path);
  EXPECT_EQ(textOf(shellURIToFileURI(itemIDListToShellURI(list->get(), true))), folder.uri("sub/"));
}

TEST_F(Shell, AShellItemInTheFileSystemHasItsFileURIAndReadsItsSizeFromDisk) {
  folder.write("item.txt", "12345");
  const P<CItemIDList> list = pathToItemIDList(toWCharString(folder.path("item.txt").c_str()));
  // The object is opened by its shellid URI, yet it reports the file URI, since the item lies in
  // the file system.
  const P<IFileObject> item = fileSystem->getFileObject(itemIDListToShellURI(list->get(), false));
  EXPECT_EQ(textOf(item->getURI()), folder.uri("item.txt"));
  EXPECT_TRUE(item->isFile());
  EXPECT_EQ(item->getSize(), 5);
  // Tests how the name starts. The shell leaves the extension off when the user's settings hide
  // it, so both "item" and "item.txt" pass.
  EXPECT_EQ(test::text(item->getName()).rfind("item", 0), 0u);
}

TEST_F(Shell, AncestorsRunFromTheDesktopToTheItemInFolderForm) {
  folder.makeFolder("a/b");
  std::vector<std::string> ancestors;
  const P<IConstEnum> all = fileSystem->getAncestorURIs(uriOf(folder.uri("a/b/")));
  while (all->hasMore()) ancestors.push_back(textOf(castTo<IURI>(all->next().get())));
  // How many folders lie in between depends on where the temporary folder is, so the test fixes a
  // minimum and both ends.
  ASSERT_GE(ancestors.size(), 3u);
  EXPECT_EQ(ancestors.front(), "shellid:/");
  EXPECT_EQ(ancestors.back(), folder.uri("a/b/"));
  for (const std::string& ancestor : ancestors) EXPECT_EQ(ancestor.back(), '/') << ancestor;
  EXPECT_THROW(fileSystem->getAncestorURIs(uriOf("registry:HKEY_CURRENT_USER/x")), CURITypeNotSupportedError);
}

TEST_F(Shell, ACursorOverTheDesktopPutsTheComputerFirst) {
  const P<IFileObjectCursor> cursor = fileSystem->openShellFolderCursor(uriOf("shellid:/"));
  // The expected text is taken from the shell at run time instead of being written out here.
  const std::string computer = textOf(specialFolderToShellURI(CSIDL_DRIVES));
  // A cursor starts in front of its first item, so it has to be advanced before anything is asked
  // of it.
  ASSERT_TRUE(cursor->next());
  EXPECT_EQ(textOf(cursor->getURI()), computer);
  EXPECT_TRUE(cursor->isFolder());
  EXPECT_EQ(cursor->getSize(), -1);
  EXPECT_THROW(cursor->setAttributes(0), CReadOnlyError);
}

TEST_F(Shell, ACursorOverAFileFolderListsItsItemsByTheirFileURIs) {
  folder.write("list/one.txt", "1");
  folder.makeFolder("list/two");
  const P<IFileObjectCursor> cursor = fileSystem->openShellFolderCursor(uriOf(folder.uri("list/")));
  std::vector<std::string> uris;
  while (cursor->next()) uris.push_back(textOf(cursor->getURI()));
  // Sorted because the test makes no demand on the order in which the shell lists the items.
  std::sort(uris.begin(), uris.end());
  EXPECT_EQ(uris, (std::vector<std::string>{folder.uri("list/one.txt"), folder.uri("list/two/")}));
  EXPECT_THROW(fileSystem->openShellFolderCursor(uriOf("registry:HKEY_CURRENT_USER/x")), CURITypeNotSupportedError);
}

TEST_F(Shell, AFileObjectLooksUpItsIconOnceAndItsTypeByExtension) {
  folder.write("plain.nosuchextensionatall", "x");
  folder.makeFolder("sub");
  const P<IFileObject> file = fileSystem->getFileObject(uriOf(folder.uri("plain.nosuchextensionatall")));
  // No type is registered for this extension, and the name is then null instead of an invented
  // one.
  EXPECT_TRUE(file->getTypeName()->isNull());
  const P<IURI> icon = file->getIconURI(false);
  // The same pointer shows that the second call returned the URI found by the first.
  EXPECT_EQ(file->getIconURI(false).get(), icon.get());
  const P<IFileObjectCursor> cursor = fileSystem->openShellFolderCursor(uriOf(folder.uri()));
  while (cursor->next()) {
    if (!cursor->isFolder()) continue;
    EXPECT_EQ(textOf(cursor->getURI()), folder.uri("sub/"));
    // The folder is empty, so a cursor over it ends at once.
    EXPECT_FALSE(cursor->openChildCursor()->next());
  }
}

TEST(ShellFolders, RetryALongPathWithoutItsPrefixInTheFormTheShellReads) {
  // For a drive the prefix is simply dropped. For a server the "UNC" part goes too and two
  // backslashes take its place.
  const struct {
    const wchar_t *name, *retry;
  } cases[] = {
      {L"\\\\?\\C:\\x", L"C:\\x"},
      {L"\\\\?\\UNC\\server\\share\\x", L"\\\\server\\share\\x"},
  };
  for (const auto& c : cases) EXPECT_EQ(toStdWString(withoutParsePrefix(c.name)), c.retry);
  // A name without the prefix gives null: there is no second form to try.
  EXPECT_TRUE(withoutParsePrefix(L"C:\\x")->isNull());
}

TEST_F(Shell, ANameTheShellCannotParseNamesItselfAndTheResult) {
  const P<CShellFolder> desktop = makeObject<CShellFolder>(nullptr);
  const std::string message =
      test::thrownText<CError>([&] { desktop->parseDisplayName(nullptr, "C:\\no\\such\\place"); });
  // The comparison stops after the minus sign. A failed HRESULT is negative as a signed number,
  // and which one it is stays open.
  EXPECT_EQ(message.rfind("Error obtaining ITEMIDLIST from path or name:C:\\no\\such\\place result:-", 0), 0u)
      << message;
  EXPECT_EQ(getFileIconURI(uriOf("file:///Q:/no/such/file.txt"), false), nullptr);
  // An id with no folder behind it gives null, not an exception.
  EXPECT_EQ(getSpecialFolderItemIDList(0x7777), nullptr);
}

}  // namespace
}  // namespace zorp::win32
