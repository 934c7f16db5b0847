#pragma once

#include "zorp/String.h"

namespace zorp::win32 {

inline constexpr wchar_t kMessageWindowClassName[] = L"zorp.win32.CMessageWindow.WindowClass";

/// The window class of the hidden message windows. Made at load, and released before the services are destroyed.
const String& getMessageWindowClassName();

}  // namespace zorp::win32
