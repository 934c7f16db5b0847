#pragma once

#include <cstdint>

#include "zorp/IBase.h"
#include "zorp/P.h"
#include "zorp/String.h"

namespace zorp {

class IConstEnum;
class IURI;

/// A mounted volume of a file system: a drive, a mounted folder or a network share.
class IFileSystemVolume : public virtual IBase {
 public:
  virtual String getID() = 0;
  virtual String getLabel() = 0;
  /// The "file" URIs of the places where the volume is mounted.
  virtual P<IConstEnum> getMountPointURIs() = 0;
  /// Free bytes on the volume, for all users.
  virtual int64_t getFreeSpace() = 0;
  /// The location text of the volume's disk device, or empty.
  virtual String getLocationInformation() = 0;
  /// The storage serial number of the drive that holds the URI.
  virtual String getSerialNumber(const IURI* uri) = 0;
};

}  // namespace zorp
