// The accessors of the system object and of the file-system manager, and the creators that make their Windows forms.

#include "zorp/CFileSystemManager.h"
#include "zorp/CGlobalObjFactory.h"
#include "zorp/ISystem.h"
#include "zorp/win32/CFileSystem.h"
#include "zorp/win32/CSystem.h"

namespace zorp {
namespace {

void createFileSystemManager(P<IFileSystemManager>& out) {
  const P<IFileSystemManager> manager = makeObject<CFileSystemManager>();
  manager->registerFileSystem(makeObject<win32::CFileSystem>());
  out = manager;
}

}  // namespace

const P<ISystem>& getSystem() { return getService<ISystem, createDefault<ISystem, win32::CSystem>>(); }

const P<IFileSystemManager>& getFileSystemManager() {
  return getService<IFileSystemManager, createFileSystemManager>();
}

}  // namespace zorp
