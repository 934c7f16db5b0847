#pragma once

#include <windows.h>
#include <shlobj.h>

#include <cstddef>
#include <cstdint>

#include "zorp/ISystem.h"

namespace zorp::win32 {

/// What the system object offers only on Windows. None of it takes the system mutex.
///
/// Item-ID lists that these operations return come from shellAlloc() and belong to the caller, who frees them with
/// shellFree(). Interface pointers that they return carry one reference for the caller to release. Shell failures
/// give null, the null string or false; nothing here throws for them.
class IWin32System : public virtual ISystem {
 public:
  /// Major << 16 | minor of the DLL, from its DllGetVersion; 0 when that cannot be asked.
  virtual int32_t getDllVersion(const String& dllName) = 0;
  /// The versions of three shell DLLs, read once; a DLL without a version of its own counts as 4.0.
  virtual int32_t getShell32Version() = 0;
  virtual int32_t getShlwapiVersion() = 0;
  virtual int32_t getComctl32Version() = 0;
  virtual bool isShell32VersionAtLeast(int32_t major, int32_t minor) = 0;
  virtual bool isShlwapiVersionAtLeast(int32_t major, int32_t minor) = 0;
  virtual bool isComctl32VersionAtLeast(int32_t major, int32_t minor) = 0;

  /// A new list of all items but the last; `last`, when given, receives a new one-item list of the last item.
  virtual ITEMIDLIST* splitIDList(const ITEMIDLIST* list, ITEMIDLIST** last = nullptr) = 0;
  /// The parent folder of the item as `iid`; `last` receives the item's own one-item list, or null on failure.
  virtual void* bindToParent(const ITEMIDLIST* list, REFIID iid, ITEMIDLIST** last) = 0;
  /// The item itself as `iid`; the empty list is the desktop.
  virtual void* bindToObject(const ITEMIDLIST* list, REFIID iid) = 0;
  /// The item's UI object as `iid` (a context menu, a shell link), asked of its parent folder for `owner`.
  virtual void* getUIObjectOf(const ITEMIDLIST* list, REFIID iid, HWND owner) = 0;
  /// What a shortcut points to; for anything else null, or a copy of the list with `orSelf`.
  virtual ITEMIDLIST* getLinkTarget(const ITEMIDLIST* list, bool orSelf) = 0;
  virtual IShellFolder* getDesktopShellFolder() = 0;
  /// The item's file-system path, a folder's with a closing "\"; the null string when it has none. With
  /// `resolveLink` a shortcut gives its target's path.
  virtual String idListToPath(const ITEMIDLIST* list, bool resolveLink) = 0;
  /// The "file" URI of idListToPath(), or null.
  virtual P<IURI> idListToURI(const ITEMIDLIST* list, bool resolveLink) = 0;
  virtual ITEMIDLIST* cloneIDList(const ITEMIDLIST* list) = 0;
  virtual void shellFree(void* memory) = 0;
  /// Null when the shell's allocator cannot be had.
  virtual void* shellAlloc(size_t size) = 0;

  /// Tests of the running Windows version.
  virtual bool isWindowsNT() = 0;
  virtual bool isWin98OrWin2000OrLater() = 0;
  virtual bool isWinMEOrWin2000OrLater() = 0;
  virtual bool isWin2000OrLater() = 0;
  /// The 5.x family from 5.1 on.
  virtual bool isWinXP() = 0;
  virtual bool isWinXPOrLater() = 0;
  virtual bool isVistaOrLater() = 0;
  virtual bool isWin7OrLater() = 0;
  virtual bool isWin8OrLater() = 0;

  /// The folder of a CSIDL value: its "file" folder URI where it has a path, else its "shellid" one; null when the
  /// system has no such folder.
  virtual P<IURI> getSpecialFolderURI(int32_t csidl) = 0;
  /// Whether the URI names a recycle bin, such as the one of a drive.
  virtual bool isRecycleBin(const IURI* uri) = 0;
};

}  // namespace zorp::win32
