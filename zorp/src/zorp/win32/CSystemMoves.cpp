// Moving files and folders, waiting for exclusive access to a file, and whether a URI lies on a removable drive.
// Local moves use Windows directly; any other pair of URIs goes to the file-system manager.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "zorp/CObjectError.h"
#include "zorp/CURIError.h"
#include "zorp/ICopyProgressListener.h"
#include "zorp/IFileSystemManager.h"
#include "zorp/IFileSystemVolume.h"
#include "zorp/IURI.h"
#include "zorp/castTo.h"
#include "zorp/localize.h"
#include "zorp/stringConv.h"
#include "zorp/win32/CSystem.h"
#include "zorp/win32/IWin32FileSystemVolume.h"
#include "zorp/win32/WideText.h"
#include "zorp/win32/localPaths.h"
#include "zorp/win32/resources.h"
#include "zorp/win32/systemError.h"
#include "zorp/win32/systemRules.h"

namespace zorp::win32 {
namespace {

bool bothLocal(const IURI* source, const IURI* target) {
  return source->isScheme(kFileScheme) && target->isScheme(kFileScheme);
}

String moveFileText(const String& source, const String& target) {
  return localize("zorp.CSystem.MoveFileFailed", "Error moving file '%SRC%' to '%DEST%'.")
      .replace("%SRC%", source)
      .replace("%DEST%", target);
}

[[noreturn]] void raiseMoveFolderFailed(const IURI* source, const IURI* target) {
  throw CFileError(localize("zorp.CSystem.MoveFolderFailed", "Error moving folder '%SRC%' to '%DEST%'.")
                       .replace("%SRC%", source->toString())
                       .replace("%DEST%", target->toString()));
}

[[noreturn]] void raiseMoveFileFailed(const String& source, const String& target, DWORD code) {
  const std::string codeText = " (Code: " + std::to_string(code) + ", ";
  throw CFileError(moveFileText(source, target) + codeText.c_str() + getErrorText(code) + ")");
}

// Whether the target is the source's own name in other letter case: a rename, which Windows makes in place.
bool isRespelling(const String& source, const String& target) {
  return fullLocalPath(source) != fullLocalPath(target) && comparableLocalPath(source) == comparableLocalPath(target);
}

// Whether both paths name one file, however they are spelt.
bool isSameFile(const String& a, const String& b) { return isLocalPlaceWithin(a, b) && isLocalPlaceWithin(b, a); }

// The path under which Windows moves exactly the item named: where it would trim a name, the long-path form, which
// Windows passes on as it stands, so that a folder's closing separator goes.
String movablePath(const String& path) {
  if (!hasTrimmedName(path) || path->startsWith("\\\\?\\")) return path;
  return withoutClosingSeparators(exactLocalPath(path));
}

// A name beside `path` that nothing has yet, for setting a folder aside.
String asideName(const String& path) {
  for (uint32_t n = ::GetTickCount();; ++n) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".moving-%08X", static_cast<unsigned>(n));
    String candidate = path + suffix;
    if (::GetFileAttributesW(WideText(candidate)) == INVALID_FILE_ATTRIBUTES) return candidate;
  }
}

}  // namespace

