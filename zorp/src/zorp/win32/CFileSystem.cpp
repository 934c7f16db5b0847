#include "zorp/win32/CFileSystem.h"

#include <windows.h>
#include <dbt.h>
#include <shellapi.h>
#include <shlobj.h>

#include <atomic>
#include <exception>
#include <vector>

#include "zorp/CConstArray.h"
#include "zorp/CError.h"
#include "zorp/CMutexLock.h"
#include "zorp/CObjectError.h"
#include "zorp/CURI.h"
#include "zorp/CURIError.h"
#include "zorp/ICopyProgressListener.h"
#include "zorp/IFileInformation.h"
#include "zorp/IFileObject.h"
#include "zorp/IFileSystemVolume.h"
#include "zorp/IIconFactory.h"
#include "zorp/localize.h"
#include "zorp/stringConv.h"
#include "zorp/win32/CFileInformation.h"
#include "zorp/win32/CFileSystemFolderCursor.h"
#include "zorp/win32/CFileSystemVolume.h"
#include "zorp/win32/CItemIDList.h"
#include "zorp/win32/CPathes.h"
#include "zorp/win32/CShellFileObject.h"
#include "zorp/win32/WideText.h"
#include "zorp/win32/localPaths.h"
#include "zorp/win32/resources.h"
#include "zorp/win32/shellURI.h"
#include "zorp/win32/systemError.h"
#include "zorp/win32/windowsVersion.h"

namespace zorp::win32 {
namespace {

constexpr char kShellScheme[] = "shellid";
const char* const kVolumeIDPrefix = "osfs:";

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

// What the progress routine needs; an exception of the listener waits here until the copy has ended.
struct CopyContext {
  ICopyProgressListener* listener;
  std::exception_ptr failure;
};

DWORD CALLBACK reportCopyProgress(LARGE_INTEGER totalSize, LARGE_INTEGER transferred, LARGE_INTEGER /*streamSize*/,
                                  LARGE_INTEGER /*streamTransferred*/, DWORD /*streamNumber*/, DWORD /*reason*/,
                                  HANDLE /*source*/, HANDLE /*target*/, LPVOID data) {
  auto* const context = static_cast<CopyContext*>(data);
  if (!context->listener) return PROGRESS_CONTINUE;
  try {
    const P<ICopyProgressListener> listener = context->listener;
    return listener->onProgress(transferred.QuadPart, totalSize.QuadPart) ? PROGRESS_CONTINUE : PROGRESS_CANCEL;
  } catch (...) {
    // No exception may pass through the system's copy.
    context->failure = std::current_exception();
    return PROGRESS_CANCEL;
  }
}

String withoutClosingSeparators(String path) {
  while (endsWithSeparator(path) && !path->endsWith(":\\") && path->getLength() > 1) {
    path = path.slice(0, path->getLength() - 1);
  }
  return path;
}

bool isSeparator(int32_t c) { return c == '/' || c == '\\'; }

[[noreturn]] void raiseFolderIsFile(const IURI* uri) {
  throw CError(localize("zorp.CFileSystem.CreateFolderFailed.FolderIsFile",
                        "Error creating folder '%DIR%' - the URI specified is not a folder.")
                   .replace("%DIR%", uri->toString()));
}

[[noreturn]] void raiseDeleteFileError(const String& path, DWORD code) {
  throw CError(localize("zorp.CFileSystem.DeleteFileFailed", "Error deleting the file '%FILE%' (%MSG%).")
                   .replace("%FILE%", path)
                   .replace("%MSG%", getErrorText(code)));
}

}  // namespace

void CFileSystem::raiseCreateFolderError(const String& folderText, uint32_t code) {
  throw CError(localize("zorp.CFileSystem.CreateFolderFailed", "Error creating folder '%DIR%' (%MSG%).")
                   .replace("%DIR%", folderText)
                   .replace("%MSG%", getErrorText(code)));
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
  if (!root->endsWith("\\") && !root->endsWith("/")) root += "\\";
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

P<IFileInformation> CFileSystem::getFileInformation(const IURI* uri) { return makeObject<CFileInformation>(uri); }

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
  if (header->dbch_devicetype != DBT_DEVTYP_VOLUME || header->dbch_size < sizeof(DEV_BROADCAST_VOLUME)) return roots;
  const DWORD units = reinterpret_cast<const DEV_BROADCAST_VOLUME*>(lParam)->dbcv_unitmask;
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
    if (listeners_->getCount() == 0) return;
  }
  for (const String& root : drivesOfDeviceChange(wParam, lParam)) onVolumeChange(root, wParam == DBT_DEVICEARRIVAL);
}

