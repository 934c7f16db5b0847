#include <gtest/gtest.h>

#include "support/text.h"
#include "zorp/COSVersionInfo.h"
#include "zorp/CVersion.h"
#include "zorp/win32/CFileVersion.h"
#include "zorp/win32/windowsVersion.h"

namespace zorp::win32 {
namespace {

TEST(Versions, ReadAsFourNumbers) {
  EXPECT_EQ(test::text(CVersion(1, 2, 3, 4).toString()), "1.2.3.4");
  EXPECT_EQ(test::text(CVersion(-1, 0, 0, 7).toString()), "-1.0.0.7");
  const COSVersionInfo windows("Windows 10 Pro", 10, 0, 0, 19045);
  EXPECT_EQ(test::text(windows.toString()), "10.0.0.19045");
  EXPECT_EQ(test::text(windows.getName()), "Windows 10 Pro");

  VS_FIXEDFILEINFO info{};
  info.dwFileVersionMS = MAKELONG(6, 5);
  info.dwFileVersionLS = MAKELONG(8, 7);
  EXPECT_EQ(test::text(CFileVersion(&info).toString()), "5.6.7.8");
  info.dwFileVersionMS = MAKELONG(0, 0xFFFF);
  EXPECT_EQ(CFileVersion(&info).getMajor(), 65535);
}

TEST(Versions, TellWhetherWindowsIsRecentEnough) {
  const WindowsVersion vista{6, 0, VER_PLATFORM_WIN32_NT}, server2003{5, 2, VER_PLATFORM_WIN32_NT},
      ten{10, 0, VER_PLATFORM_WIN32_NT}, xp{5, 1, VER_PLATFORM_WIN32_NT}, me{4, 90, VER_PLATFORM_WIN32_WINDOWS},
      ninetyEight{4, 10, VER_PLATFORM_WIN32_WINDOWS}, ninetyFive{4, 0, VER_PLATFORM_WIN32_WINDOWS};
  EXPECT_TRUE(vista.isAtLeast(6, 0, kNever, kNever));
  EXPECT_FALSE(server2003.isAtLeast(6, 0, kNever, kNever));
  EXPECT_TRUE(ten.isAtLeast(6, 0, kNever, kNever));
  EXPECT_FALSE(me.isAtLeast(6, 0, kNever, kNever));
  EXPECT_TRUE(ninetyEight.isAtLeast(5, 0, 4, 10));
  EXPECT_TRUE(me.isAtLeast(5, 0, 4, 10));
  EXPECT_FALSE(ninetyFive.isAtLeast(5, 0, 4, 10));
  EXPECT_FALSE(ten.isAtLeast(kNever, 0, 4, 10));

  EXPECT_TRUE(xp.isMajor(5, 1));
  EXPECT_TRUE(server2003.isMajor(5, 1));
  EXPECT_FALSE(vista.isMajor(5, 1));
  EXPECT_FALSE((WindowsVersion{5, 1, VER_PLATFORM_WIN32_WINDOWS}.isMajor(5, 1)));
  EXPECT_FALSE(xp.isMajor(5, kNever));

  EXPECT_TRUE(isWindowsNT());
  EXPECT_TRUE(isWindowsVersionAtLeast(6, 0, kNever, kNever));
  EXPECT_FALSE(isWindowsMajorVersion(5, 1));
}

}  // namespace
}  // namespace zorp::win32
