#pragma once

#include "zorp/CObject.h"
#include "zorp/win32/CVolumeManager.h"
#include "zorp/win32/IWin32FileSystemVolume.h"

namespace zorp::win32 {

/// What every volume id of the Windows file system starts with, case and all; the volume's name or root follows.
inline constexpr char kVolumeIDPrefix[] = "osfs:";

/// A Windows volume, named by an "osfs:" id or by its root path. Every query asks Windows again. Immutable.
class CFileSystemVolume : public CObject, public virtual IWin32FileSystemVolume {
 public:
  /// Never fails: the operations check.
  explicit CFileSystemVolume(const String& idOrRootPath);

  /// "osfs:" and the volume's name, or its root when it has no name. Throws CFileNotFoundError for a root that is
  /// no folder.
  String getID() override;
  String getLabel() override;
  P<IConstEnum> getMountPointURIs() override;
  int64_t getFreeSpace() override;
  String getLocationInformation() override;
  String getSerialNumber(const IURI* uri) override;
  int64_t getFreeSpaceForCaller() override;
  bool isRemovable(const IURI* uri) override;
  bool isRemote(const IURI* uri) override;
  bool isCDROM(const IURI* uri) override;
  int32_t getDriveType(const IURI* uri) override;

  const String& getRoot() const { return root_; }

 private:
  const String root_;
  const P<CVolumeManager> volumes_;
};

/// The local path of the top folder below the root that holds the URI: C:\ for anything on drive C; null for a
/// URI that has none, or a "shellid" one without a path.
String getTopLevelLocalPath(const IURI* uri);

}  // namespace zorp::win32
