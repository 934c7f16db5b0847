#pragma once

#include <windows.h>

#include "zorp/win32/resources.h"

// Entry points that only some versions of Windows have.
namespace zorp::win32 {

/// The module's function of that name; null when either is missing. Take Function from the declaration, as in
/// `decltype(&::GetUserNameExW)`, so that the calling convention is right.
template <class Function>
Function findFunction(HMODULE module, const char* name) {
  if (!module) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
}

/// Loads one of Windows' own DLLs from the system folder, and never a file of that name in the current one.
UniqueModule loadSystemLibrary(const wchar_t* fileName);

}  // namespace zorp::win32