bool CFileSystem::onVolumeChange(const String& path, bool arrived) {
  if (path->isEmpty()) return false;
  const P<IURI> root = getPathes()->localPathToURI(path);
  if (!root) return false;
  std::vector<P<IFileSystemVolumeListener>> listeners;
  {
    const CMutexLock lock(mutex_);
    for (int32_t i = 0; i < listeners_->getCount(); ++i) {
      listeners.emplace_back(dynamic_cast<IFileSystemVolumeListener*>(listeners_->getAt(i)));
    }
  }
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

void CFileSystem::copyFile(const IURI* source, const IURI* target, bool overwrite, ICopyProgressListener* listener) {
  if (source->isEmpty() || source->hasTrailingSlash() || target->isEmpty() || target->hasTrailingSlash()) {
    throw CInvalidArgError();
  }
  if (!source->isScheme(kFileScheme) || !target->isScheme(kFileScheme)) {
    throw CMethodNotImplementedError("CFileSystem::copyFile");
  }
  const String sourcePath = pathes_->uriToLocalPath(source, false);
  const String targetPath = pathes_->uriToLocalPath(target, false);
  if (sourcePath->isNull() || targetPath->isNull()) throw CInvalidArgError();

  BOOL copied;
  CopyContext context{listener, nullptr};
  if (listener) {
    const P<ICopyProgressListener> keep = listener;
    const DWORD flags = COPY_FILE_ALLOW_DECRYPTED_DESTINATION | (overwrite ? 0 : COPY_FILE_FAIL_IF_EXISTS);
    copied =
        ::CopyFileExW(WideText(sourcePath), WideText(targetPath), reportCopyProgress, &context, &shuttingDown_, flags);
  } else {
    copied = ::CopyFileW(WideText(sourcePath), WideText(targetPath), !overwrite);
  }
  const DWORD code = copied ? ERROR_SUCCESS : ::GetLastError();
  if (context.failure) std::rethrow_exception(context.failure);
  if (copied || (listener && code == ERROR_REQUEST_ABORTED)) return;
  throw CFileError(localize("zorp.CFileSystem.CopyFileFailed", "Error copying file '%SRC%' to '%DEST%' (%MSG%).")
                       .replace("%SRC%", source->toString())
                       .replace("%DEST%", target->toString())
                       .replace("%MSG%", getErrorText(code)));
}

bool CFileSystem::deleteFile(const IURI* uri, bool undoable) {
  if (uri->isEmpty() || !uri->isScheme(kFileScheme)) return false;
  const String path = pathes_->uriToLocalPath(uri, false);
  if (!undoable) return deleteFileAtPath(path);
  // The shell would take a folder with all it holds, for good where the volume has no recycle bin; deleting a file
  // removes no folder, whether it can be undone or not.
  if (isLocalFolder(path)) raiseDeleteFileError(path, ERROR_ACCESS_DENIED);
  return shellDeleteUndoable(uri);
}

bool CFileSystem::deleteFolder(const IURI* uri, bool undoable) {
  if (uri->isEmpty() || !uri->isScheme(kFileScheme)) return false;
  if (undoable) return shellDeleteUndoable(uri);
  return deleteFolderAtPath(pathes_->uriToLocalPath(uri, false));
}

bool CFileSystem::deleteFolderRecursive(const IURI* uri, bool undoable) {
  if (uri->isEmpty() || !uri->isScheme(kFileScheme)) return false;
  if (undoable) return shellDeleteUndoable(uri);
  // An empty path would walk the current folder.
  const String path = pathes_->uriToLocalPath(uri, false);
  if (path->isEmpty()) return false;
  const String folder = withoutClosingSeparators(path);
  const DWORD attributes = ::GetFileAttributesW(WideText(folder));
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    return deleteFolderAtPath(folder);  // the link alone, not what it points to
  }
  return deleteFolderTree(endsWithSeparator(path) ? path : path + "\\");
}

bool CFileSystem::deleteFileAtPath(const String& path) {
  const WideText widePath(path);
  const DWORD attributes = ::GetFileAttributesW(widePath);
  const bool readAttributes = attributes != INVALID_FILE_ATTRIBUTES;
  if (readAttributes) ::SetFileAttributesW(widePath, attributes & ~FILE_ATTRIBUTE_READONLY);
  if (::DeleteFileW(widePath)) return true;
  const DWORD code = ::GetLastError();
  if (readAttributes) ::SetFileAttributesW(widePath, attributes);
  if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return false;
  raiseDeleteFileError(path, code);
}

bool CFileSystem::deleteFolderAtPath(const String& path) {
  if (::RemoveDirectoryW(WideText(path))) return true;
  const DWORD code = ::GetLastError();
  if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return false;
  throw CError(localize("zorp.CFileSystem.DeleteFolderFailed", "Error deleting folder '%FOLDER%' (%MSG%).")
                   .replace("%FOLDER%", path)
                   .replace("%MSG%", getErrorText(code)));
}

