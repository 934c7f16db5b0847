#include "zorp/IFileSystem.h"

#include "zorp/CObjectError.h"

namespace zorp {

void IFileSystem::copyFile(const IURI* /*source*/, const IURI* /*target*/, bool /*overwrite*/,
                           ICopyProgressListener* /*listener*/) {
  throw CMethodNotImplementedError("IFileSystem::copyFile");
}

}  // namespace zorp
