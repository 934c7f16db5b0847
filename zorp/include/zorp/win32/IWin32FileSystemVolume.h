#pragma once

#include <cstdint>

#include "zorp/IFileSystemVolume.h"

namespace zorp::win32 {

/// What only a Windows volume tells. The URI operations look at the drive of the URI given, not at the volume's own
/// root.
class IWin32FileSystemVolume : public virtual IFileSystemVolume {
 public:
  /// Free bytes available to the calling user, quotas applied.
  virtual int64_t getFreeSpaceForCaller() = 0;
  virtual bool isRemovable(const IURI* uri) = 0;
  virtual bool isRemote(const IURI* uri) = 0;
  virtual bool isCDROM(const IURI* uri) = 0;
  /// A Windows drive type, 0 when the URI has no drive letter.
  virtual int32_t getDriveType(const IURI* uri) = 0;
};

}  // namespace zorp::win32
