#pragma once

#include <windows.h>

#include "zorp/TUniqueResource.h"

// The owners of Windows resources.
namespace zorp::win32 {

/// Calls that give a HANDLE fail with either null or INVALID_HANDLE_VALUE.
struct HandleValidity {
  static HANDLE invalid() { return nullptr; }
  static bool isValid(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }
};

using UniqueHandle = TUniqueResource<HANDLE, ::CloseHandle, HandleValidity>;
using UniqueFindHandle = TUniqueResource<HANDLE, ::FindClose, HandleValidity>;
using UniqueModule = TUniqueResource<HMODULE, ::FreeLibrary>;
using UniqueRegistryKey = TUniqueResource<HKEY, ::RegCloseKey>;
using UniqueIcon = TUniqueResource<HICON, ::DestroyIcon>;
using UniqueBitmap = TUniqueResource<HBITMAP, ::DeleteObject>;

template <class T>
using TUniqueLocalMemory = TUniqueResource<T*, ::LocalFree>;
template <class T>
using TUniqueTaskMemory = TUniqueResource<T*, ::CoTaskMemFree>;

inline void releaseComObject(IUnknown* object) { object->Release(); }

/// Owns one reference to a COM object. Receive one with `IID_PPV_ARGS(pointer.put())`.
template <class Interface>
using TComPtr = TUniqueResource<Interface*, releaseComObject>;

}  // namespace zorp::win32
