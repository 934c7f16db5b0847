/*
 * Tests the text that names a Windows version. The table tests expand a short Record into an
 * OSVERSIONINFOEXW with versionRecord and hand it to composeOSDisplayName together with facts that
 * the version structure does not hold, so they do not depend on the running system. Two smaller
 * tests cover versions that get no name and the edition and release texts that go into one. The
 * last test asks a CSystem about the running Windows and compares its answer with RtlGetVersion.
 */
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "support/text.h"
#include "zorp/COSVersionInfo.h"
#include "zorp/win32/CSystem.h"
#include "zorp/win32/findFunction.h"
#include "zorp/win32/osDisplayName.h"

namespace zorp::win32 {
namespace {

// The defaults describe an NT workstation without suite or service pack, so {10, 0, 22621} is a
// complete case. The cases fill the fields by position, so their order must not change.
struct Record {
  DWORD major, minor, build;
  BYTE productType = VER_NT_WORKSTATION;
  WORD suite = 0;
  const wchar_t* servicePack = L"";
  DWORD platform = VER_PLATFORM_WIN32_NT;
};

OSVERSIONINFOEXW versionRecord(const Record& r) {
  OSVERSIONINFOEXW v{};
  v.dwOSVersionInfoSize = sizeof(v);
  v.dwMajorVersion = r.major;
  v.dwMinorVersion = r.minor;
  v.dwBuildNumber = r.build;
  v.dwPlatformId = r.platform;
  v.wProductType = r.productType;
  v.wSuiteMask = r.suite;
  // Copies at most one character less than the array holds. The structure was zeroed above, so the
  // last character stays null even when the text is cut.
  wcsncpy(v.szCSDVersion, r.servicePack, std::size(v.szCSDVersion) - 1);
  return v;
}

constexpr WORD kAmd64 = PROCESSOR_ARCHITECTURE_AMD64;
constexpr WORD kX86 = PROCESSOR_ARCHITECTURE_INTEL;
constexpr WORD kIa64 = PROCESSOR_ARCHITECTURE_IA64;
constexpr WORD kArm64 = 12;
constexpr BYTE kServer = VER_NT_SERVER;

TEST(OSDisplayName, NamesFamilyEditionServicePackBuildBitnessAndRelease) {
  // The facts are the architecture, a flag that adds R2 to Server 2003, and the edition number
  // used from major 6 on. Versions 10.0.19045 and 10.0.22621 differ only in their build, which
  // alone decides between Windows 10 and 11. With x86 the bitness is 32-bit, with AMD64 64-bit,
  // and with ARM64 it is left out. An unknown version such as 6.9 loses its family but keeps
  // edition and build. For major 5 some suite bits outrank others: 0x4000 | 0x80 gives Compute
  // Cluster, not Datacenter.
  const struct {
    Record record;
    OSNameFacts facts;
    const wchar_t* expected;
  } cases[] = {
      {{6, 1, 7601, VER_NT_WORKSTATION, 0, L"Service Pack 1"},
       {kAmd64, false, 1},
       L"Microsoft Windows 7 Ultimate Edition Service Pack 1 (build 7601), 64-bit"},
      {{10, 0, 22621},
       {kAmd64, false, 48},
       L"Microsoft Windows 11 Professional (build 22621), 64-bit, Sun Valley 2 22H2 - Windows 11 version 22H2"},
      {{10, 0, 19045},
       {kX86, false, 48},
       L"Microsoft Windows 10 Professional (build 19045), 32-bit, Vibranium 22H2 - 2022 Update"},
      // An unknown build has no release, an unknown edition leaves the family's blank before the build's.
      {{10, 0, 19999}, {kAmd64, false, 5}, L"Microsoft Windows 10  (build 19999), 64-bit"},
      {{10, 0, 26100, kServer},
       {kAmd64, false, 8},
       L"Microsoft Windows 11 Server Datacenter Edition (build 26100), 64-bit"},
      {{10, 0, 18362},
       {kArm64, false, 48},
       L"Microsoft Windows 10 Professional (build 18362), 1903 19H1 - May 2019 Update"},
      {{6, 1, 7600, kServer},
       {kAmd64, false, 7},
       L"Microsoft Windows Server 2008 R2 Standard Edition (build 7600), 64-bit"},
      {{6, 0, 6002, VER_NT_WORKSTATION, 0, L"Service Pack 2"},
       {kX86, false, 3},
       L"Microsoft Windows Vista Home Premium Edition Service Pack 2 (build 6002), 32-bit"},
      {{6, 3, 9600}, {kAmd64, false, 71}, L"Microsoft Windows 8.1 Ultimate E Edition (build 9600), 64-bit"},
      {{6, 9, 9999}, {kAmd64, false, 48}, L"Microsoft Professional (build 9999), 64-bit"},
      // Major 5 names its edition from the suite mask and shows no bitness.
      {{5, 1, 2600, VER_NT_WORKSTATION, 0, L"Service Pack 3"},
       {kX86, false, 48},
       L"Microsoft Windows XP Professional Service Pack 3 (build 2600)"},
      {{5, 1, 2600, VER_NT_WORKSTATION, 0x200}, {kX86}, L"Microsoft Windows XP Home Edition (build 2600)"},
      {{5, 2, 3790}, {kAmd64}, L"Microsoft Windows XP Professional x64 Edition (build 3790)"},
      {{5, 2, 3790, kServer, 0x80}, {kX86, true}, L"Microsoft Windows Server 2003 R2, Datacenter Edition (build 3790)"},
      {{5, 2, 3790, kServer, 0x4000 | 0x80},
       {kX86},
       L"Microsoft Windows Server 2003, Compute Cluster Edition (build 3790)"},
      {{5, 2, 3790, kServer, 0x400}, {kX86}, L"Microsoft Windows Server 2003, Web Edition (build 3790)"},
      {{5, 2, 3790, kServer}, {kX86}, L"Microsoft Windows Server 2003, Standard Edition (build 3790)"},
      {{5, 2, 3790, kServer, 0x02}, {kAmd64}, L"Microsoft Windows Server 2003, Enterprise x64 Edition (build 3790)"},
      {{5, 2, 3790, kServer}, {kAmd64}, L"Microsoft Windows Server 2003, Standard x64 Edition (build 3790)"},
      {{5, 2, 3790, kServer}, {kIa64}, L"Microsoft Windows Server 2003,  (build 3790)"},
      {{5, 2, 3790, kServer, 0x2000}, {kX86}, L"Microsoft Windows Storage Server 2003Standard Edition (build 3790)"},
      {{5, 0, 2195, kServer, 0x02}, {kX86}, L"Microsoft Windows 2000 Advanced Server (build 2195)"},
      {{5, 0, 2195}, {kX86}, L"Microsoft Windows 2000 Professional (build 2195)"},
      // The other platform shares major version 4 with NT 4.0.
      {{4, 10, 2222, 0, 0, L"", VER_PLATFORM_WIN32_WINDOWS}, {kX86}, L"Microsoft Windows 98 (build 2222)"},
      {{4, 90, 3000, 0, 0, L"", VER_PLATFORM_WIN32_WINDOWS}, {kX86}, L"Microsoft Windows ME (build 3000)"},
  };
  for (const auto& c : cases) {
    const auto name = composeOSDisplayName(versionRecord(c.record), c.facts);
    // Must stop the test here, because the next line dereferences the optional, which is undefined
    // when it is empty.
    ASSERT_TRUE(name.has_value()) << c.expected;
    EXPECT_EQ(*name, c.expected);
  }
}

TEST(OSDisplayName, RefusesNT4AndOlder) {
  // Refusal is an empty optional, not an empty text. Record's default platform matters here: 4.0
  // on NT is refused, while 4.10 on the other platform is named Windows 98 above.
  EXPECT_FALSE(composeOSDisplayName(versionRecord({4, 0, 1381}), {kX86}).has_value());
  EXPECT_FALSE(composeOSDisplayName(versionRecord({3, 51, 1057}), {kX86}).has_value());
}

TEST(OSDisplayName, LeavesOutEditionsAndReleasesThatItDoesNotKnow) {
  // Unknown types give an empty text and not null, so the result can be appended without a check.
  for (const DWORD type : {0, 5, 16, 19, 46, 50, 65, 72}) EXPECT_STREQ(productEditionText(type), L"") << type;
  EXPECT_STREQ(productEditionText(14), L"Enterprise Edition (core installation)");
  // The release text brings its own leading comma and blank, so a build without a release leaves
  // nothing behind in the name.
  EXPECT_STREQ(windows10ReleaseText(10240), L", 1507 Threshold 1 (07/2015)");
  EXPECT_STREQ(windows10ReleaseText(22000), L", Sun Valley 21H2 - Windows 11 version 21H2");
  // Build 22621 has a release text and 22631 has none, so a build must match exactly and does not
  // fall back to the nearest older one.
  EXPECT_STREQ(windows10ReleaseText(22631), L"");
}

}  // namespace
}  // namespace zorp::win32

