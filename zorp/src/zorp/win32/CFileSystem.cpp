#include "zorp/win32/CFileSystem.h"

#include <windows.h>
#include <shlobj.h>

#include <atomic>
#include <vector>

#include "zorp/CConstArray.h"
#include "zorp/CError.h"
#include "zorp/CObjectError.h"
#include "zorp/CURIError.h"
#include "zorp/IFileInformation.h"
#include "zorp/IFileObject.h"
#include "zorp/IFileSystemVolume.h"
#include "zorp/IIconFactory.h"
#include "zorp/IMutexFactory.h"
#include "zorp/stringConv.h"
#include "zorp/win32/CFileInformation.h"
#include "zorp/win32/CFileSystemFolderCursor.h"
#include "zorp/win32/CFileSystemVolume.h"
#include "zorp/win32/CItemIDList.h"
#include "zorp/win32/CPathes.h"
#include "zorp/win32/CShellFileObject.h"
#include "zorp/win32/localPaths.h"
#include "zorp/win32/shellURI.h"

// The Windows file system's places: volumes, roots and ancestors, cursors, file objects, its icon and file
// information. Volume events are in CFileSystemListeners.cpp, copies, deletions and folder creation in
// CFileSystemChanges.cpp.
namespace zorp::win32 {
namespace {

constexpr char kShellScheme[] = "shellid";

// The file system's own icon, a small grey drive with a green light and clear corners: one character per pixel.
constexpr int32_t kIconSide = 16;
constexpr const char* kIconPicture[kIconSide] = {
    "................", "................", "................", "................",
    ".eeeeeeeeeeeeee.", "ebbbbbbbbbbbbbbe", "ebbbbbbbbbbbbbbe", "ebbbbbbbbbbbggbe",
    "ebbbbbbbbbbbggbe", "ebbbbbbbbbbbbbbe", "ebbbbbbbbbbbbbbe", ".eeeeeeeeeeeeee.",
    "................", "................", "................", "................",
};

// Red, green, blue and alpha, in that order in memory.
uint32_t pixelOf(char c) {
  switch (c) {
    case 'e':
      return 0xFF505050;
    case 'b':
      return 0xFFA0A0A0;
    case 'g':
      return 0xFF20C020;
    default:
      return 0x00000000;
  }
}

}  // namespace

P<IURI> CFileSystem::fileURIOfItem(const IURI* uri) {
  if (uri->isScheme(kFileScheme)) return const_cast<IURI*>(uri);
  if (!uri->isScheme(kShellScheme)) return nullptr;
  shellURIToItemIDList(uri);  // a malformed URI raises here, not as an item without a path below
  try {
    return shellURIToFileURI(uri);
  } catch (const CError&) {
    return nullptr;  // a virtual item, such as the computer folder or a phone's storage, has no path
  }
}

CFileSystem::CFileSystem()
    : volumes_(makeObject<CVolumeManager>()),
      mutex_(createMutex()),
      listeners_(makeObject<TFrailArray<IFileSystemVolumeListener>>()),
      pathes_(makeObject<CPathes>()) {}

CFileSystem::~CFileSystem() {
  std::atomic_ref(shuttingDown_).store(TRUE);
  if (window_) {
    if (shellRegistration_) ::SHChangeNotifyDeregister(shellRegistration_);
    window_->removeMessageListener(this);
  }
}

bool CFileSystem::supportsURI(const IURI* uri) { return uri->isScheme(kFileScheme) || uri->isScheme(kShellScheme); }

bool CFileSystem::isVolumeID(const String& id) { return id->startsWith(kVolumeIDPrefix); }

bool CFileSystem::isVirtual(const IURI* uri) { return !uri->isScheme(kFileScheme); }

P<IBase> CFileSystem::getOptionalObject(IBase* /*argument*/) { return nullptr; }

P<IConstEnum> CFileSystem::getRootURIs() {
  const P<CConstArray> roots = makeObject<CConstArray>();
  roots->add(specialFolderToShellURI(CSIDL_DESKTOP));
  return roots->getConstEnum();
}

P<IConstEnum> CFileSystem::getVolumeIDs(const String& scheme) {
  const P<CConstArray> ids = makeObject<CConstArray>();
  if (scheme->isNull() || scheme == "file") {
    const P<IConstEnum> names =
        volumes_->hasVolumeNameFunction() ? volumes_->getVolumeNames() : volumes_->getLogicalDrives();
    while (names && names->hasMore()) {
      const PC<IBase> next = names->next();
      if (const auto* const name = dynamic_cast<const IString*>(next.get()))
        ids->add((kVolumeIDPrefix + String(name)).get());
    }
  }
  return ids->getConstEnum();
}

P<IFileSystemVolume> CFileSystem::getVolume(const String& id) {
  if (!isVolumeID(id)) throw CInvalidVolumeIDError(id);
  return makeObject<CFileSystemVolume>(id);
}

String CFileSystem::fallbackVolumeRoot(const String& path) {
  const std::wstring text = toStdWString(path);
  if (text.rfind(L"\\\\", 0) == 0) {
    const size_t first = text.find(L'\\', 2);
    const size_t second = first == std::wstring::npos ? first : text.find(L'\\', first + 1);
    return second == std::wstring::npos ? path : toWCharString(text.c_str(), static_cast<int32_t>(second));
  }
  if (text.size() >= 2 && text[1] == L':') return toWCharString(text.c_str(), 2);
  throw CURITypeNotSupportedError();
}

P<IFileSystemVolume> CFileSystem::getVolumeForURI(const IURI* uri) {
  const String path = pathes_->uriToLocalPath(shellURIToFileURI(uri), false);
  String root = volumes_->getVolumePathName(path);
  if (root->isEmpty()) root = fallbackVolumeRoot(path);
  if (!endsWithSeparator(root)) root += "\\";
  return makeObject<CFileSystemVolume>(root);
}

int64_t CFileSystem::getFreeSpace(const IURI* uri) {
  const P<IFileSystemVolume> volume = getVolumeForURI(uri);
  auto* const windowsVolume = dynamic_cast<IWin32FileSystemVolume*>(volume.get());
  if (!windowsVolume) throw CCastError(volume.get(), typeid(IWin32FileSystemVolume));
  return windowsVolume->getFreeSpaceForCaller();
}

P<IConstEnum> CFileSystem::getAncestorURIs(const IURI* uri) {
  P<CItemIDList> list;
  if (uri->isScheme(kFileScheme)) {
    list = pathToItemIDList(pathes_->uriToLocalPath(uri, false));
  } else if (uri->isScheme(kShellScheme)) {
    list = shellURIToItemIDList(uri);
  } else {
    throw CURITypeNotSupportedError();
  }
  const P<CConstArray> ancestors = makeObject<CConstArray>();
  ancestors->add(specialFolderToShellURI(CSIDL_DESKTOP));
  const P<CItemIDList> prefix = makeObject<CItemIDList>();
  for (const SHITEMID* item = list->getFirstItem(); item; item = CItemIDList::getNextItem(item)) {
    prefix->appendItem(item);
    const P<IURI> shellURI = itemIDListToShellURI(prefix->get(), true);
    P<IURI> element;
    try {
      element = shellURIToFileURI(shellURI);
    } catch (const CException&) {
      element = shellURI;  // a virtual folder has no path
    }
    ancestors->add(element);
  }
  return ancestors->getConstEnum();
}

P<IFileObjectCursor> CFileSystem::openFolderCursor(const IURI* folder, const String& pattern) {
  return makeObject<CFileSystemFolderCursor>(shellURIToFileURI(folder), pattern);
}

P<IFileObjectCursor> CFileSystem::openShellFolderCursor(const IURI* folder) {
  return makeObject<CShellFolderCursor>(folder);
}

P<IFileObject> CFileSystem::getFileObject(const IURI* uri) {
  if (uri->isScheme(kFileScheme)) return makeObject<CFileSystemFileObject>(uri);
  const P<CItemIDList> list = shellURIToItemIDList(uri);
  P<CItemIDList> parent, child;
  list->split(parent, child);
  if (!parent) return makeObject<CDesktopFileObject>();
  return makeObject<CShellFileObject>(makeObject<CShellFolder>(parent), child);
}

P<IURI> CFileSystem::getIconURI() {
  std::vector<uint32_t> pixels;
  for (const char* row : kIconPicture) {
    for (int32_t x = 0; x < kIconSide; ++x) {
      // Red and blue change places: the icon wants blue, green, red, alpha.
      const uint32_t pixel = pixelOf(row[x]);
      pixels.push_back((pixel & 0xFF00FF00) | ((pixel & 0xFF) << 16) | ((pixel >> 16) & 0xFF));
    }
  }
  return getIconFactory()->createEmbeddedIconURI(pixels.data(), kIconSide * 4, kIconSide);
}

P<IFileInformation> CFileSystem::getFileInformation(const IURI* uri) {
  const P<IURI> file = fileURIOfItem(uri);
  return makeObject<CFileInformation>(file ? file.get() : uri);
}

bool CFileSystem::isPlaceWithin(const IURI* inner, const IURI* outer) {
  const String innerPlace = localPlaceOf(inner);
  const String outerPlace = localPlaceOf(outer);
  return !innerPlace->isEmpty() && !outerPlace->isEmpty() && isLocalPlaceWithin(innerPlace, outerPlace);
}

}  // namespace zorp::win32
