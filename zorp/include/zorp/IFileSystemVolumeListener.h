#pragma once

#include "zorp/IBase.h"

namespace zorp {

class IFileSystem;
class IURI;

/// Told of every volume that arrives or goes, with the "file" URI of the volume's root folder. The Windows file system
/// calls on the thread that added its first listener, while that thread pumps messages; through the manager, the call
/// holds the manager's lock, so a listener must not wait for another thread that waits for the manager.
class IFileSystemVolumeListener : public virtual IBase {
 public:
  virtual void volumeArrived(IFileSystem* fileSystem, const IURI* root) = 0;
  virtual void volumeRemoved(IFileSystem* fileSystem, const IURI* root) = 0;
};

}  // namespace zorp