void CSystem::moveFile(const IURI* source, const IURI* target, bool overwrite, ICopyProgressListener* listener) {
  if (!bothLocal(source, target)) {
    if (!getFileSystemManager()->moveFile(source, target, overwrite, listener)) {
      throw CFileError(moveFileText(source->toString(), target->toString()));
    }
    return;
  }
  const P<ICopyProgressListener> keep = listener;
  const int64_t size = getFileSize(source);
  const String sourcePath = uriToLocalPath(source, false);
  const String targetPath = uriToLocalPath(target, false);
  if (sourcePath->isNull() || targetPath->isNull()) throw CInvalidArgError("", "");
  // Replacing a file with itself would delete it; giving its name other letter case replaces nothing.
  const bool respelling = isRespelling(sourcePath, targetPath);
  if (!respelling && isSameFile(sourcePath, targetPath)) {
    raiseMoveFileFailed(sourcePath, targetPath, ERROR_ALREADY_EXISTS);
  }
  if (listener) listener->onProgress(0, size);

  // Windows replaces the target in the same step, or leaves it; only a read-only target must be made writable first.
  const WideText wideTarget(movablePath(targetPath));
  const DWORD targetAttributes = overwrite && !respelling ? ::GetFileAttributesW(wideTarget) : INVALID_FILE_ATTRIBUTES;
  const bool madeWritable = targetAttributes != INVALID_FILE_ATTRIBUTES &&
                            (targetAttributes & FILE_ATTRIBUTE_READONLY) &&
                            !(targetAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                            ::SetFileAttributesW(wideTarget, targetAttributes & ~FILE_ATTRIBUTE_READONLY);
  const DWORD flags = MOVEFILE_COPY_ALLOWED | (overwrite ? MOVEFILE_REPLACE_EXISTING : 0);
  if (!::MoveFileExW(WideText(movablePath(sourcePath)), wideTarget, flags)) {
    const DWORD code = ::GetLastError();
    if (madeWritable) ::SetFileAttributesW(wideTarget, targetAttributes);
    raiseMoveFileFailed(sourcePath, targetPath, code);
  }
  if (listener) listener->onProgress(size, size);
}

void CSystem::moveFile(const IURI* source, const IURI* target, bool overwrite) {
  moveFile(source, target, overwrite, nullptr);
}

void CSystem::moveFolder(const IURI* source, const IURI* target, bool overwrite) {
  if (!bothLocal(source, target)) {
    if (!getFileSystemManager()->moveFolder(source, target, overwrite)) raiseMoveFolderFailed(source, target);
    return;
  }
  const String sourcePath = uriToLocalPath(source, false);
  const String targetPath = uriToLocalPath(target, false);
  if (sourcePath->isNull() || targetPath->isNull()) throw CInvalidArgError("", "");
  // A folder cannot take the place of itself, of a folder inside it or of one that holds it. Its own name in other
  // letter case is a rename.
  if ((isLocalPlaceWithin(sourcePath, targetPath) || isLocalPlaceWithin(targetPath, sourcePath)) &&
      !isRespelling(sourcePath, targetPath)) {
    raiseMoveFolderFailed(source, target);
  }

  const WideText wideSource(movablePath(sourcePath));
  const String movableTarget = movablePath(targetPath);
  const WideText wideTarget(movableTarget);
  if (::MoveFileExW(wideSource, wideTarget, 0)) return;
  const DWORD code = ::GetLastError();
  if (!overwrite || (code != ERROR_FILE_EXISTS && code != ERROR_ALREADY_EXISTS)) raiseMoveFolderFailed(source, target);

  // The old target goes aside until the source is in its place, and comes back when the move fails.
  const String aside =
      asideName(movableTarget->endsWith("\\") ? movableTarget.slice(0, movableTarget->getLength() - 1) : movableTarget);
  if (!::MoveFileExW(wideTarget, WideText(aside), 0)) raiseMoveFolderFailed(source, target);
  if (!::MoveFileExW(wideSource, wideTarget, 0)) {
    ::MoveFileExW(WideText(aside), wideTarget, 0);
    raiseMoveFolderFailed(source, target);
  }
  deleteFolderRecursive(pathes_->localPathToURI(aside + "\\"));
}

bool CSystem::waitForExclusiveAccess(const IURI* uri, int32_t timeoutMillis, int32_t pollMillis, bool mustExist) {
  if (!uri->isScheme(kFileScheme)) return false;
  const String path = uriToLocalPath(uri, false);
  const P<IURI> parent = uri->getParentURI();
  if (path->isNull() || !parent || uriToLocalPath(parent, false)->isNull()) throw CInvalidArgError("", "");
  // Exactly the file named, also where a name ends in a dot or a blank.
  const WideText exactPath(exactLocalPath(path));
  const auto attempt = [&] {
    UniqueHandle file(::CreateFileW(exactPath, GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    mustExist ? OPEN_EXISTING : OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    const bool existed = ::GetLastError() == ERROR_ALREADY_EXISTS;
    file.reset();
    if (!mustExist && !existed) deleteFile(uri);  // this attempt made it
    return true;
  };
  return pollUntil(timeoutMillis, pollMillis, attempt, [](int millis) { ::Sleep(static_cast<DWORD>(millis)); });
}

bool CSystem::isRemovableDrive(const IURI* uri) {
  try {
    const P<IFileSystemVolume> volume = getFileSystemManager()->getVolumeForURI(uri);
    auto* const windowsVolume = castTo<IWin32FileSystemVolume>(volume.get());
    return windowsVolume && windowsVolume->isRemovable(uri);
  } catch (const CException&) {
    return false;
  }
}

}  // namespace zorp::win32
