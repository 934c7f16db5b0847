// Files and folders by URI: tests and sizes, unique and temporary files and folders, copies, deletions and new
// folders, opening a file with its program, and a few well-known folders. "file" URIs go to the system object's own
// Windows file system or straight to Windows; every other scheme to the file-system manager.

#include <windows.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <cstdio>
#include <vector>

#include "zorp/CError.h"
#include "zorp/CMersenneTwisterRandomNumberGenerator.h"
#include "zorp/CMutexLock.h"
#include "zorp/CURI.h"
#include "zorp/CURIError.h"
#include "zorp/IFileInformation.h"
#include "zorp/IFileSystemManager.h"
#include "zorp/cancelWatch.h"
#include "zorp/stringConv.h"
#include "zorp/win32/CFileSystem.h"
#include "zorp/win32/CFileTimes.h"
#include "zorp/win32/CSystem.h"
#include "zorp/win32/WideText.h"
#include "zorp/win32/localPaths.h"
#include "zorp/win32/resources.h"
#include "zorp/win32/systemError.h"

namespace zorp::win32 {
namespace {

constexpr int kUniqueNameAttempts = 10000;
constexpr DWORD kFolderBufferLength = 520;

// Prefix, eight upper-case hexadecimal digits, suffix; a folder's name ends with "/".
String uniqueName(const String& prefix, uint32_t number, const String& suffix, bool folder) {
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08X", number);
  String name = prefix + digits + suffix;
  if (folder) name += "/";
  return name;
}

}  // namespace

P<IURI> CSystem::inFolder(const String& name, const IURI* folder) {
  const P<CURI> uri = makeObject<CURI>(String(), name, String(), String(), String(), String(), String());
  uri->resolve(folder);
  return uri;
}

P<IURI> CSystem::asFolderURI(String path) {
  if (!endsWithSeparator(path)) path += "\\";
  return pathes_->localPathToURI(path);
}

uint32_t CSystem::drawRandomNumber() {
  // The generator is shared by the whole process and keeps no lock of its own.
  const CMutexLock lock(randomMutex_);
  return getRandomNumberGenerator()->getNext();
}

P<IFileInformation> CSystem::getFileInformation(const IURI* uri) { return fileSystemFor(uri)->getFileInformation(uri); }

P<IFileTimes> CSystem::getFileTimes(const IURI* uri) {
  if (uri->isScheme(kFileScheme)) return makeObject<win32::CFileTimes>(uri);
  return getFileSystemManager()->getFileTimes(uri);
}

bool CSystem::copyFile(const IURI* source, const IURI* target, bool overwrite, ICopyProgressListener* listener) {
  if (!listener) {
    fileSystemFor(source, target)->copyFile(source, target, overwrite, nullptr);
    return true;
  }
  const P<CCancelWatch> watch = makeObject<CCancelWatch>(listener);
  fileSystemFor(source, target)->copyFile(source, target, overwrite, watch);
  return !watch->cancelled();
}

bool CSystem::copyFile(const IURI* source, const IURI* target, bool overwrite) {
  return copyFile(source, target, overwrite, nullptr);
}

bool CSystem::deleteFile(const IURI* uri) { return !uri->isEmpty() && fileSystemFor(uri)->deleteFile(uri, false); }

bool CSystem::deleteFileUndoable(const IURI* uri) { return fileSystemFor(uri)->deleteFile(uri, true); }

bool CSystem::deleteFolder(const IURI* uri) { return !uri->isEmpty() && fileSystemFor(uri)->deleteFolder(uri, false); }

bool CSystem::deleteFolderRecursive(const IURI* uri) {
  return !uri->isEmpty() && fileSystemFor(uri)->deleteFolderRecursive(uri, false);
}

bool CSystem::deleteFolderUndoable(const IURI* uri) { return fileSystemFor(uri)->deleteFolder(uri, true); }

void CSystem::createFolder(const IURI* uri, bool failIfExists) {
  // A file system that could not make the folder, a drive root that is not there for one, says so only in its answer.
  if (!fileSystemFor(uri)->createFolder(uri, failIfExists)) {
    CFileSystem::raiseCreateFolderError(uri->toString(), ERROR_PATH_NOT_FOUND);
  }
}

bool CSystem::fileExists(const IURI* uri) {
  if (uri->isScheme(kFileScheme)) return localFileExists(pathes_.get(), uri);
  return getFileSystemManager()->isFile(uri);
}

bool CSystem::isFolder(const IURI* uri) {
  if (uri->isScheme(kFileScheme)) return isLocalFolder(exactLocalPathOf(pathes_.get(), uri));
  return getFileSystemManager()->isFolder(uri);
}

int64_t CSystem::getFileSize(const IURI* uri) {
  if (!uri->isScheme(kFileScheme)) return getFileSystemManager()->getFileSize(uri);
  return localFileSize(uri);
}

void CSystem::createFolders(const IURI* uri, bool failIfExists) {
  const P<IURI> parent = uri->getParentURI();
  if (!parent) return;
  if (!isFolder(parent)) {
    // A parent that names the same place again is a root: it has nothing above it to make.
    if (!parent->isEqual(*uri)) createFolders(parent, failIfExists);
    // A root, or a drive, that is not there cannot be made.
    if (!isFolder(parent)) CFileSystem::raiseCreateFolderError(parent->toString(), ERROR_PATH_NOT_FOUND);
  }
  createFolder(uri, failIfExists);
}

P<IURI> CSystem::createUniqueFile(const IURI* folder, const String& prefix, const String& suffix) {
  if (!isFolder(folder)) createFolder(folder, false);
  DWORD code = ERROR_SUCCESS;
  for (int attempt = 0; attempt < kUniqueNameAttempts; ++attempt) {
    const P<IURI> uri = inFolder(uniqueName(prefix, drawRandomNumber(), suffix, false), folder);
    // Exactly the name made, also where the suffix ends in a dot or a blank.
    const String path = exactLocalPathOf(pathes_.get(), uri);
    const UniqueHandle file(::CreateFileW(WideText(path), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) return uri;
    code = ::GetLastError();
  }
  raiseSystemError(code, "Error creating unique file name. %ERRORDESC%");
}

P<IURI> CSystem::createUniqueFolder(const IURI* folder, const String& prefix, const String& suffix) {
  String lastFailure;
  for (int attempt = 0; attempt < kUniqueNameAttempts; ++attempt) {
    const P<IURI> uri = inFolder(uniqueName(prefix, drawRandomNumber(), suffix, true), folder);
    try {
      createFolders(uri, true);
      return uri;
    } catch (const CException& failure) {
      lastFailure = failure.getDescription();
    }
  }
  throw CError("Error creating unique folder name. " + lastFailure);
}

P<IURI> CSystem::createTempFile(const String& prefix, const String& suffix) {
  P<IURI> uri = createUniqueFile(getTempFolder(), prefix, suffix);
  tempFiles_.push_back(uri);
  return uri;
}

P<IURI> CSystem::createTempFolder(const String& prefix, const String& suffix) {
  return createUniqueFolder(getTempFolder(), prefix, suffix);
}

void CSystem::deleteTempFiles() {
  for (const P<IURI>& uri : tempFiles_) {
    if (fileExists(uri)) deleteFile(uri);
  }
  tempFiles_.clear();
}

void CSystem::open(const IURI* uri) {
  ::ShellExecuteW(nullptr, L"open", WideText(pathes_->uriToLocalPath(uri, true)), nullptr, nullptr, SW_SHOWNORMAL);
}

P<IURI> CSystem::getAssociatedExecutable(const IURI* file) {
  wchar_t executable[MAX_PATH] = {};
  DWORD length = MAX_PATH;
  if (FAILED(::AssocQueryStringW(ASSOCF_INIT_DEFAULTTOSTAR, ASSOCSTR_EXECUTABLE,
                                 WideText(pathes_->uriToLocalPath(file, false)), L"open", executable, &length))) {
    return nullptr;
  }
  return pathes_->localPathToURI(String(executable));
}

P<IURI> CSystem::getCurrentFolder() {
  wchar_t current[kFolderBufferLength];
  const DWORD length = ::GetCurrentDirectoryW(kFolderBufferLength, current);
  if (length == 0) raiseSystemError(::GetLastError());
  // A longer path does not fit: the call gave the length it needs and left the buffer as it was.
  if (length >= kFolderBufferLength) raiseSystemError(ERROR_INSUFFICIENT_BUFFER);
  wchar_t full[kFolderBufferLength];
  const DWORD fullLength = ::GetFullPathNameW(current, kFolderBufferLength, full, nullptr);
  if (fullLength == 0) raiseSystemError(::GetLastError());
  if (fullLength >= kFolderBufferLength) raiseSystemError(ERROR_INSUFFICIENT_BUFFER);
  return asFolderURI(toWCharString(full, static_cast<int32_t>(fullLength)));
}

P<IURI> CSystem::getWindowsFolder() {
  wchar_t folder[kFolderBufferLength] = {};
  const UINT length = ::GetWindowsDirectoryW(folder, kFolderBufferLength);
  if (length == 0) raiseSystemError(::GetLastError());
  // A longer path does not fit: the call gave the length it needs and left the buffer as it was.
  if (length >= kFolderBufferLength) raiseSystemError(ERROR_INSUFFICIENT_BUFFER);
  return asFolderURI(toWCharString(folder, static_cast<int32_t>(length)));
}

}  // namespace zorp::win32
