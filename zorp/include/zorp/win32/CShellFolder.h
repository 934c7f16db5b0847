#pragma once

#include <windows.h>
#include <shlobj.h>

#include "zorp/CObject.h"
#include "zorp/IURI.h"
#include "zorp/win32/CItemIDList.h"
#include "zorp/win32/resources.h"

namespace zorp::win32 {

/// One folder of the shell's namespace, named by its absolute item-ID list, and the questions the library asks about
/// its items, which are given as lists relative to the folder. COM must be initialised on the calling thread on real
/// Windows. Not locked.
class CShellFolder : public CObject {
 public:
  /// A null or empty list is the desktop. Throws CError "Error binding to shell folder." when the shell cannot bind.
  explicit CShellFolder(const CItemIDList* absoluteList);

  /// The caller releases the enumerator. Throws CError when the shell refuses.
  IEnumIDList* enumObjects(HWND owner, SHCONTF flags);
  /// Only the bits asked for mean anything. Throws CError.
  SFGAOF getAttributesOf(const CItemIDList* child, SFGAOF mask);
  /// Throws CError.
  String getDisplayNameOf(const CItemIDList* child, SHGDNF flags);
  const CItemIDList* getIDList() const { return list_.get(); }
  /// The absolute list of an item of the folder.
  P<CItemIDList> getChildIDList(const CItemIDList* child) const;
  /// False, with the null location and index -1, when the item has no icon location.
  bool getIconLocation(const CItemIDList* child, UINT flags, String& location, int& index);
  /// The item's small icon, or null.
  P<IURI> getIconURI(const CItemIDList* child, bool open);
  /// The small icon of an absolute list, or null; needs no folder.
  static P<IURI> getIconURIOfIDList(const CItemIDList* absoluteList, bool open);
  /// The shell's type name of the item, or the null string.
  String getTypeName(const CItemIDList* child);
  /// Throws CError with the name and the shell's result when it cannot be parsed.
  P<CItemIDList> parseDisplayName(HWND owner, const String& name);

 private:
  P<CItemIDList> list_;
  TComPtr<IShellFolder> folder_;
};

/// The name to try after `name` failed to parse: "\\?\UNC\s\x" as "\\s\x", "\\?\C:\x" as "C:\x"; the null string
/// for a name without the long-path prefix.
String withoutParsePrefix(const String& name);

}  // namespace zorp::win32
