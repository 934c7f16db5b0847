/*
 * Sends icon URIs through the icon factory and checks what comes out: the pixels, the size, the
 * error, or who owns the handle behind the icon. Small helpers fetch a real handle from
 * shell32.dll, probe whether a handle still exists and read pixels back through GDI. The ownership
 * tests depend on when smart pointers let go, so their inner scopes and resets are part of what is
 * tested.
 */
#include <gtest/gtest.h>
#include <objbase.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/ComApartment.h"
#include "support/TempFolder.h"
#include "support/text.h"
#include "support/uris.h"
#include "zorp/CError.h"
#include "zorp/CURI.h"
#include "zorp/IIconFactory.h"
#include "zorp/castTo.h"
#include "zorp/win32/CFileSystem.h"
#include "zorp/win32/CIcon.h"
#include "zorp/win32/CIconFactory.h"
#include "zorp/win32/resources.h"

namespace zorp::win32 {
namespace {

using test::uriOf;

// Asks for the large icon alone, since the slot for the small one is null. The result stays null
// when nothing was extracted, so callers assert on it first. The handle belongs to the caller
// until something else takes it over.
HICON shellIcon(int index) {
  HICON icon = nullptr;
  ::ExtractIconExW(L"shell32.dll", index, &icon, nullptr, 1);
  return icon;
}

// GetIconInfo fails for a handle that has been destroyed, which is what makes it a probe. When it
// succeeds it creates two bitmaps for the caller, and each probe would leak them if they were not
// deleted here.
bool isIconAlive(HICON icon) {
  ICONINFO info{};
  if (!::GetIconInfo(icon, &info)) return false;
  ::DeleteObject(info.hbmColor);
  ::DeleteObject(info.hbmMask);
  return true;
}

// The pixels of a 32-bit icon, top row first.
std::vector<uint32_t> pixelsOf(HICON icon, int side) {
  ICONINFO info{};
  EXPECT_TRUE(::GetIconInfo(icon, &info));
  // Takes over the two bitmaps that GetIconInfo creates, so they are freed on return.
  const UniqueBitmap colour(info.hbmColor), mask(info.hbmMask);
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  format.bmiHeader.biWidth = side;
  // A negative height asks GDI for rows from the top down. With a positive one the bottom row
  // would come first and comparisons with the source pixels would be upside down.
  format.bmiHeader.biHeight = -side;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  std::vector<uint32_t> pixels(static_cast<size_t>(side * side));
  const HDC screen = ::GetDC(nullptr);
  ::GetDIBits(screen, colour.get(), 0, side, pixels.data(), &format, DIB_RGB_COLORS);
  ::ReleaseDC(nullptr, screen);
  return pixels;
}

class Icons : public testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse, so the apartment is there before the
  // factory and outlives it.
  const test::ComApartment apartment;
  const P<IIconFactory> factory = makeObject<CIconFactory>();
};

TEST_F(Icons, StandardIconsComeFromATableWithADefaultForAnyOtherId) {
  EXPECT_STREQ(CIconFactory::standardIconText(2, false), "winresicon:shell32.dll,-3");
  EXPECT_STREQ(CIconFactory::standardIconText(2, true), "winresicon:imageres.dll,-15");
  EXPECT_STREQ(CIconFactory::standardIconText(12, true), "winresicon:explorer.exe,-101");
  // 13 follows directly on the 12 looked up above and -1 lies below zero; both fall back to the
  // default, whose module name has no extension.
  for (const int id : {13, -1})
    EXPECT_EQ(test::text(factory->getStandardIconURI(id)->toString()), "winresicon:shell32,-1");
}

TEST_F(Icons, AnEmbeddedIconCarriesItsPixelsInTheURI) {
  std::vector<uint32_t> pixels(16 * 16);
  // Gives each pixel its own value, so a swapped row or column shows. The largest product, 255 *
  // 977 = 249135, stays below the top byte, which keeps every pixel opaque.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 977);
  // 64 is the distance in bytes from one row to the next: 16 pixels of 4 bytes.
  const P<IURI> uri = factory->createEmbeddedIconURI(pixels.data(), 64, 16);
  EXPECT_TRUE(uri->isScheme("embeddedresourceicon"));
  const P<IIcon> icon = factory->loadIcon(uri, 32, 32);
  // The icon keeps the size of its data, although 32 by 32 was asked for.
  EXPECT_EQ(icon->getSize(), (Size{16, 16}));
  EXPECT_EQ(pixelsOf(castTo<IWin32Icon>(icon.get())->getHandle(), 16), pixels);

  // Rows given from the last one up come out top down.
  std::vector<uint32_t> rowsReversed;
  for (int row = 15; row >= 0; --row)
    rowsReversed.insert(rowsReversed.end(), pixels.begin() + row * 16, pixels.begin() + row * 16 + 16);
  // Starts at the last row, and the negative distance steps back one row at a time.
  const P<IIcon> upward = factory->loadIcon(factory->createEmbeddedIconURI(pixels.data() + 15 * 16, -64, 16), 16, 16);
  EXPECT_EQ(pixelsOf(castTo<IWin32Icon>(upward.get())->getHandle(), 16), rowsReversed);
}

TEST_F(Icons, AnEmbeddedIconWhoseDataIsShorterThanItsSizeIsNoIcon) {
  // The first case is one byte short of the 1024 that 16 by 16 pixels need. The second has exactly
  // the bytes its size calls for, none, and is refused all the same.
  const struct {
    int32_t width, height;
    size_t pixelBytes;
  } cases[] = {
      {16, 16, 16 * 16 * 4 - 1}, {0, 16, 0}, {-4, 4, 64}, {0x10000, 0x10000, 64},  // the product overflows 32 bits
  };
  for (const auto& c : cases) {
    // The data starts with width and height, four bytes each, and the pixels follow.
    std::vector<uint8_t> bytes(8 + c.pixelBytes, 0x7F);
    std::memcpy(bytes.data(), &c.width, 4);
    std::memcpy(bytes.data() + 4, &c.height, 4);
    EXPECT_EQ(iconOfEmbeddedBytes(bytes.data(), bytes.size()), nullptr) << c.width << " x " << c.height;
  }
}

TEST_F(Icons, AHandleURIHandsItsIconOverAndAnyOtherLeavesItToItsOwner) {
  const HICON handle = shellIcon(3);
  ASSERT_NE(handle, nullptr);
  P<IURI> owner = makeIconHandleURI(handle);
  const P<IIcon> icon = factory->loadIcon(owner, 16, 16);
  // Drops the test's reference to the URI. If the URI still owned the handle after the load, the
  // icon would be destroyed here.
  owner = nullptr;
  EXPECT_TRUE(isIconAlive(handle));  // the icon has it now
  {
    // A URI made from the text names the handle but owns nothing.
    const P<IIcon> borrowed =
        factory->loadIcon(uriOf("winHandle:/" + std::to_string(reinterpret_cast<uintptr_t>(handle))), 16, 16);
    EXPECT_FALSE(castTo<IWin32Icon>(borrowed.get())->ownsHandle());
  }
  EXPECT_TRUE(isIconAlive(handle));
  EXPECT_TRUE(castTo<IWin32Icon>(icon.get())->ownsHandle());
}

TEST_F(Icons, AnIconThatOwnsNoHandleLeavesItAndANullHandleHasNoSize) {
  const HICON handle = shellIcon(4);
  ASSERT_NE(handle, nullptr);
  { const P<CIcon> icon = makeObject<CIcon>(handle, false); }
  EXPECT_TRUE(isIconAlive(handle));
  // This icon does own the handle and is released at the end of the statement, so the handle must
  // not be used afterwards.
  EXPECT_EQ(makeObject<CIcon>(handle, true)->getSize(), (Size{32, 32}));
  EXPECT_EQ(makeObject<CIcon>(nullptr, false)->getSize(), (Size{}));

  // A monochrome icon has a mask alone, its AND half above its XOR half.
  const std::vector<uint8_t> maskBits(4 * 64, 0xF0);
  // 32 pixels at one bit make 4 bytes a row, times 64 rows. The icon is half as high as this mask,
  // so a size taken straight from the bitmap would be 32 by 64.
  const UniqueBitmap mask(::CreateBitmap(32, 64, 1, 1, maskBits.data()));
  ICONINFO monochrome{};
  monochrome.fIcon = TRUE;
  monochrome.hbmMask = mask.get();
  // Windows copies the bitmaps into the new icon, so the mask can be freed on its own.
  const HICON twoTone = ::CreateIconIndirect(&monochrome);
  ASSERT_NE(twoTone, nullptr);
  EXPECT_EQ(CIcon::create(twoTone)->getSize(), (Size{32, 32}));
}

TEST_F(Icons, LoadsModuleIconsInTheSizeAskedForAndAnIconFileWithAnIndex) {
  // One text leaves out the index, one gives an index that is no number, and one has its scheme in
  // capitals; each still finds an icon.
  for (const char* text : {"winresicon:shell32.dll", "winresicon:shell32.dll,x", "WINRESICON:shell32.dll,-3"}) {
    EXPECT_NE(factory->tryLoadIcon(uriOf(text), 32, 32), nullptr) << text;
  }
  // Unequal sides give a square icon, here with the smaller side.
  EXPECT_EQ(factory->loadIcon(uriOf("winresicon:shell32.dll,-3"), 16, 32)->getSize(), (Size{16, 16}));
  EXPECT_EQ(factory->loadIcon(uriOf("winresicon:shell32.dll,-3"), 32, 32)->getSize(), (Size{32, 32}));
  const P<IURI> indexed = makeIconFileURI("C:\\windows\\system32\\shell32.dll", 3);
  EXPECT_EQ(test::text(indexed->toString()), "iconfile:///C:/windows/system32/shell32.dll#3");
  EXPECT_NE(factory->tryLoadIcon(indexed, 32, 32), nullptr);
  EXPECT_EQ(test::text(makeIconFileURI("\\\\server\\share\\a.ico", 0)->toString()), "iconfile://server/share/a.ico#0");
  EXPECT_EQ(factory->tryLoadIcon(uriOf("winresicon:no-such-module.dll,0"), 32, 32), nullptr);
  EXPECT_EQ(test::thrownText<CError>([&] { factory->loadIcon(uriOf("winresicon:no-such-module.dll,0"), 32, 32); }),
            "Error loading icon winresicon:no-such-module.dll,0");
  // A scheme the factory does not know throws even from the trying call, which returns null for a
  // module that is missing.
  EXPECT_THROW(factory->tryLoadIcon(uriOf("winsysicon:x"), 16, 16), CParseError);
}

TEST_F(Icons, LoadsAnIconResourceOfALoadedModuleByItsHandleAndName) {
  const HMODULE shell = ::LoadLibraryW(L"shell32.dll");
  ASSERT_NE(shell, nullptr);
  // The host part is the module handle in decimal. The star stands in for the "#" that Windows
  // puts before a resource number, because "#" would begin a fragment in a URI.
  const P<IURI> uri = uriOf("winModRes://" + std::to_string(reinterpret_cast<uintptr_t>(shell)) + "/*3");
  EXPECT_EQ(getResourceModule(uri), shell);
  EXPECT_EQ(test::text(getResourceName(uri)), "#3");
  EXPECT_NE(factory->tryLoadIcon(uri, 32, 32), nullptr);
  // Without a host the module is the running program itself.
  EXPECT_EQ(getResourceModule(uriOf("winModRes:/name")), ::GetModuleHandleW(nullptr));
  EXPECT_EQ(factory->tryLoadIcon(uriOf("winModRes:/no-such-icon"), 32, 32), nullptr);
  EXPECT_THROW(factory->tryLoadIcon(uriOf("winModRes://shell/*3"), 32, 32), CParseError);
  // The number in the path comes back as the handle, though no icon was made for it.
  EXPECT_EQ(getIconHandleOfURI(uriOf("winHandle:/4660")), reinterpret_cast<HICON>(4660));
  ::FreeLibrary(shell);
}

TEST_F(Icons, TheFileSystemsOwnIconIsASixteenPixelSquare) {
  // The file system object is released at the end of this statement, and the URI has to work
  // without it.
  const P<IURI> uri = makeObject<CFileSystem>()->getIconURI();
  EXPECT_EQ(factory->loadIcon(uri, 16, 16)->getSize(), (Size{16, 16}));
}

}  // namespace
}  // namespace zorp::win32
