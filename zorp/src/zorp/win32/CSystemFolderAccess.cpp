// Whether Windows Defender's Controlled Folder Access may keep this program from writing to protected folders.

#include <windows.h>

#include <vector>

#include "zorp/CException.h"
#include "zorp/IConstEnum.h"
#include "zorp/IValueStore.h"
#include "zorp/castTo.h"
#include "zorp/win32/CRegistryValueStore.h"
#include "zorp/win32/CSystem.h"
#include "zorp/win32/folderAccess.h"

namespace zorp::win32 {
namespace {

constexpr wchar_t kSettingsKey[] =
    L"SOFTWARE\\Microsoft\\Windows Defender\\Windows Defender Exploit Guard\\Controlled Folder Access";
constexpr unsigned char k64BitView = 1;  // Defender keeps its settings in the 64-bit view

enum State : int32_t { kOff = 0, kAllowed = 1, kNotAllowed = 2, kUnknown = 3 };

const char* const kStateTexts[] = {
    "Controlled Folder Access is not activated",
    "Controlled Folder Access is activated, but the program is on exceptionlist",
    "Controlled Folder Access is activated, and the program is NOT on the exceptionlist",
    "Controlled Folder Access: could not determine state",
};

std::vector<String> valueNames(IValueStore* store) {
  std::vector<String> names;
  const P<IConstEnum> all = store->getValueNames();
  while (all->hasMore()) names.emplace_back(castTo<IString>(all->next().get()));
  return names;
}

}  // namespace

int32_t folderAccessState(const FolderAccessSettings& settings, const String& programPath) {
  if (settings.enabled < 1) return kOff;
  if (!settings.allowedPrograms) return kNotAllowed;
  const String program = programPath->replaceAll("\\", "/");
  for (const String& allowed : *settings.allowedPrograms) {
    if (allowed->replaceAll("\\", "/")->compareIgnoreCase(*program) == 0) return kAllowed;
  }
  return kNotAllowed;
}

int32_t CSystem::getControlledFolderAccessState() {
  FolderAccessSettings settings;
  P<IValueStore> store;
  try {
    // A key that is not there gives a store without values.
    store =
        makeObject<CRegistryValueStore>(HKEY_LOCAL_MACHINE, String::borrow(kSettingsKey), kValueStoreRead, k64BitView);
    settings.enabled = store->loadInt("EnableControlledFolderAccess", -1);
  } catch (const CException&) {
    return kUnknown;
  }
  if (settings.enabled < 1) return kOff;
  try {
    if (const P<IValueStore> allowed = store->openStore("AllowedApplications", kValueStoreRead)) {
      settings.allowedPrograms = valueNames(allowed);
    }
    return folderAccessState(settings, pathes_->uriToLocalPath(executableURI_, false));
  } catch (const CException&) {
    return kNotAllowed;
  }
}

String CSystem::getControlledFolderAccessText() {
  int32_t state = kNotAllowed;
  try {
    state = getControlledFolderAccessState();
  } catch (const CException&) {
  }
  return String::borrow(kStateTexts[state >= kOff && state <= kUnknown ? state : kNotAllowed]);
}

}  // namespace zorp::win32
