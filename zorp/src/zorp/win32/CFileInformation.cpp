#include "zorp/win32/CFileInformation.h"

#include <cwchar>
#include <vector>

#include "zorp/CURIError.h"
#include "zorp/IPathes.h"
#include "zorp/stringConv.h"
#include "zorp/win32/CFileTimes.h"
#include "zorp/win32/WideText.h"

namespace zorp::win32 {
namespace {

constexpr const wchar_t* kValueNames[] = {L"CompanyName", L"LegalCopyright", L"LegalTrademarks", L"OriginalFilename",
                                          L"ProductName", L"ProductVersion", L"FileDescription", L"InternalName"};

}  // namespace

String CFileInformation::stringBlockName(uint16_t language, uint16_t codePage, const wchar_t* valueName) {
  wchar_t block[64] = {};
  std::swprintf(block, std::size(block), L"\\StringFileInfo\\%04x%04x\\%ls", language, codePage, valueName);
  return toWCharString(block, -1);
}

CFileInformation::CFileInformation(const IURI* uri) {
  for (String& text : texts_) text = String::getEmpty();
  readVersionResource(uri);
  const String path = getPathes()->uriToLocalPath(uri, false);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(WideText(path), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    throw CFileNotFoundError(uri);
  }
  size_ = static_cast<int64_t>((static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
  times_ = makeObject<CFileTimes>(uri);
}

void CFileInformation::readVersionResource(const IURI* uri) {
  const WideText path(getPathes()->uriToLocalPath(uri, false));
  DWORD handle = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(path, &handle);
  if (size == 0) return;
  std::vector<uint8_t> block(size);
  if (!::GetFileVersionInfoW(path, handle, size, block.data())) return;
  void* value = nullptr;
  UINT length = 0;
  if (!::VerQueryValueW(block.data(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO)) return;
  version_ = makeObject<CFileVersion>(static_cast<const VS_FIXEDFILEINFO*>(value));
  if (!::VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length) || length < 4) return;
  const auto* const translation = static_cast<const uint16_t*>(value);
  for (size_t i = 0; i < std::size(kValueNames); ++i) {
    const String name = stringBlockName(translation[0], translation[1], kValueNames[i]);
    void* text = nullptr;
    UINT textLength = 0;
    if (::VerQueryValueW(block.data(), WideText(name), &text, &textLength) && text) {
      texts_[i] = toWCharString(static_cast<const wchar_t*>(text), -1);
    }
  }
}

}  // namespace zorp::win32
