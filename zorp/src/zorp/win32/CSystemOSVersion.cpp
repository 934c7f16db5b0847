// The running operating system's version and display name, and the versions of the shell's libraries.

#include <windows.h>
#include <shlwapi.h>

#include "zorp/CException.h"
#include "zorp/COSVersionInfo.h"
#include "zorp/stringConv.h"
#include "zorp/win32/CSystem.h"
#include "zorp/win32/WideText.h"
#include "zorp/win32/findFunction.h"
#include "zorp/win32/osDisplayName.h"
#include "zorp/win32/systemRules.h"

namespace zorp::win32 {
namespace {

// The sizes of the extended and the plain version record, which older systems insist on.
constexpr DWORD kExtendedRecordSize = sizeof(OSVERSIONINFOEXW);
constexpr DWORD kPlainRecordSize = sizeof(OSVERSIONINFOW);

// A library without a version of its own is as old as the first shell that had the calls.
constexpr int32_t kOldestShellVersion = 0x40000;

using RtlGetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOEXW*);

bool askRtlGetVersion(OSVERSIONINFOEXW& record) {
  const auto rtlGetVersion = findFunction<RtlGetVersionFunction>(::GetModuleHandleA("ntdll.dll"), "RtlGetVersion");
  if (!rtlGetVersion) return false;
  for (const DWORD size : {kExtendedRecordSize, kPlainRecordSize}) {
    record = {};
    record.dwOSVersionInfoSize = size;
    if (rtlGetVersion(&record) == 0) return true;
  }
  return false;
}

bool askGetVersionEx(OSVERSIONINFOEXW& record) {
  for (const DWORD size : {kExtendedRecordSize, kPlainRecordSize}) {
    record = {};
    record.dwOSVersionInfoSize = size;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (::GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&record))) return true;
#pragma GCC diagnostic pop
  }
  return false;
}

WORD nativeArchitecture() {
  SYSTEM_INFO info{};
  const auto getNativeSystemInfo =
      findFunction<decltype(&::GetNativeSystemInfo)>(::GetModuleHandleW(L"kernel32.dll"), "GetNativeSystemInfo");
  if (getNativeSystemInfo) {
    getNativeSystemInfo(&info);
  } else {
    ::GetSystemInfo(&info);
  }
  return info.wProcessorArchitecture;
}

DWORD productType(const OSVERSIONINFOEXW& version) {
  if (version.dwMajorVersion != 6 && version.dwMajorVersion != 10) return 0;
  const auto getProductInfo =
      findFunction<decltype(&::GetProductInfo)>(::GetModuleHandleW(L"kernel32.dll"), "GetProductInfo");
  DWORD type = 0;
  if (getProductInfo) getProductInfo(version.dwMajorVersion, version.dwMinorVersion, 0, 0, &type);
  return type;
}

}  // namespace

String CSystem::buildOSDisplayName(OSVERSIONINFOEXW version) {
  OSNameFacts facts;
  facts.architecture = nativeArchitecture();
  facts.serverR2 = version.dwMajorVersion == 5 && ::GetSystemMetrics(SM_SERVERR2) != 0;
  facts.productType = productType(version);
  const auto name = composeOSDisplayName(version, facts);
  if (!name) throw CException("Unsupported OS");
  return toWCharString(name->c_str(), static_cast<int32_t>(name->size()));
}

COSVersionInfo CSystem::getOSVersion() {
  OSVERSIONINFOEXW version{};
  if (!askRtlGetVersion(version) && !askGetVersionEx(version)) {
    throw CException("Failed to get the version of of the operating system");
  }
  return COSVersionInfo(buildOSDisplayName(version), static_cast<int32_t>(version.dwMajorVersion),
                        static_cast<int32_t>(version.dwMinorVersion), 0, static_cast<int32_t>(version.dwBuildNumber));
}

int32_t CSystem::getDllVersion(const String& dllName) {
  const UniqueModule library(::LoadLibraryW(WideText(dllName)));
  const auto dllGetVersion = findFunction<DLLGETVERSIONPROC>(library.get(), "DllGetVersion");
  if (!dllGetVersion) return 0;
  DLLVERSIONINFO info{};
  info.cbSize = sizeof(info);
  if (dllGetVersion(&info) != S_OK) return 0;
  return static_cast<int32_t>(
      packVersion(static_cast<int>(info.dwMajorVersion), static_cast<int>(info.dwMinorVersion)));
}

int32_t CSystem::cachedDllVersion(std::atomic<int32_t>& cache, const wchar_t* dllName) {
  int32_t version = cache;
  if (version != kNotRead) return version;
  version = getDllVersion(String(dllName));
  if (version == 0) version = kOldestShellVersion;
  cache = version;  // two threads may both ask; they store the same number
  return version;
}

int32_t CSystem::getShell32Version() { return cachedDllVersion(shell32Version_, L"shell32.dll"); }

int32_t CSystem::getShlwapiVersion() { return cachedDllVersion(shlwapiVersion_, L"shlwapi.dll"); }

int32_t CSystem::getComctl32Version() { return cachedDllVersion(comctl32Version_, L"comctl32.dll"); }

}  // namespace zorp::win32
