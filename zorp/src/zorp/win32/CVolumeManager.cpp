#include "zorp/win32/CVolumeManager.h"

#include <winioctl.h>

#include <cstring>
#include <memory>
#include <vector>

#include "zorp/CConstArray.h"
#include "zorp/CError.h"
#include "zorp/localize.h"
#include "zorp/stringConv.h"
#include "zorp/win32/WideText.h"
#include "zorp/win32/findFunction.h"
#include "zorp/win32/resources.h"
#include "zorp/win32/systemError.h"

namespace zorp::win32 {
namespace {

constexpr uint32_t kStorageBufferSize = 10000;
constexpr uint32_t kRemovableMediaOffset = 10;
constexpr uint32_t kSerialNumberOffsetOffset = 24;
constexpr uint32_t kBusTypeOffset = 28;
constexpr uint32_t kRemovableBuses[] = {4 /*IEEE 1394*/, 6 /*Fibre Channel*/, 7 /*USB*/, 12 /*SD*/, 13 /*MMC*/};

uint32_t readUInt32(const uint8_t* bytes) {
  uint32_t value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// The path's drive character: spaces at both ends and one leading "/" dropped.
wchar_t driveCharacterOf(const String& path) {
  std::wstring text = toStdWString(path);
  const size_t first = text.find_first_not_of(L' ');
  const size_t last = text.find_last_not_of(L' ');
  text = first == std::wstring::npos ? std::wstring() : text.substr(first, last - first + 1);
  if (!text.empty() && text[0] == L'/') text.erase(0, 1);
  return text.empty() ? L'\0' : text[0];
}

[[noreturn]] void raiseStorageError(wchar_t drive, const String& message) {
  const wchar_t letter[2] = {drive, L'\0'};
  throw CError(localize("zorp.CVolumeManager.GetStoragePropertiesFailed",
                        "Error while retrieving storage properties for drive '%DRIVE%' (%MSG%).")
                   .replace("%DRIVE%", toWCharString(letter, -1))
                   .replace("%MSG%", message));
}

P<IConstEnum> enumOf(const std::vector<String>& texts) {
  const P<CConstArray> array = makeObject<CConstArray>();
  for (const String& text : texts) array->add(text.get());
  return array->getConstEnum();
}

// The strings of a list of zero-terminated strings that ends with an empty one.
std::vector<String> splitZeroList(const wchar_t* list, size_t length) {
  std::vector<String> texts;
  for (size_t i = 0; i < length && list[i];) {
    const size_t size = std::wcslen(list + i);
    texts.push_back(toWCharString(list + i, static_cast<int32_t>(size)));
    i += size + 1;
  }
  return texts;
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
int hexValue(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

std::string trimmedSpaces(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

CVolumeManager::CVolumeManager() {
  const HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
  getDiskFreeSpaceEx_ = findFunction<decltype(&::GetDiskFreeSpaceExW)>(kernel, "GetDiskFreeSpaceExW");
  getVolumeNameForVolumeMountPoint_ =
      findFunction<decltype(&::GetVolumeNameForVolumeMountPointW)>(kernel, "GetVolumeNameForVolumeMountPointW");
  getVolumePathName_ = findFunction<decltype(&::GetVolumePathNameW)>(kernel, "GetVolumePathNameW");
  findFirstVolume_ = findFunction<decltype(&::FindFirstVolumeW)>(kernel, "FindFirstVolumeW");
  findNextVolume_ = findFunction<decltype(&::FindNextVolumeW)>(kernel, "FindNextVolumeW");
  findVolumeClose_ = findFunction<decltype(&::FindVolumeClose)>(kernel, "FindVolumeClose");
  getVolumePathNamesForVolumeName_ =
      findFunction<decltype(&::GetVolumePathNamesForVolumeNameW)>(kernel, "GetVolumePathNamesForVolumeNameW");
}

String CVolumeManager::addTrailingBackslash(const String& path) {
  if (path->endsWith("/")) return path.slice(0, path->getLength() - 1) + "\\";
  if (path->endsWith("\\")) return path;
  return path + "\\";
}

P<IConstEnum> CVolumeManager::getLogicalDrives() {
  std::vector<wchar_t> buffer(2001, L'\0');
  const DWORD length = ::GetLogicalDriveStringsW(2000, buffer.data());
  if (length == 0 || length > 2000) raiseSystemError(::GetLastError());
  return enumOf(splitZeroList(buffer.data(), length));
}

P<IConstEnum> CVolumeManager::getVolumeNames() {
  if (!findFirstVolume_ || !findNextVolume_ || !findVolumeClose_) return nullptr;
  std::vector<String> names;
  wchar_t name[MAX_PATH + 1] = {};
  const HANDLE search = findFirstVolume_(name, MAX_PATH);
  if (search == INVALID_HANDLE_VALUE) return enumOf(names);
  // The close function is looked up, so the search is closed by hand, also when a name cannot be kept.
  const auto close = [this](HANDLE handle) { findVolumeClose_(handle); };
  const std::unique_ptr<void, decltype(close)> closing(search, close);
  do {
    names.push_back(toWCharString(name, -1));
  } while (findNextVolume_(search, name, MAX_PATH));
  return enumOf(names);
}

P<IConstEnum> CVolumeManager::getVolumePathNames(const String& volumeName) {
  if (!getVolumePathNamesForVolumeName_) return nullptr;
  DWORD length = 0;
  if (getVolumePathNamesForVolumeName_(WideText(volumeName), nullptr, 0, &length)) return enumOf({});
  if (::GetLastError() != ERROR_MORE_DATA) raiseSystemError(::GetLastError());
  length += 1000;
  std::vector<wchar_t> buffer(length + 1, L'\0');
  if (!getVolumePathNamesForVolumeName_(WideText(volumeName), buffer.data(), length, &length)) {
    raiseSystemError(::GetLastError());
  }
  return enumOf(splitZeroList(buffer.data(), buffer.size()));
}

String CVolumeManager::getVolumeNameForMountPoint(const String& path) {
  if (!getVolumeNameForVolumeMountPoint_) return String();
  const String mountPoint = addTrailingBackslash(path);
  std::vector<wchar_t> buffer(static_cast<size_t>(mountPoint->getLength()) + 103, L'\0');
  if (!getVolumeNameForVolumeMountPoint_(WideText(mountPoint), buffer.data(),
                                         static_cast<DWORD>(mountPoint->getLength() + 101))) {
    return String();
  }
  return toWCharString(buffer.data(), -1);
}

String CVolumeManager::getVolumePathName(const String& path) {
  if (!getVolumePathName_) return String();
  const size_t size = std::max<size_t>(2 * static_cast<size_t>(path->getLength()), MAX_PATH) + 2;
  std::vector<wchar_t> buffer(size + 1, L'\0');
  if (!getVolumePathName_(WideText(path), buffer.data(), static_cast<DWORD>(size))) return String();
  return toWCharString(buffer.data(), -1);
}

void CVolumeManager::getDiskFreeSpace(const String& path, int64_t* availableToCaller, int64_t* totalFree) {
  const WideText root(addTrailingBackslash(path));
  int64_t available = 0, free = 0;
  if (getDiskFreeSpaceEx_) {
    ULARGE_INTEGER forCaller{}, total{};
    if (!getDiskFreeSpaceEx_(root, &forCaller, nullptr, &total)) raiseSystemError(::GetLastError());
    available = static_cast<int64_t>(forCaller.QuadPart);
    free = static_cast<int64_t>(total.QuadPart);
  } else {
    DWORD sectorsPerCluster, bytesPerSector, freeClusters, totalClusters;
    if (!::GetDiskFreeSpaceW(root, &sectorsPerCluster, &bytesPerSector, &freeClusters, &totalClusters)) {
      raiseSystemError(::GetLastError());
    }
    available = free = static_cast<int64_t>(sectorsPerCluster) * bytesPerSector * freeClusters;
  }
  if (availableToCaller) *availableToCaller = available;
  if (totalFree) *totalFree = free;
}

String CVolumeManager::getVolumeLabel(const String& root) {
  wchar_t label[1001] = {};
  if (!::GetVolumeInformationW(WideText(root), label, 1000, nullptr, nullptr, nullptr, nullptr, 0)) {
    raiseSystemError(::GetLastError());
  }
  return toWCharString(label, -1);
}

int32_t CVolumeManager::getDriveType(const String& path) {
  const wchar_t root[4] = {driveCharacterOf(path), L':', L'\\', L'\0'};
  return static_cast<int32_t>(::GetDriveTypeW(root));
}

bool CVolumeManager::isCDROM(const String& path) { return getDriveType(path) == DRIVE_CDROM; }
bool CVolumeManager::isRemote(const String& path) { return getDriveType(path) == DRIVE_REMOTE; }

void CVolumeManager::getStorageProperties(const String& drive, uint8_t* buffer, uint32_t length) {
  const wchar_t letter = static_cast<wchar_t>(::towupper(driveCharacterOf(drive)));
  if (letter < L'A' || letter > L'Z') raiseStorageError(letter, "Invalid drive letter");
  const wchar_t device[] = {L'\\', L'\\', L'.', L'\\', letter, L':', L'\0'};
  const UniqueHandle handle(
      ::CreateFileW(device, 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!handle) {
    const DWORD code = ::GetLastError();
    raiseStorageError(letter, getErrorText(code));
  }
  std::memset(buffer, 0, length);
  STORAGE_PROPERTY_QUERY query{};
  query.PropertyId = StorageDeviceProperty;
  query.QueryType = PropertyStandardQuery;
  DWORD returned = 0;
  if (!::DeviceIoControl(handle.get(), IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof query, buffer, length, &returned,
                         nullptr)) {
    const DWORD code = ::GetLastError();
    raiseStorageError(letter, getErrorText(code));
  }
}

String CVolumeManager::serialNumberOfDescriptor(const uint8_t* buffer, uint32_t length) {
  if (length < kSerialNumberOffsetOffset + 4) return String::getEmpty();
  const uint32_t offset = readUInt32(buffer + kSerialNumberOffsetOffset);
  // A driver's offset is not trusted: the text must lie wholly inside the buffer.
  if (offset == 0 || offset >= length) return String::getEmpty();
  const void* const end = std::memchr(buffer + offset, 0, length - offset);
  if (!end) return String::getEmpty();
  std::string text(reinterpret_cast<const char*>(buffer + offset),
                   static_cast<const uint8_t*>(end) - (buffer + offset));
  text = trimmedSpaces(text);
  size_t skip = 0;
  while (skip < text.size() && static_cast<unsigned char>(text[skip]) < 32) ++skip;
  text.erase(0, skip);
  if (text.empty()) return String::getEmpty();
  return decodeSerialNumber(toCPString(text.data(), static_cast<int32_t>(text.size())));
}

String CVolumeManager::getSerialNumber(const String& drive) {
  std::vector<uint8_t> buffer(kStorageBufferSize, 0);
  getStorageProperties(drive, buffer.data(), kStorageBufferSize);
  return serialNumberOfDescriptor(buffer.data(), kStorageBufferSize);
}

String CVolumeManager::decodeSerialNumber(const String& text) {
  const String narrow = toCPString(text);
  const std::string bytes(static_cast<const char*>(narrow->getData()));
  std::string result;
  bool decoded = true;
  for (size_t group = 0; group < bytes.size() && decoded; group += 4) {
    for (const size_t pair : {group + 2, group}) {
      if (pair + 1 >= bytes.size()) {  // a length that is no multiple of 4
        decoded = false;
        break;
      }
      if (!isHexDigit(bytes[pair]) || !isHexDigit(bytes[pair + 1])) {
        decoded = false;
        break;
      }
      const int value = hexValue(bytes[pair]) * 16 + hexValue(bytes[pair + 1]);
      if (value < 32 || value > 126) {
        decoded = false;
        break;
      }
      result.push_back(static_cast<char>(value));
    }
  }
  const std::string chosen = trimmedSpaces(decoded ? result : bytes);
  return toCPString(chosen.data(), static_cast<int32_t>(chosen.size()));
}

bool CVolumeManager::isRemovable(const String& path) {
  std::vector<uint8_t> buffer(kStorageBufferSize, 0);
  getStorageProperties(path, buffer.data(), kStorageBufferSize);
  if (buffer[kRemovableMediaOffset]) return true;
  const uint32_t bus = readUInt32(buffer.data() + kBusTypeOffset);
  for (const uint32_t removable : kRemovableBuses) {
    if (bus == removable) return true;
  }
  return getDriveType(path) == DRIVE_REMOVABLE;
}

}  // namespace zorp::win32
