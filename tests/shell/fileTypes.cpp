/*
 * Checks how file types are looked up, described and walked, using the live registry of the
 * machine. The fixture registers an extension of its own under HKEY_CLASSES_ROOT, the tests ask a
 * CFileTypesManager about it, and the destructors remove the keys again. A manager keeps the types
 * it has described, so the tests compare pointers to see that a type is reused and make a new
 * manager where changed keys have to be read. What else is registered differs between machines, so
 * expectations rest on the test's own keys, on names added when absent, or on comparing two walks.
 */
#include <gtest/gtest.h>
#include <objbase.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "support/ComApartment.h"
#include "support/TempFolder.h"
#include "support/text.h"
#include "support/uris.h"
#include "zorp/CURI.h"
#include "zorp/IEnum.h"
#include "zorp/IIcon.h"
#include "zorp/IIconFactory.h"
#include "zorp/IString.h"
#include "zorp/win32/CFileTypesManager.h"
#include "zorp/win32/resources.h"

namespace zorp::win32 {
namespace {

using test::uriOf;

// Sets the default value of the key, which the null value name stands for, and makes the key when
// there is none. The size is in bytes and includes the closing zero: with the two-byte wchar_t of
// Windows, ".exe" takes (4 + 1) * 2 = 10.
void setValue(const wchar_t* key, const wchar_t* value) {
  ::RegSetKeyValueW(HKEY_CLASSES_ROOT, key, nullptr, REG_SZ, value,
                    static_cast<DWORD>((std::wcslen(value) + 1) * sizeof(wchar_t)));
}

// Keeps the order and the spelling that the type reports, so the tests also check both.
std::vector<std::string> extensionsOf(IFileType* type) {
  std::vector<std::string> extensions;
  const P<IEnum> all = type->getExtensions();
  while (all->hasMore()) extensions.push_back(test::text(String(dynamic_cast<IString*>(all->next().get()))));
  return extensions;
}

// The three keys form the chain that a lookup follows: the extension names a class, and the class
// holds the document name and, in its DefaultIcon key, the icon.
class FileTypes : public testing::Test {
 protected:
  // The members are made before this body runs, so the manager exists before the keys do. That
  // works because the lookups come later, in the tests.
  FileTypes() {
    setValue(L".zorptest", L"zorptest.file");
    setValue(L"zorptest.file", L"Zorp Test Document");
    setValue(L"zorptest.file\\DefaultIcon", L"\"C:\\windows\\system32\\shell32.dll\",-3");
  }
  ~FileTypes() override {
    ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L".zorptest");
    ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L"zorptest.file");
  }

  // Declared before the manager, so that the COM apartment is entered before the manager is made
  // and left only after it is gone.
  const test::ComApartment apartment;
  const P<CFileTypesManager> types = makeObject<CFileTypesManager>();
};

TEST_F(FileTypes, DescribeARegisteredExtensionOnceAndKeepItUnderItsLowerCaseName) {
  const P<IFileType> type = types->getFileTypeByExtension(".ZorpTest");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(test::text(type->getName()), "Zorp Test Document");
  // The list keeps the spelling of the first question, while the type is kept under ".zorptest".
  // The questions in other spellings below must therefore return this same object and not an equal
  // one.
  EXPECT_EQ(extensionsOf(type), (std::vector<std::string>{".ZorpTest"}));
  const P<IURI> icon = type->getIconURI();
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->isScheme("winresicon"));
  // The registered value has quotes around the path, with the icon number behind them. The URI has
  // to lose the quotes and keep the number.
  EXPECT_EQ(test::text(icon->getPath()).find('"'), std::string::npos);
  EXPECT_NE(test::text(icon->getPath()).find("shell32.dll,-3"), std::string::npos) << test::text(icon->getPath());
  EXPECT_EQ(types->getFileTypeByExtension(".zorptest").get(), type.get());
  EXPECT_EQ(types->getFileTypeOfFile(uriOf("file:///C:/a/B.ZORPTEST")).get(), type.get());
  EXPECT_EQ(types->getFileTypeByExtension(".nosuchextensionatall"), nullptr);
}

