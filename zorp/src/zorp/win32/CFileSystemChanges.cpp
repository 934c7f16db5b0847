#include "zorp/win32/CFileSystem.h"

#include <windows.h>
#include <shellapi.h>

#include <exception>
#include <string>
#include <vector>

#include "zorp/CError.h"
#include "zorp/CObjectError.h"
#include "zorp/CURI.h"
#include "zorp/CURIError.h"
#include "zorp/ICopyProgressListener.h"
#include "zorp/localize.h"
#include "zorp/stringConv.h"
#include "zorp/win32/WideText.h"
#include "zorp/win32/localPaths.h"
#include "zorp/win32/resources.h"
#include "zorp/win32/systemError.h"
#include "zorp/win32/windowsVersion.h"

// What the Windows file system changes: copies, deletions and folder creation.
namespace zorp::win32 {
namespace {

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

String CFileSystem::exactPathOf(const IURI* uri) { return exactLocalPathOf(pathes_.get(), uri); }

void CFileSystem::raiseCreateFolderError(const String& folderText, uint32_t code) {
  throw CError(localize("zorp.CFileSystem.CreateFolderFailed", "Error creating folder '%DIR%' (%MSG%).")
                   .replace("%DIR%", folderText)
                   .replace("%MSG%", getErrorText(code)));
}

void CFileSystem::copyFile(const IURI* source, const IURI* target, bool overwrite, ICopyProgressListener* listener) {
  if (source->isEmpty() || source->hasTrailingSlash() || target->isEmpty() || target->hasTrailingSlash()) {
    throw CInvalidArgError();
  }
  const P<IURI> sourceFile = fileURIOfItem(source);
  const P<IURI> targetFile = fileURIOfItem(target);
  // What Windows cannot reach by a path is the streams' to copy.
  if (!sourceFile || !targetFile) throw CMethodNotImplementedError("CFileSystem::copyFile");
  const String sourcePath = exactPathOf(sourceFile);
  const String targetPath = exactPathOf(targetFile);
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
  const String path = exactPathOf(uri);
  if (!undoable) return deleteFileAtPath(path);
  // The shell would take a folder with all it holds, for good where the volume has no recycle bin; deleting a file
  // removes no folder, whether it can be undone or not.
  if (isLocalFolder(path)) raiseDeleteFileError(path, ERROR_ACCESS_DENIED);
  return shellDeleteUndoable(uri);
}

bool CFileSystem::deleteFolder(const IURI* uri, bool undoable) {
  if (uri->isEmpty() || !uri->isScheme(kFileScheme)) return false;
  if (undoable) return shellDeleteUndoable(uri);
  return deleteFolderAtPath(exactPathOf(uri));
}

bool CFileSystem::deleteFolderRecursive(const IURI* uri, bool undoable) {
  if (uri->isEmpty() || !uri->isScheme(kFileScheme)) return false;
  if (undoable) return shellDeleteUndoable(uri);
  // An empty path would walk the current folder.
  const String path = exactPathOf(uri);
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
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && (name == "." || name == "..")) continue;
        // The name as listed, also where Windows would trim it.
        const String entryPath = exactLocalPath(path + name);
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
          if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            deleteFolderAtPath(entryPath);
          } else {
            deleteFolderTree(entryPath + "\\");
          }
        } else {
          deleteFileAtPath(entryPath);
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
  // Nor has the shell a form of a path that keeps the closing dots and blanks of a name: it would take another item.
  if (hasTrimmedName(path)) {
    const String exact = withoutClosingSeparators(exactLocalPath(path));
    if (::GetFileAttributesW(WideText(exact)) == INVALID_FILE_ATTRIBUTES) {
      const DWORD code = ::GetLastError();
      // Not there is nothing to delete; an item that cannot be looked at is refused like one that is there.
      if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return false;
    }
    throw CInvalidArgError(uri->toString(), "CFileSystem::deleteFile");
  }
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

bool CFileSystem::createFolder(const IURI* item, bool failIfExists) {
  const P<IURI> file = fileURIOfItem(item);
  const IURI* const uri = file ? file.get() : item;
  if (localFileExists(pathes_, uri)) raiseFolderIsFile(uri);
  if (isLocalFolder(exactPathOf(uri))) {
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
  String path = exactPathOf(folder);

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
