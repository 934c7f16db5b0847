/*
 * Turns the system's device messages into calls of the volume listeners. The first listener added
 * creates the message window; onMessage() then has the message decoded into drive roots and passes
 * each to onVolumeChange(). The mutex guards the listener list and the window, and is released
 * before a listener is called.
 */
#include "zorp/win32/CFileSystem.h"

#include <windows.h>
#include <dbt.h>

#include <vector>

#include "zorp/CMutexLock.h"
#include "zorp/IPathes.h"
#include "zorp/IURI.h"
#include "zorp/stringConv.h"

// The Windows file system's volume listeners and the device messages that tell them of drives.
namespace zorp::win32 {

void CFileSystem::addListener(IFileSystemVolumeListener* listener, bool strong) {
  const CMutexLock lock(mutex_);
  listeners_->add(listener, strong);
  if (!window_) {
    window_ = makeObject<CMessageWindow>(nullptr);
    window_->addMessageListener(this);
  }
}

void CFileSystem::addFrailVolumeListener(IFileSystemVolumeListener* listener) { addListener(listener, false); }
void CFileSystem::addVolumeListener(IFileSystemVolumeListener* listener) { addListener(listener, true); }

void CFileSystem::removeVolumeListener(IFileSystemVolumeListener* listener) {
  const CMutexLock lock(mutex_);
  listeners_->remove(listener);
}

std::vector<String> CFileSystem::drivesOfDeviceChange(WPARAM wParam, LPARAM lParam) {
  std::vector<String> roots;
  if ((wParam != DBT_DEVICEARRIVAL && wParam != DBT_DEVICEREMOVECOMPLETE) || lParam == 0) return roots;
  const auto* const header = reinterpret_cast<const DEV_BROADCAST_HDR*>(lParam);
  // The type and size are checked before the cast, as only a volume broadcast has a unit mask.
  if (header->dbch_devicetype != DBT_DEVTYP_VOLUME || header->dbch_size < sizeof(DEV_BROADCAST_VOLUME)) return roots;
  const DWORD units = reinterpret_cast<const DEV_BROADCAST_VOLUME*>(lParam)->dbcv_unitmask;
  // Bit 0 stands for A, so a mask of 0xC gives "C:\" and "D:\".
  for (int i = 0; i < 26; ++i) {
    if (!(units & (1u << i))) continue;
    const wchar_t root[] = {static_cast<wchar_t>(L'A' + i), L':', L'\\', L'\0'};
    roots.push_back(toWCharString(root, -1));
  }
  return roots;
}

void CFileSystem::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_DEVICECHANGE) return;
  {
    const CMutexLock lock(mutex_);
    // The window outlives the last listener, so its messages can still arrive with nobody to tell.
    if (listeners_->getCount() == 0) return;
  }
  for (const String& root : drivesOfDeviceChange(wParam, lParam)) onVolumeChange(root, wParam == DBT_DEVICEARRIVAL);
}

bool CFileSystem::onVolumeChange(const String& path, bool arrived) {
  if (path->isEmpty()) return false;
  const P<IURI> root = getPathes()->localPathToURI(path);
  if (!root) return false;
  // Holding references in a copy lets a listener add or remove listeners during its call without
  // disturbing this walk.
  std::vector<P<IFileSystemVolumeListener>> listeners;
  {
    const CMutexLock lock(mutex_);
    for (int32_t i = 0; i < listeners_->getCount(); ++i) {
      listeners.emplace_back(dynamic_cast<IFileSystemVolumeListener*>(listeners_->getAt(i)));
    }
  }
  // From the last in the list to the first; an element that is no volume listener was stored as
  // null and is skipped.
  for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
    if (!*it) continue;
    if (arrived) {
      (*it)->volumeArrived(this, root);
    } else {
      (*it)->volumeRemoved(this, root);
    }
  }
  return true;
}

}  // namespace zorp::win32
