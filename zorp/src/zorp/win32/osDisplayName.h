#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace zorp::win32 {

/// What the display name needs beyond the version record; each is read from Windows by the caller.
struct OSNameFacts {
  WORD architecture = PROCESSOR_ARCHITECTURE_INTEL;  // of the machine, not of this process
  bool serverR2 = false;                             // GetSystemMetrics(SM_SERVERR2) is not 0
  DWORD productType = 0;                             // GetProductInfo's edition; 0 when unknown
};

/// The name of the system that the record describes, as an about box shows it:
/// "Microsoft Windows 7 Ultimate Edition Service Pack 1 (build 7601), 64-bit". Nothing for NT 4.0 and older, whose
/// names this does not know.
std::optional<std::wstring> composeOSDisplayName(const OSVERSIONINFOEXW& version, const OSNameFacts& facts);

/// The edition text of a GetProductInfo type, empty for a type without one.
const wchar_t* productEditionText(DWORD productType);

/// The release text of a Windows 10 or 11 build, such as ", 1903 19H1 - May 2019 Update"; empty for other builds.
const wchar_t* windows10ReleaseText(DWORD buildNumber);

}  // namespace zorp::win32
