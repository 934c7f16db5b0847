#include <gtest/gtest.h>
#include <objbase.h>

#include <string>
#include <vector>

#include "support/text.h"
#include "zorp/CURI.h"
#include "zorp/IEnum.h"
#include "zorp/IString.h"
#include "zorp/win32/CFileTypesManager.h"
#include "zorp/win32/resources.h"

namespace zorp::win32 {
namespace {

P<IURI> uriOf(const std::string& text) { return makeObject<CURI>(String(text.c_str())); }

void setValue(const wchar_t* key, const wchar_t* value) {
  ::RegSetKeyValueW(HKEY_CLASSES_ROOT, key, nullptr, REG_SZ, value,
                    static_cast<DWORD>((std::wcslen(value) + 1) * sizeof(wchar_t)));
}

std::vector<std::string> extensionsOf(IFileType* type) {
  std::vector<std::string> extensions;
  const P<IEnum> all = type->getExtensions();
  while (all->hasMore()) extensions.push_back(test::text(String(dynamic_cast<IString*>(all->next().get()))));
  return extensions;
}

class FileTypes : public testing::Test {
 protected:
  FileTypes() {
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    setValue(L".zorptest", L"zorptest.file");
    setValue(L"zorptest.file", L"Zorp Test Document");
    setValue(L"zorptest.file\\DefaultIcon", L"\"C:\\windows\\system32\\shell32.dll\",-3");
  }
  ~FileTypes() override {
    ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L".zorptest");
    ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L"zorptest.file");
    ::CoUninitialize();
  }

  const P<CFileTypesManager> types = makeObject<CFileTypesManager>();
};

TEST_F(FileTypes, DescribeARegisteredExtensionOnceAndKeepItUnderItsLowerCaseName) {
  const P<IFileType> type = types->getFileTypeByExtension(".ZorpTest");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(test::text(type->getName()), "Zorp Test Document");
  EXPECT_EQ(extensionsOf(type), (std::vector<std::string>{".ZorpTest"}));
  const P<IURI> icon = type->getIconURI();
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->isScheme("winresicon"));
  EXPECT_EQ(test::text(icon->getPath()).find('"'), std::string::npos);
  EXPECT_NE(test::text(icon->getPath()).find("shell32.dll,-3"), std::string::npos) << test::text(icon->getPath());
  EXPECT_EQ(types->getFileTypeByExtension(".zorptest").get(), type.get());
  EXPECT_EQ(types->getFileTypeOfFile(uriOf("file:///C:/a/B.ZORPTEST")).get(), type.get());
  EXPECT_EQ(types->getFileTypeByExtension(".nosuchextensionatall"), nullptr);
}

TEST_F(FileTypes, TheWalkPassesNamesThatSortBeforeTheExtensionsAndEndsAfterThem) {
  const struct {
    const char* name;
    CFileTypesManager::KeyStep step;
  } cases[] = {
      {"*", CFileTypesManager::KeyStep::Skip},     {"!special", CFileTypesManager::KeyStep::Skip},
      {"-dash", CFileTypesManager::KeyStep::Skip}, {".txt", CFileTypesManager::KeyStep::Extension},
      {"AppID", CFileTypesManager::KeyStep::End},
  };
  for (const auto& c : cases) EXPECT_EQ(CFileTypesManager::stepOfClassKey(c.name), c.step) << c.name;
}

TEST_F(FileTypes, AVisitorThatStopsTheFirstWalkMakesTheNextOneReadTheRegistryAgain) {
  class CCounter : public CObject, public virtual IFileTypeVisitor {
   public:
    explicit CCounter(int stopAt) : stopAt_(stopAt) {}
    bool visit(IFileType* type, intptr_t context) override {
      EXPECT_EQ(context, 42);
      if (auto* windowsType = dynamic_cast<IWin32FileType*>(type); windowsType && windowsType->isCategory())
        ++categories;
      return ++visits != stopAt_;
    }
    int visits = 0, categories = 0;

   private:
    int stopAt_;
  };
  const P<CCounter> stopping = makeObject<CCounter>(1);
  EXPECT_FALSE(types->enumFileTypes(stopping, 42));
  EXPECT_EQ(stopping->visits, 1);
  const P<CCounter> all = makeObject<CCounter>(-1);
  EXPECT_TRUE(types->enumFileTypes(all, 42));
  EXPECT_GT(all->visits, 1);
  const P<CCounter> again = makeObject<CCounter>(-1);
  EXPECT_TRUE(types->enumFileTypes(again, 42));
  EXPECT_EQ(again->visits, all->visits);
  EXPECT_TRUE(types->enumFileTypes(nullptr, 0));
}

TEST(FileTypeCategories, HaveLocalisableNamesForTheirPerceivedTypes) {
  EXPECT_EQ(test::text(CFileTypesManager::getCategoryName(2)), "Image Files");
  EXPECT_EQ(test::text(CFileTypesManager::getCategoryName(7)), "System Files");
  EXPECT_TRUE(CFileTypesManager::getCategoryName(6)->isNull());
}

TEST(FileTypeObjects, GiveTheSystemIconWhenTheyHaveOneAndTheirOwnURIOtherwise) {
  const P<CFileType> type = CFileType::create();
  EXPECT_EQ(type->getIconURI(), nullptr);
  type->setIconURI(uriOf("winresicon:shell32.dll,-3"));
  EXPECT_EQ(test::text(type->getIconURI()->toString()), "winresicon:shell32.dll,-3");
  type->setSystemIconIndex(0);
  EXPECT_EQ(test::text(type->getIconURI()->toString()), "winsysicon:0");
}

}  // namespace
}  // namespace zorp::win32
