#include "zorp/win32/CFileInformation.h"

#include <windows.h>

#include <cstdio>
#include <vector>

#include "zorp/IFileSystemManager.h"
#include "zorp/IPathes.h"
#include "zorp/win32/CFileTimes.h"
#include "zorp/win32/CFileVersion.h"
#include "zorp/win32/WideText.h"
#include "zorp/win32/localPaths.h"

namespace zorp::win32 {
namespace {

const wchar_t* const kValueNames[] = {L"CompanyName", L"LegalCopyright", L"LegalTrademarks", L"OriginalFilename",
                                      L"ProductName", L"ProductVersion", L"FileDescription", L"InternalName"};

struct Translation {
  WORD language;
  WORD codePage;
};

}  // namespace

CFileInformation::CFileInformation(const IURI* uri) {
  for (String& text : texts_) text = String::getEmpty();
  readVersionResource(uri);
  size_ = uri->isScheme(String::borrow("file")) ? localFileSize(uri) : getFileSystemManager()->getFileSize(uri);
  times_ = makeObject<win32::CFileTimes>(uri);
}

void CFileInformation::readVersionResource(const IURI* uri) {
  const String named = getPathes()->uriToLocalPath(uri, false);
  // Windows reads the resource by loading the file as a module, and the loader takes a name's closing dot for the mark
  // of a name without extension, or adds one; for what it cannot load, Windows opens the file under a name without
  // its closing dots and blanks. Neither reaches exactly a file with such a name on its path, so that file's resource
  // reads as none rather than as another file's.
  if (hasTrimmedName(named)) return;
  const WideText path(named);
  DWORD handle = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(path, &handle);
  if (size == 0) return;
  std::vector<BYTE> block(size);
  if (!::GetFileVersionInfoW(path, handle, size, block.data())) return;

  void* value = nullptr;
  UINT length = 0;
  if (!::VerQueryValueW(block.data(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO)) return;
  version_ = makeObject<CFileVersion>(static_cast<const VS_FIXEDFILEINFO*>(value));

  if (!::VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length) || length < sizeof(Translation)) {
    return;
  }
  const Translation first = *static_cast<const Translation*>(value);
  for (size_t i = 0; i < std::size(kValueNames); ++i) {
    wchar_t subBlock[64];
    std::swprintf(subBlock, std::size(subBlock), L"\\StringFileInfo\\%04x%04x\\%ls", first.language, first.codePage,
                  kValueNames[i]);
    if (::VerQueryValueW(block.data(), subBlock, &value, &length) && value) {
      texts_[i] = String(static_cast<const wchar_t*>(value));
    }
  }
}

}  // namespace zorp::win32
