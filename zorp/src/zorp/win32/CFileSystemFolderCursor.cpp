/*
 * Lists the entries of one folder through a Windows search that holds one entry at a time in
 * record_. The constructor already reads the first entry, so the first next() merely reports it
 * and later calls move on. An empty search_ means there is no current entry, and listingFailed_
 * tells a failed listing from one that simply ended.
 */
#include "zorp/win32/CFileSystemFolderCursor.h"

#include <cwchar>

#include "zorp/CError.h"
#include "zorp/IPathes.h"
#include "zorp/win32/WideText.h"
#include "zorp/win32/localPaths.h"

namespace zorp::win32 {

CFileSystemFolderCursor::CFileSystemFolderCursor(const IURI* folder, const String& pattern) : folder_(*folder) {
  // The folder of exactly that name, also where Windows would trim it.
  const String folderPath = exactLocalPathOf(getPathes().get(), folder);
  String path = folderPath;
  if (!endsWithSeparator(path)) path += "\\";
  path += pattern->isEmpty() ? String("*") : pattern;
  search_.reset(::FindFirstFileW(WideText(path), &record_));
  if (!search_) {
    // Read before isMissingFolder() can change the thread's last error.
    const DWORD code = ::GetLastError();
    listingFailed_ = isListingFailure(code, isMissingFolder(folderPath));
  }
  skipDotEntries();
}

// A missing folder or a pattern without a match is an empty listing; a code such as
// ERROR_ACCESS_DENIED is a failure if the folder exists.
bool CFileSystemFolderCursor::isListingFailure(DWORD code, bool folderMissing) {
  if (code == ERROR_NO_MORE_FILES || folderMissing) return false;
  return code != ERROR_FILE_NOT_FOUND;
}

bool CFileSystemFolderCursor::isLink() { return search_ && (record_.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT); }

void CFileSystemFolderCursor::step() {
  icons_.forget();
  if (::FindNextFileW(search_.get(), &record_)) return;
  // The code must be read before reset() closes the search.
  listingFailed_ = isListingFailure(::GetLastError(), false);
  search_.reset();
}

void CFileSystemFolderCursor::skipDotEntries() {
  while (search_ && isFolder() &&
         (std::wcscmp(record_.cFileName, L".") == 0 || std::wcscmp(record_.cFileName, L"..") == 0)) {
    step();
  }
}

bool CFileSystemFolderCursor::next() {
  if (firstStep_) {
    firstStep_ = false;
    return static_cast<bool>(search_);
  }
  if (!search_) return false;
  step();
  skipDotEntries();
  return static_cast<bool>(search_);
}

P<IURI> CFileSystemFolderCursor::getURI() {
  // The entry's name is one literal segment: "#" and "%" in it are no syntax.
  String name(record_.cFileName);
  if (isFolder()) name += "/";
  const P<IURI> entry = makeObject<CURI>(String(), name, String(), String(), String(), String(), String());
  // Entries lie inside the folder also when its URI lacks the closing "/".
  P<IURI> base = folder_.clone();
  if (!folder_.hasTrailingSlash()) base = makeObject<CURI>(folder_.toString() + "/");
  entry->resolve(base);
  return entry;
}

String CFileSystemFolderCursor::getTypeName() { return String(); }

P<IFileObjectCursor> CFileSystemFolderCursor::openChildCursor() {
  if (!isFolder()) throw CError("The file object is not a folder.");
  // The empty pattern lists everything in the child, whatever pattern this cursor had.
  return makeObject<CFileSystemFolderCursor>(getURI(), String());
}

}  // namespace zorp::win32
