/*
 * Answers questions about volumes, with CVolumeManager doing the system calls. One group of
 * methods works on root_, the root path the object was made for; the other takes a URI and first
 * finds the drive that holds it. Between them stands the volume ID, a prefix plus volume name or
 * root path, which getID() writes and the constructor accepts again.
 */
#include "zorp/win32/CFileSystemVolume.h"

#include <vector>

#include "zorp/CConstArray.h"
#include "zorp/CException.h"
#include "zorp/CMemoryBlock.h"
#include "zorp/IPathes.h"
#include "zorp/IString.h"
#include "zorp/win32/CDeviceManager.h"
#include "zorp/win32/localPaths.h"
#include "zorp/win32/shellURI.h"
#include "zorp/win32/systemError.h"

namespace zorp::win32 {
namespace {

// Less the closing zero, which sizeof counts.
constexpr int32_t kPrefixLength = sizeof kVolumeIDPrefix - 1;

// A null enumeration gives an empty list, and elements that are not strings are left out.
std::vector<String> stringsOf(IConstEnum* elements) {
  std::vector<String> texts;
  while (elements && elements->hasMore()) {
    const PC<IBase> next = elements->next();
    if (const auto* const text = dynamic_cast<const IString*>(next.get())) texts.emplace_back(text);
  }
  return texts;
}

// "C:\data" passes; a network path such as "\\server\share" does not, since its second character
// is a backslash.
bool hasDriveLetter(const String& path) { return !path->isNull() && path->getLength() >= 2 && path.slice(1, 2) == ":"; }

// The top-level path with its guard: one that names a drive, else the null string.
String drivePathOf(const IURI* uri) {
  const String path = getTopLevelLocalPath(uri);
  return hasDriveLetter(path) ? path : String();
}

// The local path of the folder just below the root that holds a "file" URI, found by walking up its parents; null
// for the root itself or for no URI.
String topLevelPathOf(P<IURI> current) {
  while (current && !current->isEmpty() && !current->isPathAbsolute() && !current->isParentPathAbsolute()) {
    current = current->getParentURI();
  }
  // The walk can also end at no URI, an empty one or the root itself, none of which names a folder
  // below the root.
  if (!current || current->isEmpty() || current->isPathAbsolute()) return String();
  return getPathes()->uriToLocalPath(current, false);
}

// Undoes the prefix of getID(); a text without it is taken as a root path unchanged.
String rootOf(const String& idOrRootPath) {
  if (!idOrRootPath->startsWith(kVolumeIDPrefix)) return idOrRootPath;
  return CVolumeManager::addTrailingBackslash(idOrRootPath.slice(kPrefixLength));
}

}  // namespace

// A URI that cannot be turned into a file URI gives the null string instead of an exception, so
// getDriveType() answers 0 and the yes-or-no questions false.
String getTopLevelLocalPath(const IURI* uri) {
  P<IURI> file;
  try {
    file = shellURIToFileURI(uri);
  } catch (const CException&) {
    return String();
  }
  return topLevelPathOf(file);
}

CFileSystemVolume::CFileSystemVolume(const String& idOrRootPath)
    : root_(rootOf(idOrRootPath)), volumes_(makeObject<CVolumeManager>()) {}

String CFileSystemVolume::getID() {
  String name;
  if (volumes_->hasVolumeNameFunction()) {
    name = volumes_->getVolumeNameForMountPoint(root_);
    // Raised only if the root really is not there; after other failures the root path serves as
    // the name below.
    if (name->isNull() && ::GetLastError() == ERROR_PATH_NOT_FOUND && !isLocalFolder(root_)) raiseSystemError(3);
  }
  if (name->isNull()) name = root_;
  return String(kVolumeIDPrefix) + name;
}

String CFileSystemVolume::getLabel() { return volumes_->getVolumeLabel(root_); }

P<IConstEnum> CFileSystemVolume::getMountPointURIs() {
  const P<CConstArray> uris = makeObject<CConstArray>();
  const String volumeName = volumes_->getVolumeNameForMountPoint(root_);
  const P<IConstEnum> paths = volumeName->isNull() ? nullptr : volumes_->getVolumePathNames(volumeName);
  // With the path names at hand the work is done; otherwise each logical drive is compared with
  // this volume.
  if (paths) {
    for (const String& path : stringsOf(paths)) {
      uris->add(getPathes()->localPathToURI(CVolumeManager::addTrailingBackslash(path)));
    }
    return uris->getConstEnum();
  }
  for (const String& root : stringsOf(volumes_->getLogicalDrives())) {
    // The same root text is enough, so the volume's own drive is found even when it has no volume
    // name.
    bool same = root == root_;
    if (!same && !volumeName->isNull()) {
      String rootName;
      try {
        rootName = volumes_->getVolumeNameForMountPoint(root);
      } catch (const CException&) {
        // A drive that cannot be asked counts as a different one, and the search goes on.
        rootName = String();
      }
      same = !rootName->isNull() && rootName == volumeName;
    }
    if (same) uris->add(getPathes()->localPathToURI(CVolumeManager::addTrailingBackslash(root)));
  }
  return uris->getConstEnum();
}

int64_t CFileSystemVolume::getFreeSpace() {
  int64_t free = 0;
  volumes_->getDiskFreeSpace(root_, nullptr, &free);
  return free;
}

int64_t CFileSystemVolume::getFreeSpaceForCaller() {
  int64_t available = 0;
  volumes_->getDiskFreeSpace(root_, &available, nullptr);
  return available;
}

// Climbs the device tree from the disk to its parent and grandparent, whose location text is the
// result. Each step that fails ends in the empty string, not the null string.
String CFileSystemVolume::getLocationInformation() {
  const String volumeName = volumes_->getVolumeNameForMountPoint(root_);
  if (volumeName->isNull()) return String::getEmpty();
  const P<CDeviceManager> devices = makeObject<CDeviceManager>(&kDiskInterfaceClass);
  SP_DEVINFO_DATA disk{}, parent{}, grandParent{};
  if (!devices->findDeviceOfVolume(&disk, volumeName)) return String::getEmpty();
  if (!devices->getParentDeviceInfo(&parent, &disk)) return String::getEmpty();
  const String deviceClass = devices->getDeviceRegistryPropertyString(&parent, SPDRP_CLASS);
  if (deviceClass->isNull() || deviceClass->compareIgnoreCase("DiskDrive") != 0 || deviceClass->getLength() != 9) {
    return String::getEmpty();
  }
  if (!devices->getParentDeviceInfo(&grandParent, &parent)) return String::getEmpty();
  const String location = devices->getDeviceRegistryPropertyString(&grandParent, SPDRP_LOCATION_INFORMATION);
  // A text of up to three characters counts as no location.
  return !location->isNull() && location->getLength() > 3 ? location : String::getEmpty();
}

String CFileSystemVolume::getSerialNumber(const IURI* uri) {
  if (!uri) return String();
  // Unlike the other drive questions, a URI that names no place raises here.
  const String path = topLevelPathOf(shellURIToFileURI(uri));
  return hasDriveLetter(path) ? volumes_->getSerialNumber(path) : String();
}

int32_t CFileSystemVolume::getDriveType(const IURI* uri) {
  const String path = drivePathOf(uri);
  return path->isNull() ? 0 : volumes_->getDriveType(path);
}

bool CFileSystemVolume::isCDROM(const IURI* uri) {
  const String path = drivePathOf(uri);
  return !path->isNull() && volumes_->isCDROM(path);
}

bool CFileSystemVolume::isRemovable(const IURI* uri) {
  const String path = drivePathOf(uri);
  return !path->isNull() && volumes_->isRemovable(path);
}

bool CFileSystemVolume::isRemote(const IURI* uri) {
  if (!uri->getHost()->isEmpty()) return true;
  const String path = drivePathOf(uri);
  return !path->isNull() && volumes_->isRemote(path);
}

}  // namespace zorp::win32