TEST_F(FileTypes, TheIconOfATypeLoadsWhateverFormItsDefaultIconTakes) {
  const wchar_t* const icons[] = {L"\"C:\\windows\\system32\\shell32.dll\",-3", L"shell32.dll,-3",
                                  L"'C:\\windows\\system32\\shell32.dll',3", L"C:\\windows\\system32\\shell32.dll"};
  for (const wchar_t* text : icons) {
    setValue(L"zorptest.file\\DefaultIcon", text);
    // A manager that has already described .zorptest would answer with the type it kept and so
    // with the icon of the previous round.
    const P<CFileTypesManager> fresh = makeObject<CFileTypesManager>();
    const P<IFileType> type = fresh->getFileTypeByExtension(".zorptest");
    ASSERT_NE(type, nullptr);
    const P<IURI> icon = type->getIconURI();
    EXPECT_NE(getIconFactory()->tryLoadIcon(icon, 32, 32), nullptr) << test::text(icon->toString());
  }
}

TEST_F(FileTypes, FoldersAndShortcutsAreAskedByTheirOwnPathAndKeptUnderItInLowerCase) {
  const test::TempFolder folder;
  folder.makeFolder("Holder");
  // An empty file will do, as this test needs only the name and a type for it.
  folder.write("Link.LNK", "");
  for (const char* name : {"Holder/", "Link.LNK"}) {
    const P<IFileType> type = types->getFileTypeOfFile(uriOf(folder.uri(name)));
    ASSERT_NE(type, nullptr) << name;
    EXPECT_FALSE(type->getName()->isEmpty()) << name;
    std::string upper = folder.uri(name);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The loop above has also changed the scheme. Its first four characters are put back in lower
    // case, so that only the rest of the URI differs from the first question.
    upper.replace(0, 4, "file");
    EXPECT_EQ(types->getFileTypeOfFile(uriOf(upper)).get(), type.get()) << upper;
  }
  // Here the extension comes back in lower case although the file is called Link.LNK, unlike a
  // registered extension, which keeps the spelling it was asked with.
  EXPECT_EQ(extensionsOf(types->getFileTypeOfFile(uriOf(folder.uri("Link.LNK")))), (std::vector<std::string>{".lnk"}));
}

// Returns an empty text for a missing key, for a default value that is no string and for one too
// long for the buffer of 256 characters, closing zero included. The size passed in is in bytes.
std::wstring defaultValueOf(const std::wstring& key) {
  wchar_t value[256] = {};
  DWORD size = sizeof value;
  if (::RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
    return {};
  return value;
}

/// Default values given to keys of HKEY_CLASSES_ROOT for one test, taken away again at its end.
class AddedNames {
 public:
  // A key that was made here goes with all below it. A key that existed before loses only its
  // default value, so its other values and subkeys stay.
  ~AddedNames() {
    for (const auto& [key, made] : added_) {
      if (made) {
        ::RegDeleteTreeW(HKEY_CLASSES_ROOT, key.c_str());
      } else {
        ::RegDeleteKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr);
      }
    }
  }
  /// Gives the key `name` when it has no name yet, making the key when there is none.
  void ensure(const std::wstring& key, const wchar_t* name) {
    // A name that the system already has is left alone and not recorded, so the destructor does
    // not touch it.
    if (!defaultValueOf(key).empty()) return;
    UniqueRegistryKey existing;
    // This has to be asked before setValue, which makes the key. Asked afterwards, the key would
    // always be found, and the destructor would leave an empty key behind.
    const bool made = ::RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, existing.put()) != ERROR_SUCCESS;
    setValue(key.c_str(), name);
    added_.emplace_back(key, made);
  }

 private:
  std::vector<std::pair<std::wstring, bool>> added_;
};

TEST_F(FileTypes, ProgramsTakeTheStandardProgramIconAndAreKeptUnderTheLowerCaseExtension) {
  // Programs need a class with a document name to have a type; a system without them gets them for the test.
  AddedNames names;
  names.ensure(L".exe", L"zorptest.file");
  // This depends on the line before, which makes sure that .exe has a class to read. If .exe was
  // just given zorptest.file, the fixture has named that class already and nothing is added here.
  names.ensure(defaultValueOf(L".exe"), L"Test Program");
  const P<IFileType> program = types->getFileTypeByExtension(".EXE");
  ASSERT_NE(program, nullptr);
  const P<IURI> icon = program->getIconURI();
  ASSERT_NE(icon, nullptr);
  const std::string standard = test::text(getIconFactory()->getStandardIconURI(2)->getPath());
  const std::string path = test::text(icon->getPath());
  // Only the end is compared, so the icon's path may have more in front of the standard one.
  EXPECT_EQ(path.substr(path.size() - standard.size()), standard) << path;
  EXPECT_EQ(types->getFileTypeByExtension(".exe").get(), program.get());
}

