/*
 * Describes file types from what the registry and the shell know. enumFileTypes() serves the whole
 * list: the first complete run reads the extension keys, adds categories such as image files after
 * them and keeps all in types_. The lookups by extension or file work apart from that list,
 * building one type at a time and keeping it in cache_.
 */
#include "zorp/win32/CFileTypesManager.h"

#include <shlwapi.h>

#include <vector>

#include "zorp/CException.h"
#include "zorp/CGlobalObjFactory.h"
#include "zorp/CObjectError.h"
#include "zorp/CURI.h"
#include "zorp/IEnum.h"
#include "zorp/IIconFactory.h"
#include "zorp/IPathes.h"
#include "zorp/localize.h"
#include "zorp/stringConv.h"
#include "zorp/win32/CIconFactory.h"
#include "zorp/win32/WideText.h"
#include "zorp/win32/findFunction.h"

namespace zorp::win32 {
namespace {

constexpr DWORD kKeyNameSize = 512;
constexpr DWORD kAssocSize = 1024;
// SHGFI_USEFILEATTRIBUTES makes the shell answer from the name and the attributes passed in, so no
// such file needs to exist.
constexpr UINT kTypeQuery = SHGFI_USEFILEATTRIBUTES | SHGFI_TYPENAME | SHGFI_SYSICONINDEX | SHGFI_SMALLICON;
constexpr int32_t kOtherTypeIcon = 1;
constexpr int32_t kProgramIcon = 2;

struct Category {
  int32_t perceivedType;
  const char* key;
  const char* text;
};

// In the order in which the categories follow the types.
constexpr Category kCategories[] = {
    {2, "zorp.CFileTypesManager.ImageFiles", "Image Files"},
    {3, "zorp.CFileTypesManager.AudioFiles", "Audio Files"},
    {4, "zorp.CFileTypesManager.VideoFiles", "Video Files"},
    {1, "zorp.CFileTypesManager.TextFiles", "Text Files"},
    {5, "zorp.CFileTypesManager.CompressedFiles", "Compressed Files"},
    {7, "zorp.CFileTypesManager.SystemFiles", "System Files"},
};

// An association text, or the null string when the shell has none.
String queryAssociation(ASSOCF flags, ASSOCSTR what, const String& extension) {
  wchar_t text[kAssocSize] = {};
  DWORD size = kAssocSize;
  // A text too long for the buffer does not return S_OK either and counts as none.
  if (::AssocQueryStringW(flags, what, WideText(extension), nullptr, text, &size) != S_OK) return String();
  return toWCharString(text, -1);
}

// Removes quotes anywhere in the text, not just around it: "C:\a.ico",0 becomes C:\a.ico,0.
String withoutQuotes(const String& text) { return text->replaceAll(L"\"", L"")->replaceAll(L"'", L""); }

// Lower case makes ".TXT" and ".txt" share one cache entry.
std::wstring keyOf(const String& text) { return toStdWString(text.toLowerCase()); }

}  // namespace

CFileType::CFileType() : extensions_(makeObject<CArray>(10)) {}

CFileType::CFileType(SHFILEINFOW info) : CFileType() {
  name_ = toWCharString(info.szTypeName, -1);
  systemIconIndex_ = info.iIcon;
}

P<CFileType> CFileType::create() { return makeObject<CFileType>(); }

// A system icon index of 0 or more wins over a URI given to setIconURI().
P<IURI> CFileType::getIconURI() { return systemIconIndex_ >= 0 ? makeSystemIconURI(systemIconIndex_) : iconURI_; }

P<IEnum> CFileType::getExtensions() { return extensions_->getEnum(); }
void CFileType::setIconURI(const IURI* uri) { iconURI_ = uri->clone(); }
void CFileType::setName(const String& name) { name_ = name; }
void CFileType::setPerceivedType(int32_t type) { perceivedType_ = type; }
void CFileType::addExtension(const String& extension) { extensions_->add(extension.get()); }

CFileTypesManager::CFileTypesManager(PerceivedTypeFunction perceivedTypeOf) : perceivedTypeOf_(perceivedTypeOf) {}

String CFileTypesManager::getCategoryName(int32_t perceivedType) {
  for (const Category& category : kCategories) {
    if (category.perceivedType == perceivedType) return localize(category.key, category.text);
  }
  return String();
}

// "*" is too short and skipped, ".txt" is an extension, and "txtfile" ends the walk.
CFileTypesManager::KeyStep CFileTypesManager::stepOfClassKey(const String& name) {
  if (name->getLength() < 2) return KeyStep::Skip;
  if (name->startsWith(".")) return KeyStep::Extension;
  // The keys come sorted: a name that sorts before "." comes before the extensions, one after ends them.
  return name->compare(".") < 0 ? KeyStep::Skip : KeyStep::End;
}

// No visitor means consent, so the list can be loaded without one; false from a visitor stops the
// enumeration.
bool CFileTypesManager::visit(IFileTypeVisitor* visitor, intptr_t context, IFileType* type) {
  return !visitor || visitor->visit(type, context);
}

bool CFileTypesManager::enumFileTypes(IFileTypeVisitor* visitor, intptr_t context) {
  if (!loaded_) return loadFileTypes(visitor, context);
  for (const P<IFileType>& type : types_) {
    if (!visit(visitor, context, type)) return false;
  }
  return true;
}

// Visits each type as soon as it is read. A visitor that stops the run leaves loaded_ false, so
// the next enumeration starts again from the registry, which is why the lists are cleared first.
bool CFileTypesManager::loadFileTypes(IFileTypeVisitor* visitor, intptr_t context) {
  types_.clear();
  perceivedIndex_.clear();
  PerceivedTypeFunction perceivedTypeOf = perceivedTypeOf_;
  if (!perceivedTypeOf) {
    // Looked up at run time; if the function is not found, no type gets a perceived type and all
    // categories stay empty.
    perceivedTypeOf = findFunction<PerceivedTypeFunction>(::GetModuleHandleW(L"shlwapi.dll"), "AssocGetPerceivedType");
  }
  for (DWORD index = 0;; ++index) {
    wchar_t keyName[kKeyNameSize + 1] = {};
    // The call overwrites the length with that of the key name, so it is set anew for each key.
    DWORD length = kKeyNameSize;
    if (::RegEnumKeyExW(HKEY_CLASSES_ROOT, index, keyName, &length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS) {
      break;
    }
    const String name = toWCharString(keyName, std::min<int32_t>(static_cast<int32_t>(length), 256));
    const KeyStep step = stepOfClassKey(name);
    if (step == KeyStep::End) break;
    if (step == KeyStep::Skip) continue;
    SHFILEINFOW info{};
    ::SHGetFileInfoW(WideText(name), FILE_ATTRIBUTE_NORMAL, &info, sizeof info, kTypeQuery);
    const P<CFileType> type = makeObject<CFileType>(info);
    type->addExtension(name);
    PERCEIVED perceived = PERCEIVED_TYPE_UNSPECIFIED;
    PERCEIVEDFLAG flags = 0;
    if (perceivedTypeOf && perceivedTypeOf(WideText(name), &perceived, &flags, nullptr) == S_OK) {
      type->setPerceivedType(perceived);
      // The size before push_back() is the position the type is about to get. The two must stay in
      // this order.
      perceivedIndex_[perceived].push_back(static_cast<int32_t>(types_.size()));
    }
    types_.push_back(type);
    if (!visit(visitor, context, type)) return false;
  }
  // Only after all extensions, because a category collects its members through perceivedIndex_.
  for (const Category& category : kCategories) {
    if (!addCategory(visitor, context, category.perceivedType)) return false;
  }
  loaded_ = true;
  return true;
}

bool CFileTypesManager::addCategory(IFileTypeVisitor* visitor, intptr_t context, int32_t perceivedType) {
  const P<CFileType> category = CFileType::create();
  category->setName(getCategoryName(perceivedType));
  category->setPerceivedType(perceivedType);
  category->setCategory(true);
  bool hasExtension = false;
  for (const int32_t position : perceivedIndex_[perceivedType]) {
    // The list holds interfaces, but the icon index is read from the concrete class.
    auto* const member = dynamic_cast<CFileType*>(types_[static_cast<size_t>(position)].get());
    if (!member) throw CCastError(types_[static_cast<size_t>(position)].get(), typeid(CFileType));
    // The first member with an index above 0 gives the category its icon: indexes 0, 5 and 7 lead
    // to 5.
    if (category->getSystemIconIndex() <= 0) category->setSystemIconIndex(member->getSystemIconIndex());
    const P<IEnum> extensions = member->getExtensions();
    while (extensions->hasMore()) {
      const P<IBase> extension = extensions->next();
      if (const auto* const text = dynamic_cast<const IString*>(extension.get())) {
        category->addExtension(String(text));
        hasExtension = true;
      }
    }
  }
  // A category without extensions is neither kept nor shown, and true lets the loading go on.
  if (!hasExtension) return true;
  types_.push_back(category);
  return visit(visitor, context, category);
}

// Finds the type name, the application and an icon, in that order, and caches the finished type. A
// null result is not cached, so an unknown extension is asked about again on each call.
P<IFileType> CFileTypesManager::getFileTypeByExtension(const String& extension) {
  const std::wstring key = keyOf(extension);
  if (const auto found = cache_.find(key); found != cache_.end()) return found->second;
  const String typeName = queryAssociation(ASSOCF_INIT_DEFAULTTOSTAR, ASSOCSTR_FRIENDLYDOCNAME, extension);
  if (typeName->isNull()) return nullptr;
  P<IURI> application;
  const String executable = queryAssociation(0, ASSOCSTR_EXECUTABLE, extension);
  if (!executable->isNull()) {
    try {
      application = getPathes()->localPathToURI(executable);
    } catch (const CException&) {
      // The application is optional: a path that makes no URI costs the type only that link.
      application = nullptr;
    }
  }
  String applicationName = queryAssociation(0, ASSOCSTR_FRIENDLYAPPNAME, extension);
  if (applicationName->isNull()) applicationName = String::getEmpty();
  // The extension and its application, on either kind of type, which is then kept for the extension.
  const auto remember = [&](const P<CFileType>& type) {
    type->addExtension(extension);
    type->setApplicationName(applicationName);
    if (application) type->setApplicationURI(application);
    cache_[key] = type;
    return type;
  };

  String icon;
  // Programs get the standard program icon here, without a look at their registered default icon.
  if (extension->compareIgnoreCase(".exe") == 0 && extension->getLength() == 4) {
    icon = getIconFactory()->getStandardIconURI(kProgramIcon)->getPath();
  } else {
    const String defaultIcon =
        queryAssociation(ASSOCF_INIT_IGNOREUNKNOWN | ASSOCF_INIT_DEFAULTTOSTAR, ASSOCSTR_DEFAULTICON, extension);
    if (!defaultIcon->isNull()) {
      icon = withoutQuotes(defaultIcon);
    } else {
      const String lower = extension.toLowerCase();
      // Gives the shell a file name pattern: ".txt" becomes "*.txt", while a text already starting
      // with "*" stays.
      const String pattern = lower->startsWith("*") ? lower : "*" + lower;
      SHFILEINFOW info{};
      // An index of 0 counts as no icon and leads to the standard one. The type returned here
      // carries the shell's own type name, not typeName.
      if (::SHGetFileInfoW(WideText(pattern), FILE_ATTRIBUTE_NORMAL, &info, sizeof info, kTypeQuery) &&
          info.iIcon > 0) {
        return remember(makeObject<CFileType>(info));
      }
      icon = getIconFactory()->getStandardIconURI(kOtherTypeIcon)->getPath();
    }
  }
  if (typeName->isEmpty() || icon->isEmpty()) return nullptr;
  const P<CFileType> type = CFileType::create();
  type->setName(typeName);
  // Converted only for its URI path, which is then put under the "winresicon" scheme.
  const P<IURI> iconFile = getPathes()->localPathToURI(icon);
  type->setIconURI(
      makeObject<CURI>(String("winresicon"), iconFile->getPath(), String(), String(), String(), String(), String()));
  return remember(type);
}

// For most files the extension decides. Folders, programs and shortcuts are asked about by their
// full path, and cached under it in the same map as the extensions.
P<IFileType> CFileTypesManager::getFileTypeOfFile(const IURI* uri) {
  const String extension = uri->getExtension().toLowerCase();
  const bool folder = uri->hasTrailingSlash();
  if (!folder && extension != ".exe" && extension != ".lnk") return getFileTypeByExtension(extension);
  const String path = getPathes()->uriToLocalPath(uri, false);
  const std::wstring key = keyOf(path);
  if (const auto found = cache_.find(key); found != cache_.end()) return found->second;
  SHFILEINFOW info{};
  if (!::SHGetFileInfoW(WideText(path), folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                        kTypeQuery)) {
    return nullptr;
  }
  const P<CFileType> type = makeObject<CFileType>(info);
  type->addExtension(extension);
  // Files without a local path would otherwise all share the entry of the empty key.
  if (!key.empty()) cache_[key] = type;
  return type;
}

}  // namespace zorp::win32

namespace zorp {

const P<IFileTypesManager>& getFileTypesManager() {
  return getService<IFileTypesManager, createDefault<IFileTypesManager, win32::CFileTypesManager>>();
}

}  // namespace zorp
