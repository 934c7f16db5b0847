// The system object's life, its routing of file operations, and the operations that only pass a call on. The rest
// is in one file per topic: CSystemFiles, CSystemCopyTargets, CSystemMoves, CSystemFolders, CSystemItemIDLists,
// CSystemMachine, CSystemOSVersion, CSystemPlatform, CSystemFolderAccess, CSystemSubSystems and CSystemWorkLoop.

#include "zorp/win32/CSystem.h"

#include <windows.h>
#include <mmsystem.h>

#include <cstdlib>
#include <vector>

#include "zorp/CMutexLock.h"
#include "zorp/IAction.h"
#include "zorp/IFileSystemManager.h"
#include "zorp/IURI.h"
#include "zorp/IWorkLoopListener.h"
#include "zorp/IdleCallback.h"
#include "zorp/stringConv.h"
#include "zorp/win32/CFileSystem.h"
#include "zorp/win32/fileNameRules.h"
#include "zorp/win32/findFunction.h"
#include "zorp/win32/localPaths.h"
#include "zorp/win32/subSystems.h"
#include "zorp/win32/windowsVersion.h"

namespace zorp::win32 {

CSystem::CSystem() : pathes_(getPathes()), subSystems_(std::make_unique<SubSystems>()) {
  // No dialog for a drive without a disk or a file that cannot be opened: the caller gets the error instead.
  ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  fileSystem_ = makeObject<CFileSystem>();
  mutex_ = createMutex();
  randomMutex_ = createMutex();
  lineSeparator_ = String::borrow(L"\r\n");
  if (isWindowsVersionAtLeast(5, 0, kNever, kNever)) {
    // Kept loaded for the life of the process, as the function is. Without the library there is no function: a
    // null module would have the program itself searched.
    getUserNameEx_ = findFunction<FARPROC>(loadSystemLibrary(L"secur32.dll").detach(), "GetUserNameExW");
  }
  setUpMessageWindow();
  std::srand(::timeGetTime());
  initExecutableURI();
}

CSystem::~CSystem() {
  {
    const CMutexLock lock(mutex_);
    if (timer_) {
      timer_->stop();
      timer_->removeTimerListener(this);
      timer_ = nullptr;
    }
    // The workers go first to last; each is told that this manager lets go of it.
    std::vector<P<IWorker>> workers;
    forEachWorker([&workers](IWorker* worker) { workers.emplace(workers.begin(), worker); });
    for (const P<IWorker>& worker : workers) CWorkerManager::removeWorker(worker);
    workLoopListeners_.clear();
  }
  fileSystem_ = nullptr;
  IdleCallback::freeList(std::exchange(idleCallbacks_, nullptr));
}

IFileSystem* CSystem::fileSystemFor(const IURI* uri, const IURI* other) {
  const String file = String::borrow(kFileScheme);
  if (uri->isScheme(file) && (!other || other->isScheme(file))) return fileSystem_;
  return getFileSystemManager();
}

String CSystem::getLineSeparator() { return lineSeparator_; }

String CSystem::uriToLocalPath(const IURI* uri, bool keepOtherSchemes) {
  return pathes_->uriToLocalPath(uri, keepOtherSchemes);
}

P<IURI> CSystem::localPathToURI(const String& path) { return pathes_->localPathToURI(path); }

bool CSystem::isRelativePath(const String& path) { return pathes_->isRelative(path); }

String CSystem::makeValidFileName(const String& name, const String& replacement) {
  return win32::makeValidFileName(name, replacement);
}

String CSystem::makeValidPath(const String& path, const String& replacement, bool keepDriveColon) {
  return win32::makeValidPath(path, replacement, keepDriveColon);
}

void CSystem::initExecutableURI() {
  std::vector<wchar_t> buffer(1000);
  DWORD length;
  while ((length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()))) >= buffer.size()) {
    buffer.resize(buffer.size() * 2);
  }
  executableURI_ = pathes_->localPathToURI(toWCharString(buffer.data(), static_cast<int32_t>(length)));
}

P<IURI> CSystem::getExecutableURI() { return executableURI_; }

}  // namespace zorp::win32