namespace zorp::win32 {
namespace {

TEST(OSVersion, NamesTheRunningSystemWithTheNumbersThatItReports) {
  const P<CSystem> system = makeObject<CSystem>();
  const COSVersionInfo version = system->getOSVersion();
  OSVERSIONINFOEXW reported{};
  reported.dwOSVersionInfoSize = sizeof reported;
  // RtlGetVersion reports the true version, whereas the documented GetVersionEx may answer with an
  // older one, depending on the program's manifest. It is looked up at run time in ntdll, which is
  // loaded in every Windows process.
  const auto rtlGetVersion =
      findFunction<LONG(WINAPI*)(OSVERSIONINFOEXW*)>(::GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion");
  // The lookup can give null, so the pointer is tested before the call. A status of 0 means
  // success.
  ASSERT_TRUE(rtlGetVersion && rtlGetVersion(&reported) == 0);
  EXPECT_EQ(version.getMajor(), static_cast<int32_t>(reported.dwMajorVersion));
  EXPECT_EQ(version.getMinor(), static_cast<int32_t>(reported.dwMinorVersion));
  // The Windows build number is kept in the revision, and the build part stays 0: Windows
  // 10.0.19045 becomes 10.0.0.19045.
  EXPECT_EQ(version.getBuild(), 0);
  EXPECT_EQ(version.getRevision(), static_cast<int32_t>(reported.dwBuildNumber));
  const std::string name = test::text(version.getName());
  // Searching backwards from position 0 can match only at the very start, so this is a test for a
  // prefix.
  EXPECT_EQ(name.rfind("Microsoft Windows", 0), 0u) << name;
  EXPECT_NE(name.find(" (build " + std::to_string(reported.dwBuildNumber) + ")"), std::string::npos) << name;
  EXPECT_EQ(test::text(CSystem::buildOSDisplayName(reported)), name);
}

}  // namespace
}  // namespace zorp::win32
