#pragma once

#include <windows.h>
#include <shellapi.h>
#include <shtypes.h>

#include <map>
#include <vector>

#include "zorp/CArray.h"
#include "zorp/CObject.h"
#include "zorp/IFileTypesManager.h"
#include "zorp/IURI.h"
#include "zorp/win32/IWin32FileType.h"

namespace zorp::win32 {

/// A file type as the shell and the registry describe it.
class CFileType : public CObject, public virtual IWin32FileType {
 public:
  CFileType();
  /// The type name and system icon index of a shell answer.
  explicit CFileType(SHFILEINFOW info);
  static P<CFileType> create();

  /// "winsysicon:" + the index when there is one, else the stored icon URI, which may be null.
  P<IURI> getIconURI() override;
  String getName() override { return name_; }
  P<IEnum> getExtensions() override;
  String getApplicationName() override { return applicationName_; }
  P<IURI> getApplicationURI() override { return applicationURI_; }
  bool isCategory() override { return category_; }
  int32_t getPerceivedType() override { return perceivedType_; }

  virtual void setIconURI(const IURI* uri);
  virtual void setName(const String& name);
  virtual void setPerceivedType(int32_t type);
  virtual void addExtension(const String& extension);
  void setApplicationName(const String& name) { applicationName_ = name; }
  void setApplicationURI(const IURI* uri) { applicationURI_ = uri->clone(); }
  void setSystemIconIndex(int32_t index) { systemIconIndex_ = index; }
  int32_t getSystemIconIndex() const { return systemIconIndex_; }
  void setCategory(bool category) { category_ = category; }

 private:
  String name_ = String::getEmpty();
  String applicationName_ = String::getEmpty();
  P<IURI> applicationURI_;
  int32_t perceivedType_ = 0;
  const P<CArray> extensions_;
  bool category_ = false;
  P<IURI> iconURI_;
  int32_t systemIconIndex_ = -1;
};

/// The file types of the shell's associations and of HKEY_CLASSES_ROOT. Takes no lock: one thread at a time. COM
/// must be initialised on that thread on real Windows.
class CFileTypesManager : public CObject, public virtual IFileTypesManager {
 public:
  /// The shell's AssocGetPerceivedType, or a stand-in of its shape.
  using PerceivedTypeFunction = HRESULT(WINAPI*)(PCWSTR extension, PERCEIVED* type, PERCEIVEDFLAG* flags,
                                                 PWSTR* typeName);

  /// Without a function of its own, each walk looks for the shell's in the loaded shlwapi.dll and reads no perceived
  /// types when it is not there.
  explicit CFileTypesManager(PerceivedTypeFunction perceivedTypeOf = nullptr);

  bool enumFileTypes(IFileTypeVisitor* visitor, intptr_t context) override;
  P<IFileType> getFileTypeByExtension(const String& extension) override;
  P<IFileType> getFileTypeOfFile(const IURI* uri) override;

  /// The name of a category of perceived type, or the null string.
  static String getCategoryName(int32_t perceivedType);
  /// Whether the walk over the sub-keys of HKEY_CLASSES_ROOT goes on after `name`: extensions and one-character
  /// names (such as "*") are passed, and the first other name ends it, unless it sorts before the extensions.
  enum class KeyStep { Extension, Skip, End };
  static KeyStep stepOfClassKey(const String& name);

 private:
  bool loadFileTypes(IFileTypeVisitor* visitor, intptr_t context);
  bool addCategory(IFileTypeVisitor* visitor, intptr_t context, int32_t perceivedType);
  bool visit(IFileTypeVisitor* visitor, intptr_t context, IFileType* type);

  PerceivedTypeFunction perceivedTypeOf_;
  bool loaded_ = false;
  std::vector<P<IFileType>> types_;
  std::map<int32_t, std::vector<int32_t>> perceivedIndex_;
  std::map<std::wstring, P<IFileType>> cache_;
};

}  // namespace zorp::win32
