#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "support/text.h"
#include "support/uris.h"
#include "zorp/CError.h"
#include "zorp/CURI.h"
#include "zorp/IConstEnum.h"
#include "zorp/win32/CDeviceManager.h"
#include "zorp/win32/CFileSystemVolume.h"
#include "zorp/win32/CVolumeManager.h"

namespace zorp::win32 {
namespace {

using test::uriOf;

TEST(VolumeManager, DecodesSerialNumbersWithSwappedHexPairsAndKeepsAnyOtherText) {
  const struct {
    const char *reported, *decoded;
  } cases[] = {
      {"3132", "21"},           {"32314433", "123D"}, {"3132x", "3132x"},  // no multiple of four
      {"31zz", "31zz"},                                                    // no hexadecimal digit
      {"0131", "0131"},                                                    // a byte below 32
      {" WD-1234 ", "WD-1234"},                                            // a plain serial number
  };
  for (const auto& c : cases) {
    EXPECT_EQ(test::text(CVolumeManager::decodeSerialNumber(c.reported)), c.decoded) << c.reported;
  }
}

TEST(VolumeManager, ReadsTheSerialNumberOfADescriptorOnlyInsideTheBuffer) {
  std::vector<uint8_t> descriptor(64, 0);
  const auto setOffset = [&](uint32_t offset) { std::memcpy(descriptor.data() + 24, &offset, 4); };
  std::memcpy(descriptor.data() + 40,
              " \x01"
              "3132  ",
              8);  // spaces and a control character go
  setOffset(40);
  EXPECT_EQ(test::text(CVolumeManager::serialNumberOfDescriptor(descriptor.data(), 64)), "21");
  for (const uint32_t offset : {0u, 64u, 0xFFFFFFF0u}) {
    setOffset(offset);
    EXPECT_EQ(test::text(CVolumeManager::serialNumberOfDescriptor(descriptor.data(), 64)), "") << offset;
  }
  // Text that runs to the end of the buffer without its zero is not read past it.
  std::memset(descriptor.data() + 56, 'A', 8);
  setOffset(56);
  EXPECT_EQ(test::text(CVolumeManager::serialNumberOfDescriptor(descriptor.data(), 64)), "");
}

TEST(VolumeManager, EndsRootsWithOneBackslashAndRefusesDrivesThatAreNoLetters) {
  const struct {
    const char *path, *root;
  } cases[] = {{"C:", "C:\\"}, {"C:\\", "C:\\"}, {"C:/", "C:\\"}, {"\\\\?\\Volume{x}", "\\\\?\\Volume{x}\\"}};
  for (const auto& c : cases) EXPECT_EQ(test::text(CVolumeManager::addTrailingBackslash(c.path)), c.root) << c.path;
  const P<CVolumeManager> volumes = makeObject<CVolumeManager>();
  uint8_t buffer[64];
  EXPECT_EQ(test::thrownText<CError>([&] { volumes->getStorageProperties("1:\\", buffer, sizeof buffer); }),
            "Error while retrieving storage properties for drive '1' (Invalid drive letter).");
  EXPECT_EQ(volumes->getDriveType(" /c:/x"), static_cast<int32_t>(::GetDriveTypeW(L"C:\\")));
}

TEST(Volumes, NameThemselvesAfterTheirVolumeOrTheirRoot) {
  const P<CFileSystemVolume> byRoot = makeObject<CFileSystemVolume>("C:\\");
  const std::string id = test::text(byRoot->getID());
  EXPECT_EQ(id.rfind("osfs:", 0), 0u) << id;
  EXPECT_EQ(test::text(makeObject<CFileSystemVolume>("osfs:C:")->getRoot()), "C:\\");
  EXPECT_EQ(test::text(makeObject<CFileSystemVolume>("osfs:C:/")->getRoot()), "C:\\");
  EXPECT_GT(byRoot->getFreeSpace(), 0);
  EXPECT_GT(byRoot->getFreeSpaceForCaller(), 0);
}

TEST(Volumes, LookAtTheDriveOfTheURIGiven) {
  const P<CFileSystemVolume> volume = makeObject<CFileSystemVolume>("C:\\");
  EXPECT_TRUE(volume->isRemote(uriOf("file://server/share/x")));
  EXPECT_EQ(volume->getDriveType(uriOf("file://server/share/x")), 0);
  EXPECT_FALSE(volume->isCDROM(uriOf("file://server/share/x")));
  EXPECT_FALSE(volume->isRemovable(uriOf("file://server/share/x")));
  EXPECT_EQ(volume->getDriveType(uriOf("file:///C:/windows/")), static_cast<int32_t>(::GetDriveTypeW(L"C:\\")));
  EXPECT_EQ(test::text(getTopLevelLocalPath(uriOf("file:///C:/a/b/c.txt"))), "C:\\");
  EXPECT_EQ(test::text(getTopLevelLocalPath(uriOf("file:///"))), "<null>");
  EXPECT_EQ(test::text(volume->getSerialNumber(nullptr)), "<null>");
}

TEST(Volumes, AreMountedAtLeastAtTheirDrive) {
  const P<IConstEnum> mountPoints = makeObject<CFileSystemVolume>("C:\\")->getMountPointURIs();
  std::vector<std::string> uris;
  while (mountPoints->hasMore())
    uris.push_back(test::text(dynamic_cast<const IURI*>(mountPoints->next().get())->toString()));
  EXPECT_NE(std::find(uris.begin(), uris.end(), "file:///C:/"), uris.end());
}

TEST(DeviceManager, AnswersWithoutFailingWhereTheSystemHasNoDevicesToTell) {
  const P<CDeviceManager> devices = makeObject<CDeviceManager>(&kDiskInterfaceClass);
  SP_DEVINFO_DATA disk{};
  if (!devices->isOpen()) {
    EXPECT_FALSE(devices->findDeviceOfVolume(&disk, "\\\\?\\Volume{x}\\"));
    EXPECT_TRUE(devices->getDeviceRegistryPropertyString(&disk, SPDRP_CLASS)->isNull());
  } else {
    EXPECT_FALSE(devices->findDeviceOfVolume(&disk, "\\\\?\\Volume{no-such-volume}\\"));
  }
  EXPECT_EQ(test::text(makeObject<CFileSystemVolume>("Q:\\")->getLocationInformation()), "");
}

}  // namespace
}  // namespace zorp::win32
