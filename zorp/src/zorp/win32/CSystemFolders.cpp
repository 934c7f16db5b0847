// The user's and the system's language, and where the user's folders are. Each folder lookup falls back from the
// newer shell calls to older ones and finally to Explorer's "Shell Folders" in the registry.

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <vector>

#include "zorp/CException.h"
#include "zorp/IURI.h"
#include "zorp/stringConv.h"
#include "zorp/win32/CRegistryValueStore.h"
#include "zorp/win32/CSystem.h"
#include "zorp/win32/resources.h"
#include "zorp/win32/shellURI.h"
#include "zorp/win32/windowsVersion.h"

namespace zorp::win32 {
namespace {

constexpr int kLocaleNameLength = 85;
constexpr DWORD kSpecialFolderPathLength = 1040;
const wchar_t kShellFolders[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// The CSIDL of each folder kind; the last two only for documents-type folders.
constexpr int kFolderKinds[] = {
    CSIDL_PERSONAL,        CSIDL_MYMUSIC,      CSIDL_MYVIDEO,      CSIDL_MYPICTURES, CSIDL_PERSONAL, CSIDL_STARTUP,
    CSIDL_COMMON_PICTURES, CSIDL_COMMON_VIDEO, CSIDL_COMMON_MUSIC, CSIDL_PROFILE,    CSIDL_NETWORK,  CSIDL_DRIVES,
};
constexpr int kSpecialFolderKinds = 10;  // getSpecialFolder() knows the first ten
constexpr int kDocumentsKinds = 12;

String localeName(int (*ask)(LPWSTR, int), const char* failure) {
  wchar_t name[kLocaleNameLength] = {};
  const int length = ask(name, kLocaleNameLength);
  if (length <= 0) throw CException(failure);
  return toWCharString(name, length)->trim(0);
}

int askUserLocale(LPWSTR name, int length) { return ::GetUserDefaultLocaleName(name, length); }
int askSystemLocale(LPWSTR name, int length) { return ::GetSystemDefaultLocaleName(name, length); }

}  // namespace

String CSystem::getUserLanguage() {
  return localeName(askUserLocale, "Unable to determine the user language of the system");
}

String CSystem::getSystemLanguage() {
  return localeName(askSystemLocale, "Unable to determine the system language of the system");
}

P<IURI> CSystem::getSpecialFolderURI(int32_t csidl) {
  TUniqueTaskMemory<ITEMIDLIST> list;
  if (FAILED(::SHGetSpecialFolderLocation(nullptr, csidl, list.put())) || !list) return nullptr;
  wchar_t path[kSpecialFolderPathLength] = {};
  if (!::SHGetPathFromIDListW(list.get(), path)) return itemIDListToShellURI(list.get(), true);  // a virtual folder
  const String folder(path);
  if (folder->isEmpty()) return nullptr;
  return asFolderURI(folder);
}

P<IURI> CSystem::getSpecialFolderShellURI(int32_t csidl) {
  TUniqueTaskMemory<ITEMIDLIST> list;
  if (FAILED(::SHGetSpecialFolderLocation(nullptr, csidl, list.put())) || !list) return nullptr;
  try {
    return itemIDListToShellURI(list.get(), true);
  } catch (const CException&) {
    return nullptr;
  }
}

String CSystem::readShellFolder(HKEY root, const String& keyPath, const String& valueName, const String& defaultValue) {
  String value;
  try {
    value = makeObject<CRegistryValueStore>(root, keyPath, kValueStoreRead)->loadString(valueName, String());
  } catch (const CException&) {
    // An unreadable key is a folder that the registry cannot tell: the caller tries its next source.
  }
  return value->isNull() ? defaultValue : value;
}

P<IURI> CSystem::getFirstFixedDrive() {
  const DWORD drives = ::GetLogicalDrives();
  for (int drive = 2; drive < 32; ++drive) {
    if (!(drives & (1u << drive))) continue;
    const char root[] = {static_cast<char>('A' + drive), ':', '\\', 0};
    if (::GetDriveTypeA(root) == DRIVE_FIXED) return pathes_->localPathToURI(String(root));
  }
  return nullptr;
}

P<IURI> CSystem::getLocalAppDataKnownFolder() {
  TUniqueTaskMemory<wchar_t> path;
  if (FAILED(::SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, path.put()))) return nullptr;
  return asFolderURI(String(path.get()));
}

P<IURI> CSystem::getLocalAppDataFolder() {
  if (P<IURI> folder = getLocalAppDataKnownFolder()) return folder;
  if (P<IURI> folder = getSpecialFolderURI(CSIDL_LOCAL_APPDATA)) return folder;
  String path = readShellFolder(HKEY_CURRENT_USER, kShellFolders, "Local AppData", String());
  if (path->isNull()) path = readShellFolder(HKEY_CURRENT_USER, kShellFolders, "AppData", String());
  if (path->isEmpty()) return win32::isWindowsNT() ? nullptr : getFirstFixedDrive();
  return asFolderURI(path);
}

P<IURI> CSystem::getDesktopFolder() {
  if (P<IURI> folder = getSpecialFolderURI(CSIDL_DESKTOPDIRECTORY)) return folder;
  const String path = readShellFolder(HKEY_CURRENT_USER, kShellFolders, "Desktop", String());
  return path->isNull() ? nullptr : asFolderURI(path);
}

P<IURI> CSystem::getDocumentsFolder(int32_t kind) {
  if (kind >= 0 && kind < kDocumentsKinds) {
    if (P<IURI> folder = getSpecialFolderURI(kFolderKinds[kind])) return folder;
  }
  if (kind != 0 && kind != 4) {
    if (P<IURI> folder = getSpecialFolderURI(CSIDL_PERSONAL)) return folder;
  }
  const String path = readShellFolder(HKEY_CURRENT_USER, kShellFolders, "Personal", String());
  if (!path->isNull()) return asFolderURI(path);
  return win32::isWindowsNT() ? nullptr : getFirstFixedDrive();
}

P<IURI> CSystem::getSpecialFolder(int32_t kind) {
  if (kind >= 0 && kind < kSpecialFolderKinds) {
    const int csidl = kFolderKinds[kind];
    P<IURI> folder = csidl == CSIDL_COMMON_MUSIC ? getSpecialFolderURI(csidl) : getSpecialFolderShellURI(csidl);
    if (folder) return folder;
  }
  if (kind != 0 && kind != 4) return getSpecialFolderShellURI(CSIDL_PERSONAL);
  return nullptr;
}

P<IURI> CSystem::getTempFolder() {
  std::vector<wchar_t> buffer(200);
  DWORD length;
  while ((length = ::GetTempPathW(static_cast<DWORD>(buffer.size()), buffer.data())) + 1 >= buffer.size()) {
    buffer.resize(buffer.size() * 2);
  }
  return asFolderURI(toWCharString(buffer.data(), static_cast<int32_t>(length)));
}

}  // namespace zorp::win32
