// Whether Windows Defender's Controlled Folder Access may keep this program from writing to protected folders.

#include <windows.h>

#include <vector>

#include "zorp/CException.h"
#include "zorp/stringConv.h"
#include "zorp/win32/CSystem.h"
#include "zorp/win32/folderAccess.h"
#include "zorp/win32/resources.h"

namespace zorp::win32 {
namespace {

constexpr wchar_t kSettingsKey[] =
    L"SOFTWARE\\Microsoft\\Windows Defender\\Windows Defender Exploit Guard\\Controlled Folder Access";
constexpr REGSAM kReadAccess = KEY_READ | KEY_WOW64_64KEY;  // Defender keeps its settings in the 64-bit view
constexpr DWORD kLongestValueName = 32767;

enum State : int32_t { kOff = 0, kAllowed = 1, kNotAllowed = 2, kUnknown = 3 };

const char* const kStateTexts[] = {
    "Controlled Folder Access is not activated",
    "Controlled Folder Access is activated, but the program is on exceptionlist",
    "Controlled Folder Access is activated, and the program is NOT on the exceptionlist",
    "Controlled Folder Access: could not determine state",
};

std::vector<String> valueNames(HKEY key) {
  std::vector<String> names;
  std::vector<wchar_t> name(kLongestValueName + 1);
  for (DWORD index = 0;; ++index) {
    DWORD length = kLongestValueName + 1;
    if (::RegEnumValueW(key, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.emplace_back(toWCharString(name.data(), static_cast<int32_t>(length)));
  }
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
  UniqueRegistryKey key;
  const LONG opened = ::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSettingsKey, 0, kReadAccess, key.put());
  if (opened != ERROR_SUCCESS && opened != ERROR_FILE_NOT_FOUND) return kUnknown;
  if (key) {
    DWORD value = 0, size = sizeof value, type = 0;
    if (::RegQueryValueExW(key.get(), L"EnableControlledFolderAccess", nullptr, &type, reinterpret_cast<BYTE*>(&value),
                           &size) == ERROR_SUCCESS &&
        type == REG_DWORD) {
      settings.enabled = static_cast<int32_t>(value);
    }
    UniqueRegistryKey allowed;
    if (settings.enabled >= 1 &&
        ::RegOpenKeyExW(key.get(), L"AllowedApplications", 0, kReadAccess, allowed.put()) == ERROR_SUCCESS) {
      settings.allowedPrograms = valueNames(allowed.get());
    }
  }
  try {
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