// The order is that of the character codes: "!", "*" and "-" come before ".", and letters come
// after it. The walk can thus pass the first group one by one and stop at the first name behind
// the extensions.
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
      // The count is raised before the comparison, so 1 stops at the first visit. With -1 the two
      // never meet and the walk runs to its end.
      return ++visits != stopAt_;
    }
    int visits = 0, categories = 0;

   private:
    int stopAt_;
  };
  // The order of the walks matters: the stopped one must come first, while the manager has no
  // complete list. The next one has to reach more than one type, and a third must visit as many,
  // so nothing of the broken walk may be left over or counted twice.
  const P<CCounter> stopping = makeObject<CCounter>(1);
  EXPECT_FALSE(types->enumFileTypes(stopping, 42));
  EXPECT_EQ(stopping->visits, 1);
  const P<CCounter> all = makeObject<CCounter>(-1);
  EXPECT_TRUE(types->enumFileTypes(all, 42));
  EXPECT_GT(all->visits, 1);
  const P<CCounter> again = makeObject<CCounter>(-1);
  EXPECT_TRUE(types->enumFileTypes(again, 42));
  EXPECT_EQ(again->visits, all->visits);
  // A walk without a visitor is allowed and counts as complete.
  EXPECT_TRUE(types->enumFileTypes(nullptr, 0));
}

/// A perceived-type function that knows the test's extensions alone: two images and a text.
HRESULT WINAPI perceivedTypeOfTestExtensions(PCWSTR extension, PERCEIVED* type, PERCEIVEDFLAG*, PWSTR*) {
  const std::wstring name = extension;
  if (name == L".zorptest" || name == L".zorptest2") {
    *type = PERCEIVED_TYPE_IMAGE;
  } else if (name == L".zorptest3") {
    *type = PERCEIVED_TYPE_TEXT;
  } else {
    // The failure keeps the extensions that the machine has registered out of the categories, so
    // the test can expect exact lists.
    return E_FAIL;
  }
  return S_OK;
}

TEST_F(FileTypes, CategoriesFollowTheTypesAndGatherTheExtensionsOfTheirMembers) {
  setValue(L".zorptest2", L"zorptest.file");
  setValue(L".zorptest3", L"zorptest.file");
  class CCollector : public CObject, public virtual IFileTypeVisitor {
   public:
    bool visit(IFileType* type, intptr_t) override {
      auto* const windowsType = dynamic_cast<IWin32FileType*>(type);
      // Returning false ends the walk, so a type without this interface shows up as a failure of
      // the check on walked.
      if (!windowsType) return false;
      if (windowsType->isCategory()) {
        // Both lists grow together: members[i] holds the extensions of categories[i].
        categories.push_back(test::text(type->getName()));
        members.push_back(extensionsOf(type));
      } else {
        typesAfterACategory += categories.empty() ? 0 : 1;
        // All three extensions share one class, yet each has a type of its own. The list with this
        // single entry therefore picks out exactly the type of .zorptest2.
        if (extensionsOf(type) == std::vector<std::string>{".zorptest2"}) perceived = windowsType->getPerceivedType();
      }
      return true;
    }
    std::vector<std::string> categories;
    std::vector<std::vector<std::string>> members;
    int typesAfterACategory = 0;
    int32_t perceived = 0;
  };
  const P<CFileTypesManager> withPerceivedTypes = makeObject<CFileTypesManager>(&perceivedTypeOfTestExtensions);
  const P<CCollector> collector = makeObject<CCollector>();
  // The result is kept and checked only after the two extra keys are deleted. A failing ASSERT
  // leaves the test at once, and the fixture removes just .zorptest and zorptest.file.
  const bool walked = withPerceivedTypes->enumFileTypes(collector, 0);
  ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L".zorptest2");
  ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L".zorptest3");
  ASSERT_TRUE(walked);
  EXPECT_EQ(collector->categories, (std::vector<std::string>{"Image Files", "Text Files"}));
  EXPECT_EQ(collector->members, (std::vector<std::vector<std::string>>{{".zorptest", ".zorptest2"}, {".zorptest3"}}));
  EXPECT_EQ(collector->typesAfterACategory, 0);
  EXPECT_EQ(collector->perceived, PERCEIVED_TYPE_IMAGE);
}

// A number without a name gives a null string, which a caller can tell from a name.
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
  // Index 0 is a valid system icon, so it must not be taken for "none set". It wins over the URI
  // set before.
  type->setSystemIconIndex(0);
  EXPECT_EQ(test::text(type->getIconURI()->toString()), "winsysicon:0");
}

}  // namespace
}  // namespace zorp::win32
