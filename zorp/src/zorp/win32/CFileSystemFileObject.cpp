/*
 * Describes a file system item from one WIN32_FIND_DATAW record. CFileSystemFileObject fills the
 * record once in its constructor, and the getters of CFindDataFileObject answer from it without
 * going back to the disk, so later changes made elsewhere do not show. The setters change the item
 * on disk first, through the two free functions, and then bring the record in line. Paths are
 * built by localPathOf(), while getURI() tells the setters which item is meant.
 */
#include "zorp/win32/CFileSystemFileObject.h"

#include <cwchar>
#include <string>

#include "zorp/CError.h"
#include "zorp/CURIError.h"
#include "zorp/IFileTypesManager.h"
#include "zorp/IPathes.h"
#include "zorp/win32/WideText.h"
#include "zorp/win32/fileTime.h"
#include "zorp/win32/findLocalItem.h"
#include "zorp/win32/localPaths.h"
#include "zorp/win32/resources.h"
#include "zorp/win32/shellURI.h"
#include "zorp/win32/systemError.h"

namespace zorp::win32 {
namespace {

constexpr int32_t kHiddenBit = 0x1;
constexpr int32_t kReadOnlyBit = 0x2;

// The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
// High 1 and low 0 give 4294967296.
int64_t combine(DWORD high, DWORD low) { return static_cast<int64_t>((static_cast<uint64_t>(high) << 32) | low); }

// "C:\" has three characters with ":" as the second and is a root; "C:" is too short, and "C:\a"
// too long.
bool isDriveRoot(const String& path) { return path->getLength() == 3 && path.slice(1, 2) == ":"; }

void storeName(WIN32_FIND_DATAW& record, const String& name) {
  const std::wstring text = toStdWString(name);
  // A longer name is cut so that the closing zero still fits; getName() reads up to that zero.
  const size_t count = std::min(text.size(), std::size(record.cFileName) - 1);
  std::wmemcpy(record.cFileName, text.c_str(), count);
  record.cFileName[count] = L'\0';
}

// The item of exactly that name, also where Windows would trim it.
String localPathOf(const IURI* uri) { return exactLocalPathOf(getPathes().get(), uri); }

// The size and times of a drive root are those of its volume device, when it can be opened.
void readVolumeDevice(WIN32_FIND_DATAW& record, const String& driveName) {
  // An access of 0 is enough to ask for size and times without the right to read the volume. A
  // drive name without a closing backslash is needed here: "\\.\C:" is the device, "\\.\C:\" its
  // root folder.
  const UniqueHandle device(::CreateFileW(WideText("\\\\.\\" + driveName), 0, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                          nullptr, OPEN_EXISTING, 0, nullptr));
  // A device that cannot be opened is no error: the record keeps the size and times it had.
  if (!device) return;
  LARGE_INTEGER size{};
  if (::GetFileSizeEx(device.get(), &size)) {
    // Split into the two halves that combine() joins again in getSize().
    record.nFileSizeHigh = static_cast<DWORD>(static_cast<uint64_t>(size.QuadPart) >> 32);
    record.nFileSizeLow = static_cast<DWORD>(size.QuadPart & 0xFFFFFFFF);
  }
  FILETIME creation, access, write;
  if (::GetFileTime(device.get(), &creation, &access, &write)) {
    record.ftCreationTime = creation;
    record.ftLastAccessTime = access;
    record.ftLastWriteTime = write;
  }
}

// The library's attribute word of Windows attributes: the two bits cross.
int32_t attributeWordOf(DWORD windowsAttributes) {
  // Windows has read-only as 0x1 and hidden as 0x2, so a read-only archive file, 0x21, gives the
  // word 0x2.
  return ((windowsAttributes & FILE_ATTRIBUTE_HIDDEN) ? kHiddenBit : 0) |
         ((windowsAttributes & FILE_ATTRIBUTE_READONLY) ? kReadOnlyBit : 0);
}

}  // namespace

// Replaces just the hidden and read-only bits and keeps the other attributes of the item.
// Attributes 0x21 with the word 0x1 become 0x20 and then 0x22. The result is in Windows
// attributes, not in the library's word, because setAttributes() stores it in the record as it is.
int32_t setFileAttributeFlags(const IURI* uri, int32_t word) {
  const WideText path(localPathOf(uri));
  const DWORD current = ::GetFileAttributesW(path);
  if (current == INVALID_FILE_ATTRIBUTES) raiseSystemError(::GetLastError());
  DWORD wanted = current & ~static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
  if (word & kHiddenBit) wanted |= FILE_ATTRIBUTE_HIDDEN;
  if (word & kReadOnlyBit) wanted |= FILE_ATTRIBUTE_READONLY;
  if (!::SetFileAttributesW(path, wanted)) raiseSystemError(::GetLastError());
  return static_cast<int32_t>(wanted);
}

void setFileCreationTime(const IURI* uri, int64_t microseconds) {
  // Backup semantics open folders as well as files.
  const UniqueHandle item(::CreateFileW(WideText(localPathOf(uri)), FILE_WRITE_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!item) raiseSystemError(::GetLastError());
  const FILETIME creation = microsecondsToFileTime(microseconds);
  // The null pointers leave the access and write times as they are.
  if (!::SetFileTime(item.get(), &creation, nullptr, nullptr)) raiseSystemError(::GetLastError());
}

CFindDataFileObject::CFindDataFileObject() : record_{} {}

int32_t CFindDataFileObject::getKind() { return isFolder() ? 1 : 0; }
bool CFindDataFileObject::isFile() { return !isFolder(); }
bool CFindDataFileObject::isFolder() { return (record_.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
bool CFindDataFileObject::isContainer() { return isFolder(); }
bool CFindDataFileObject::isFileSystemAncestor() { return isFolder(); }
String CFindDataFileObject::getName() { return String(record_.cFileName); }
int64_t CFindDataFileObject::getSize() { return combine(record_.nFileSizeHigh, record_.nFileSizeLow); }
int64_t CFindDataFileObject::getLastAccessTime() { return fileTimeToMicroseconds(record_.ftLastAccessTime); }
int64_t CFindDataFileObject::getLastWriteTime() { return fileTimeToMicroseconds(record_.ftLastWriteTime); }
int64_t CFindDataFileObject::getCreationTime() { return fileTimeToMicroseconds(record_.ftCreationTime); }
int32_t CFindDataFileObject::getAttributes() { return attributeWordOf(record_.dwFileAttributes); }

void CFindDataFileObject::setCreationTime(int64_t microseconds) {
  // The disk comes first: when this raises, the record still holds the old time.
  setFileCreationTime(getURI(), microseconds);
  record_.ftCreationTime = microsecondsToFileTime(microseconds);
}

void CFindDataFileObject::setAttributes(int32_t attributes) {
  record_.dwFileAttributes = static_cast<DWORD>(setFileAttributeFlags(getURI(), attributes));
}

P<IURI> CFindDataFileObject::getIconURI(bool open) {
  return icons_.get(open, [this](bool state) { return getFileIconURI(getURI(), state); });
}

CFileSystemFileObject::CFileSystemFileObject(const IURI* uri) : uri_(uri->clone()) {
  String path = localPathOf(uri);
  // A search would describe the first match of a wildcard, which is not the item named.
  if (hasWildcardOrZero(path)) throw CFileNotFoundError(uri);
  // A drive root is an entry of no folder, so a search cannot find it; its record is put together
  // from attributes, label and device.
  if (isDriveRoot(path)) {
    const DWORD attributes = ::GetFileAttributesW(WideText(path));
    if (attributes == INVALID_FILE_ATTRIBUTES) raiseSystemError(::GetLastError(), {}, uri);
    record_.dwFileAttributes = attributes;
    String name = uri->getName();
    wchar_t label[MAX_PATH + 1] = {};
    // A drive "C:" labelled "Data" is shown as "Data (C:)"; without a readable label the plain
    // name stays.
    if (::GetVolumeInformationW(WideText(name + "\\"), label, MAX_PATH, nullptr, nullptr, nullptr, nullptr, 0) &&
        label[0]) {
      name = String(label) + " (" + name + ")";
    }
    storeName(record_, name);
    readVolumeDevice(record_, uri->getName());
    return;
  }
  // A search for a path with a closing separator fails, so the separator goes first.
  if (endsWithSeparator(path)) path = path.slice(0, path->getLength() - 1);
  if (findLocalItem(path, record_)) return;
  // Kept before the next call can replace it, because the failure of the search is what gets
  // reported if the attributes cannot be read either.
  const DWORD code = ::GetLastError();
  // A share root is no entry of any folder, so no search finds it; its attributes tell what it is.
  const DWORD attributes = ::GetFileAttributesW(WideText(path));
  if (attributes == INVALID_FILE_ATTRIBUTES) raiseSystemError(code, {}, uri);
  // Drops whatever the search left behind; size and times stay zero for such an item.
  record_ = WIN32_FIND_DATAW{};
  record_.dwFileAttributes = attributes;
  storeName(record_, uri->getName());
}

P<IURI> CFileSystemFileObject::getURI() { return uri_; }

// The type depends on the extension alone; an extension without a known type gives the null
// string.
String CFileSystemFileObject::getTypeName() {
  const P<IFileType> type = getFileTypesManager()->getFileTypeByExtension(uri_->getExtension());
  return type ? type->getName() : String();
}

}  // namespace zorp::win32
