#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstring>
#include <vector>

#include "support/ComApartment.h"
#include "support/TempFolder.h"
#include "support/text.h"
#include "zorp/CURI.h"
#include "zorp/win32/CSystem.h"
#include "zorp/win32/resources.h"

namespace zorp::win32 {
namespace {

using test::text;

// A list of items with the given data bytes, each after its 16-bit size, and the terminator.
std::vector<BYTE> listOf(const std::vector<std::vector<BYTE>>& items) {
  std::vector<BYTE> list;
  for (const auto& data : items) {
    const USHORT size = static_cast<USHORT>(data.size() + 2);
    list.push_back(static_cast<BYTE>(size));
    list.push_back(static_cast<BYTE>(size >> 8));
    list.insert(list.end(), data.begin(), data.end());
  }
  list.insert(list.end(), {0, 0});
  return list;
}

const ITEMIDLIST* asList(const std::vector<BYTE>& bytes) { return reinterpret_cast<const ITEMIDLIST*>(bytes.data()); }

bool holds(const ITEMIDLIST* list, const std::vector<BYTE>& expected) {
  return list && std::memcmp(list, expected.data(), expected.size()) == 0;
}

class ItemIDLists : public ::testing::Test {
 protected:
  // Frees what the operations hand out.
  ITEMIDLIST* kept(ITEMIDLIST* list) {
    lists.push_back(list);
    return list;
  }
  void TearDown() override {
    for (ITEMIDLIST* list : lists) system->shellFree(list);
  }

  const P<CSystem> system = makeObject<CSystem>();
  std::vector<ITEMIDLIST*> lists;
};

TEST_F(ItemIDLists, CopiesAndSplitsLists) {
  const auto three = listOf({{1, 2}, {3}, {4, 5, 6}});
  EXPECT_TRUE(holds(kept(system->cloneIDList(asList(three))), three));
  ITEMIDLIST* last = nullptr;
  EXPECT_TRUE(holds(kept(system->splitIDList(asList(three), &last)), listOf({{1, 2}, {3}})));
  EXPECT_TRUE(holds(kept(last), listOf({{4, 5, 6}})));

  const auto one = listOf({{9}});
  EXPECT_TRUE(holds(kept(system->splitIDList(asList(one), &last)), listOf({})));
  EXPECT_TRUE(holds(kept(last), one));
  const auto empty = listOf({});
  EXPECT_TRUE(holds(kept(system->splitIDList(asList(empty), &last)), empty));
  EXPECT_TRUE(holds(kept(last), empty));
}

TEST_F(ItemIDLists, BindsTheEmptyListToTheDesktopAndAFolderToItsPath) {
  const auto empty = listOf({});
  auto* desktop = static_cast<IShellFolder*>(system->bindToObject(asList(empty), IID_IShellFolder));
  ASSERT_NE(desktop, nullptr);
  desktop->Release();

  test::TempFolder folder;
  folder.write("plain.txt", "x");
  TUniqueTaskMemory<ITEMIDLIST> folderList, fileList;
  ASSERT_TRUE(SUCCEEDED(::SHParseDisplayName(folder.path().c_str(), nullptr, folderList.put(), 0, nullptr)));
  ASSERT_TRUE(SUCCEEDED(::SHParseDisplayName(folder.path("plain.txt").c_str(), nullptr, fileList.put(), 0, nullptr)));
  EXPECT_EQ(text(system->idListToPath(folderList.get(), false)), text(String(folder.path().c_str())) + "\\");
  EXPECT_EQ(text(system->idListToURI(fileList.get(), true)->toString()), folder.uri("plain.txt"));
  // A plain file is no shortcut: it has no target, or itself.
  EXPECT_EQ(system->getLinkTarget(fileList.get(), false), nullptr);
  ITEMIDLIST* self = kept(system->getLinkTarget(fileList.get(), true));
  EXPECT_TRUE(::ILIsEqual(self, fileList.get()));
  EXPECT_FALSE(system->isRecycleBin(makeObject<CURI>(String(folder.uri().c_str()))));

  ITEMIDLIST* item = nullptr;
  auto* parent = static_cast<IShellFolder*>(system->bindToParent(fileList.get(), IID_IShellFolder, &item));
  ASSERT_NE(parent, nullptr);
  parent->Release();
  kept(item);
  EXPECT_NE(item, nullptr);
}

TEST_F(ItemIDLists, FollowsAShortcutToItsTarget) {
  const test::ComApartment apartment;
  ASSERT_TRUE(apartment.initialised());
  test::TempFolder folder;
  folder.write("target.txt", "x");
  {
    TComPtr<IShellLinkW> link;
    ASSERT_TRUE(SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                             reinterpret_cast<void**>(link.put()))));
    ASSERT_TRUE(SUCCEEDED(link->SetPath(folder.path("target.txt").c_str())));
    TComPtr<IPersistFile> file;
    ASSERT_TRUE(SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.put()))));
    ASSERT_TRUE(SUCCEEDED(file->Save(folder.path("shortcut.lnk").c_str(), TRUE)));
  }
  TUniqueTaskMemory<ITEMIDLIST> shortcut;
  ASSERT_TRUE(
      SUCCEEDED(::SHParseDisplayName(folder.path("shortcut.lnk").c_str(), nullptr, shortcut.put(), 0, nullptr)));

  const std::string target = text(String(folder.path("target.txt").c_str()));
  ITEMIDLIST* const followed = kept(system->getLinkTarget(shortcut.get(), false));
  ASSERT_NE(followed, nullptr);
  EXPECT_EQ(text(system->idListToPath(followed, false)), target);
  EXPECT_EQ(text(system->idListToPath(shortcut.get(), true)), target);
  EXPECT_EQ(text(system->idListToPath(shortcut.get(), false)), text(String(folder.path("shortcut.lnk").c_str())));
}

TEST_F(ItemIDLists, AVirtualFolderHasNoPath) {
  TUniqueTaskMemory<ITEMIDLIST> computer;
  ASSERT_TRUE(SUCCEEDED(::SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, computer.put())));
  EXPECT_TRUE(system->idListToPath(computer.get(), false)->isNull());
  EXPECT_EQ(system->idListToURI(computer.get(), false), nullptr);
  const P<IURI> shellURI = system->getSpecialFolderURI(CSIDL_DRIVES);
  ASSERT_NE(shellURI, nullptr);
  EXPECT_TRUE(shellURI->isScheme("shellid"));
  EXPECT_TRUE(shellURI->hasTrailingSlash());
}

}  // namespace
}  // namespace zorp::win32
