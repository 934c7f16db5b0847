/*
 * Composes the display name of a Windows system from its version record and a few extra facts. The
 * major version picks a family, whose helper appends the system's name, and for the older families
 * the edition as well. Edition, service pack, build, word size and release then follow in that
 * order, each piece bringing its own blanks or commas. Numbers without an entry in the tables add
 * no text, so an unknown edition or release shortens the name and does not fail. The code keeps no
 * state and asks Windows nothing.
 */
#include "zorp/win32/osDisplayName.h"

#include <algorithm>
#include <iterator>

namespace zorp::win32 {
namespace {

// One row of a lookup table. The text is a string literal, so a pointer handed out from a table
// stays valid for the whole run.
struct Numbered {
  DWORD number;
  const wchar_t* text;
};

// Keyed by the GetProductInfo type. There is no row for 0, the default in OSNameFacts, so an
// unknown edition adds nothing.
constexpr Numbered kEditions[] = {
    {1, L"Ultimate Edition"},
    {2, L"Home Basic Edition"},
    {3, L"Home Premium Edition"},
    {4, L"Enterprise Edition"},
    {6, L"Business Edition"},
    {7, L"Standard Edition"},
    {8, L"Datacenter Edition"},
    {9, L"Small Business Server"},
    {10, L"Enterprise Edition"},
    {11, L"Starter Edition"},
    {12, L"Datacenter Edition (core installation)"},
    {13, L"Standard Edition (core installation)"},
    {14, L"Enterprise Edition (core installation)"},
    {15, L"Enterprise Edition for Itanium-based Systems"},
    {17, L"Web Server Edition"},
    {18, L"Cluster Server Edition"},
    {25, L"Small Business Server Premium Edition"},
    {47, L"Starter N Edition"},
    {48, L"Professional"},
    {49, L"Professional N Edition"},
    {66, L"Starter E Edition"},
    {67, L"Home Basic E Edition"},
    {68, L"Premium E Edition"},
    {69, L"Professional E Edition"},
    {70, L"Enterprise E Edition"},
    {71, L"Ultimate E Edition"},
};

// Keyed by the exact build number: 19045 has a text, 19046 has none. Each text starts with its own
// comma because it is appended straight to the finished name.
constexpr Numbered kReleases[] = {
    {10240, L", 1507 Threshold 1 (07/2015)"},
    {10586, L", 1511 Threshold 2 - November Update (11/2015)"},
    {14393, L", 1607 Redstone 1 - Anniversary Update (08/2016)"},
    {15063, L", 1703 Redstone 2 - Creators Update (4/2017)"},
    {16299, L", 1709 Redstone 3 - Fall Creators Update (10/2017)"},
    {17134, L", 1803 Redstone 4 - April 2018 Update"},
    {17763, L", 1809 Redstone 5 - October 2018 Update"},
    {18362, L", 1903 19H1 - May 2019 Update"},
    {18363, L", 1909 Vanadium - November 2019 Update"},
    {19041, L", 2004 Vibranium 20H1 - May 2020 Update"},
    {19042, L", Vibranium 20H2 - October 2020 Update"},
    {19043, L", Vibranium 21H1 - May 2021 Update"},
    {19044, L", Vibranium 21H2 - November 2021 Update"},
    {19045, L", Vibranium 22H2 - 2022 Update"},
    {22000, L", Sun Valley 21H2 - Windows 11 version 21H2"},
    {22621, L", Sun Valley 2 22H2 - Windows 11 version 22H2"},
};

// Searches from the front for an exact match, so a table needs no order, but of two rows with the
// same number only the first would count. A miss gives an empty text and not null, which lets
// callers append the result unchecked.
template <size_t N>
const wchar_t* lookUp(const Numbered (&table)[N], DWORD number) {
  const auto entry = std::find_if(std::begin(table), std::end(table), [number](auto& e) { return e.number == number; });
  return entry == std::end(table) ? L"" : entry->text;
}

// Suite-mask bits and the like, by the names of the Windows headers that have them.
constexpr WORD kSuiteEnterprise = 0x0002;
constexpr WORD kSuiteDatacenter = 0x0080;
constexpr WORD kSuitePersonal = 0x0200;
constexpr WORD kSuiteBlade = 0x0400;
constexpr WORD kSuiteStorageServer = 0x2000;
constexpr WORD kSuiteComputeServer = 0x4000;
constexpr WORD kSuiteHomeServer = 0x8000;

// A family text that is "A / B" by workstation or server.
const wchar_t* byRole(bool workstation, const wchar_t* workstationText, const wchar_t* serverText) {
  return workstation ? workstationText : serverText;
}

// The NT 6 family by minor version: the workstation's name and the server's.
struct RoleNames {
  const wchar_t* workstation;
  const wchar_t* server;
};

// The index is the minor version, so the order of the rows matters: 6.1 takes row 1, "Windows 7 "
// or "Windows Server 2008 R2 ". The closing blank separates the name from the edition that
// follows.
constexpr RoleNames kWindows6Families[] = {
    {L"Windows Vista ", L"Windows Server 2008 "}, {L"Windows 7 ", L"Windows Server 2008 R2 "},
    {L"Windows 8 ", L"Windows Server 2012 "},     {L"Windows 8.1 ", L"Windows Server 2012 R2 "},
    {L"Windows 10 ", L"Windows 10 Server "},
};

void appendWindows6Family(std::wstring& name, DWORD minor, bool workstation) {
  // A minor version past the table, 5 or more, adds no family name and must not index it.
  if (minor >= std::size(kWindows6Families)) return;
  const RoleNames& family = kWindows6Families[minor];
  name += byRole(workstation, family.workstation, family.server);
}

void appendWindows2003Family(std::wstring& name, const OSVERSIONINFOEXW& v, const OSNameFacts& facts,
                             bool workstation) {
  const WORD suite = v.wSuiteMask;
  // The first match wins: the R2 fact outranks the suite bits, and the storage bit outranks the
  // home-server bit.
  if (facts.serverR2) {
    name += L"Windows Server 2003 R2, ";
  } else if (suite & kSuiteStorageServer) {
    name += L"Windows Storage Server 2003";
  } else if (suite & kSuiteHomeServer) {
    name += L"Windows Home Server";
  } else if (workstation && facts.architecture == PROCESSOR_ARCHITECTURE_AMD64) {
    name += L"Windows XP Professional x64 Edition";
  } else {
    name += L"Windows Server 2003, ";
  }
  // What follows are server editions; a workstation's name gets none of them.
  if (workstation) return;
  if (facts.architecture == PROCESSOR_ARCHITECTURE_IA64) {
    // Datacenter is asked before Enterprise, so a mask with both bits, 0x0082, reads as
    // Datacenter. The same order holds in the other branches.
    if (suite & kSuiteDatacenter) {
      name += L"Datacenter Edition for Itanium-based Systems";
    } else if (suite & kSuiteEnterprise) {
      name += L"Enterprise Edition for Itanium-based Systems";
    }
  } else if (facts.architecture == PROCESSOR_ARCHITECTURE_AMD64) {
    if (suite & kSuiteDatacenter) {
      name += L"Datacenter x64 Edition";
    } else if (suite & kSuiteEnterprise) {
      name += L"Enterprise x64 Edition";
    } else {
      name += L"Standard x64 Edition";
    }
  } else if (suite & kSuiteComputeServer) {
    // Any other architecture, x86 among them, goes by the highest-ranking bit: 0x0402 holds Blade
    // and Enterprise and gives "Enterprise Edition", while 0x0400 alone gives "Web Edition".
    name += L"Compute Cluster Edition";
  } else if (suite & kSuiteDatacenter) {
    name += L"Datacenter Edition";
  } else if (suite & kSuiteEnterprise) {
    name += L"Enterprise Edition";
  } else if (suite & kSuiteBlade) {
    name += L"Web Edition";
  } else {
    name += L"Standard Edition";
  }
}

void appendWindows5Family(std::wstring& name, const OSVERSIONINFOEXW& v, const OSNameFacts& facts, bool workstation) {
  switch (v.dwMinorVersion) {
    case 2:
      appendWindows2003Family(name, v, facts, workstation);
      break;
    case 1:
      name += L"Windows XP ";
      // The personal bit alone tells the two XP editions apart; the workstation flag is not asked
      // here.
      name += (v.wSuiteMask & kSuitePersonal) ? L"Home Edition" : L"Professional";
      break;
    case 0:
      name += L"Windows 2000 ";
      if (workstation) {
        name += L"Professional";
      } else if (v.wSuiteMask & kSuiteDatacenter) {
        name += L"Datacenter Server";
      } else if (v.wSuiteMask & kSuiteEnterprise) {
        name += L"Advanced Server";
      } else {
        name += L"Server";
      }
      break;
    default:
      break;
  }
}

// The releases of the other platform, which share major version 4 with NT 4.0.
void appendWindows9xFamily(std::wstring& name, DWORD minor) {
  // Reached for major version 4 only when the platform is not NT, since composeOSDisplayName has
  // returned before that for NT.
  switch (minor) {
    case 90:
      name += L"Windows ME";
      break;
    case 10:
      name += L"Windows 98";
      break;
    case 0:
      name += L"Windows 95";
      break;
    default:
      break;
  }
}

}  // namespace

const wchar_t* productEditionText(DWORD productType) { return lookUp(kEditions, productType); }

const wchar_t* windows10ReleaseText(DWORD buildNumber) { return lookUp(kReleases, buildNumber); }

std::optional<std::wstring> composeOSDisplayName(const OSVERSIONINFOEXW& v, const OSNameFacts& facts) {
  const DWORD major = v.dwMajorVersion;
  // NT 4.0 would otherwise be taken for Windows 95.
  if (major <= 4 && v.dwPlatformId == VER_PLATFORM_WIN32_NT) return std::nullopt;

  // A domain controller has a product type of its own and so counts as a server here, like any
  // type but the workstation's.
  const bool workstation = v.wProductType == VER_NT_WORKSTATION;
  std::wstring name = L"Microsoft ";
  switch (major) {
    case 10:
      // Windows 11 still reports major version 10, so only the build tells it apart: 19045 gives
      // Windows 10, 22000 and 22621 give Windows 11.
      name += v.dwBuildNumber >= 22000 ? byRole(workstation, L"Windows 11 ", L"Windows 11 Server ")
                                       : byRole(workstation, L"Windows 10 ", L"Windows 10 Server ");
      break;
    case 6:
      appendWindows6Family(name, v.dwMinorVersion, workstation);
      break;
    case 5:
      appendWindows5Family(name, v, facts, workstation);
      break;
    case 4:
      appendWindows9xFamily(name, v.dwMinorVersion);
      break;
    default:
      break;
  }
  // The version 5 helpers have already written their edition, and the 9x names have none, so only
  // these two majors use the table.
  if (major == 6 || major == 10) name += productEditionText(facts.productType);

  // The record need not end its service-pack text with a zero.
  const std::wstring servicePack(v.szCSDVersion, std::find(std::begin(v.szCSDVersion), std::end(v.szCSDVersion), 0));
  if (!servicePack.empty()) name += L" " + servicePack;
  name += L" (build " + std::to_wstring(static_cast<int32_t>(v.dwBuildNumber)) + L")";

  // Other architectures, such as Itanium, get no word size.
  if (major >= 6) {
    if (facts.architecture == PROCESSOR_ARCHITECTURE_AMD64) {
      name += L", 64-bit";
    } else if (facts.architecture == PROCESSOR_ARCHITECTURE_INTEL) {
      name += L", 32-bit";
    }
  }
  // Comes last. Build 19045 with product type 48 on an x64 workstation without a service pack ends
  // as "Microsoft Windows 10 Professional (build 19045), 64-bit, Vibranium 22H2 - 2022 Update".
  if (major == 10) name += windows10ReleaseText(v.dwBuildNumber);
  return name;
}

}  // namespace zorp::win32
