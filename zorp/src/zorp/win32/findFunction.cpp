#include "zorp/win32/findFunction.h"

#include <string>

namespace zorp::win32 {

UniqueModule loadSystemLibrary(const wchar_t* fileName) {
  // A full path, because LOAD_LIBRARY_SEARCH_SYSTEM32 is unknown to the older versions of Windows.
  wchar_t folder[MAX_PATH];
  const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  return UniqueModule(::LoadLibraryW((std::wstring(folder, length) + L'\\' + fileName).c_str()));
}

}  // namespace zorp::win32
