#pragma once

#include "zorp/IBase.h"

namespace zorp {

class IFileSystem;
class IURI;

/// Told of every volume that arrives or goes, with the URI of the volume's root folder.
class IFileSystemVolumeListener : public virtual IBase {
 public:
  virtual void volumeArrived(IFileSystem* fileSystem, const IURI* root) = 0;
  virtual void volumeRemoved(IFileSystem* fileSystem, const IURI* root) = 0;
};

}  // namespace zorp
