#pragma once

#include <windows.h>

#include <cstdint>

#include "zorp/CObject.h"
#include "zorp/IConstEnum.h"
#include "zorp/String.h"

namespace zorp::win32 {

/// The Windows volume, drive and storage functions, with the volume functions that only some systems have looked
/// up once. Paths are Windows paths. Immutable: any thread may call.
class CVolumeManager : public CObject {
 public:
  CVolumeManager();

  /// A final "/" becomes "\"; else a "\" is added unless there is one.
  static String addTrailingBackslash(const String& path);
  /// The drive roots, such as C:\. Throws what the system reports.
  P<IConstEnum> getLogicalDrives();
  /// The \\?\Volume{GUID}\ names of all volumes; null when the system cannot list volumes.
  P<IConstEnum> getVolumeNames();
  /// Where the volume is mounted; null when the system cannot tell. Throws what the system reports.
  P<IConstEnum> getVolumePathNames(const String& volumeName);
  /// Null when there is none.
  String getVolumeNameForMountPoint(const String& path);
  /// The root of the volume that holds the path; null when there is none.
  String getVolumePathName(const String& path);
  /// Either output may be null. Throws what the system reports.
  void getDiskFreeSpace(const String& path, int64_t* availableToCaller, int64_t* totalFree);
  /// Throws what the system reports.
  String getVolumeLabel(const String& root);
  /// A Windows drive type of the path's first character.
  int32_t getDriveType(const String& path);
  bool isCDROM(const String& path);
  bool isRemote(const String& path);
  /// Removable media, or a bus that is unplugged in use (USB, FireWire, SD and the like). Throws CError when the
  /// drive's storage cannot be asked.
  bool isRemovable(const String& path);
  /// The storage device descriptor of the path's drive, into a zeroed buffer. Throws CError.
  void getStorageProperties(const String& drive, uint8_t* buffer, uint32_t length);
  /// The storage serial number of the path's drive, or empty. Throws CError.
  String getSerialNumber(const String& drive);
  /// A serial number that a driver gave as hexadecimal with swapped byte pairs, in plain text; any other text
  /// unchanged, without spaces at its ends.
  static String decodeSerialNumber(const String& text);
  /// The serial-number text of a storage device descriptor, or empty when it has none or its offset leaves the buffer.
  static String serialNumberOfDescriptor(const uint8_t* buffer, uint32_t length);
  bool hasVolumeNameFunction() const { return getVolumeNameForVolumeMountPoint_ != nullptr; }

 private:
  decltype(&::GetDiskFreeSpaceExW) getDiskFreeSpaceEx_ = nullptr;
  decltype(&::GetVolumeNameForVolumeMountPointW) getVolumeNameForVolumeMountPoint_ = nullptr;
  decltype(&::GetVolumePathNameW) getVolumePathName_ = nullptr;
  decltype(&::FindFirstVolumeW) findFirstVolume_ = nullptr;
  decltype(&::FindNextVolumeW) findNextVolume_ = nullptr;
  decltype(&::FindVolumeClose) findVolumeClose_ = nullptr;
  decltype(&::GetVolumePathNamesForVolumeNameW) getVolumePathNamesForVolumeName_ = nullptr;
};

}  // namespace zorp::win32