bool CFileSystem::deleteFolderTree(const String& path) {
  WIN32_FIND_DATAW entry{};
  {
    const UniqueFindHandle search(::FindFirstFileW(WideText(path + "*"), &entry));
    if (search) {
      do {
        const String name(entry.cFileName);
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
          if (name == "." || name == "..") continue;
          if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            deleteFolderAtPath(path + name);
          } else {
            deleteFolderTree(path + name + "\\");
          }
        } else {
          deleteFile(pathes_->localPathToURI(path + name), false);
        }
      } while (::FindNextFileW(search.get(), &entry));
    }
  }
  return deleteFolderAtPath(path);
}

bool CFileSystem::shellDeleteUndoable(const IURI* uri) {
  const String path = pathes_->uriToLocalPath(uri, false);
  // The shell would expand a wildcard, and read a zero character as the end of one path and the start of another.
  if (path->isEmpty() || hasWildcardOrZero(path)) throw CInvalidArgError(uri->toString(), "CFileSystem::deleteFile");
  std::vector<wchar_t> full(MAX_PATH);
  DWORD length;
  while ((length = ::GetFullPathNameW(WideText(path), static_cast<DWORD>(full.size()), full.data(), nullptr)) >=
         full.size()) {
    full.resize(length + 1);
  }
  const String named = withoutClosingSeparators(length ? toWCharString(full.data(), length) : path);
  const auto isGone = [&named] { return ::GetFileAttributesW(WideText(named)) == INVALID_FILE_ATTRIBUTES; };

  int result;
  constexpr FILEOP_FLAGS kFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_ALLOWUNDO | FOF_NOERRORUI;
  if (isWindowsNT()) {
    std::wstring list = toStdWString(named);
    list.push_back(L'\0');  // the list ends with an empty entry
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = list.c_str();
    operation.fFlags = kFlags;
    result = ::SHFileOperationW(&operation);
  } else {
    std::string list(static_cast<const char*>(toCPString(named)->getData()));
    list.push_back('\0');
    SHFILEOPSTRUCTA operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = list.c_str();
    operation.fFlags = kFlags;
    result = ::SHFileOperationA(&operation);
  }
  if (isGone()) return result == 0;
  throw CError(localize("zorp.CFileSystem.shellDeleteUndoable", "Error deleting file '%FILE%' (%MSG%).")
                   .replace("%FILE%", pathes_->uriToLocalPath(uri, true))
                   .replace("%MSG%", String(("shell error " + std::to_string(result)).c_str())));
}

bool CFileSystem::createFolder(const IURI* uri, bool failIfExists) {
  if (pathes_->fileExists(uri)) raiseFolderIsFile(uri);
  if (isLocalFolder(pathes_->uriToLocalPath(uri, false))) {
    if (failIfExists) {
      throw CError(
          localize("zorp.CFileSystem.CreateFolderFailed.FolderExists", "Error creating folder '%DIR%' (%MSG%).")
              .replace("%DIR%", uri->toString())
              .replace("%MSG%", getErrorText(ERROR_ALREADY_EXISTS)));
    }
    return true;
  }
  String folderText = uri->toString();
  if (!endsWithSeparator(folderText)) folderText += "/";
  const P<CURI> folder = makeObject<CURI>(folderText);
  String path = pathes_->uriToLocalPath(folder, false);

  const IString::WideCharSet separators{L"/\\"};
  const IString::Position first = path->indexOfAnyChar(separators, 0);
  if (!first.isValid()) raiseCreateFolderError(folderText, ERROR_INVALID_NAME);
  const IString::Position second = path->indexOfAnyChar(separators, path->advancePosition(first, 1));
  if (!second.isValid()) {
    // A root, which cannot be made.
    if (!isLocalFolder(path)) return false;
    if (failIfExists) raiseCreateFolderError(folderText, ERROR_ALREADY_EXISTS);
    return true;
  }
  while (endsWithSeparator(path)) path = path.slice(0, path->getLength() - 1);

  // Every folder on the way, from the top; only the last call tells.
  BOOL created = FALSE;
  IString::Position position = IString::kStartPosition;
  for (int32_t i = 0, length = path->getLength(); i <= length; ++i) {
    const int32_t c = i < length ? path->nextChar(position) : 0;
    if (i == length || isSeparator(c)) created = ::CreateDirectoryW(WideText(path.slice(0, i)), nullptr);
  }
  if (created) return true;
  const DWORD code = ::GetLastError();
  if (code != ERROR_ALREADY_EXISTS) raiseCreateFolderError(folderText, code);
  // What is there may be a file, which is no folder.
  if (!isLocalFolder(path)) raiseFolderIsFile(uri);
  if (failIfExists) raiseCreateFolderError(folderText, code);
  return true;
}

}  // namespace zorp::win32
