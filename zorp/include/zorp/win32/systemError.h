#pragma once

#include <cstdint>

#include "zorp/String.h"

namespace zorp::win32 {

/// The system's message for a Windows error code, without its closing line break; empty when it has none.
String getErrorText(uint32_t code);

/// Turns a Windows failure into a library error. "%ERRORDESC%" in `text` stands for the system's message.
/// Codes 2 and 3 throw CFileNotFoundError, which names `object` when that is a URI. Every other code throws CError,
/// with the system's message alone when `text` is null.
/// Save GetLastError() in a variable first: making the other arguments may change it.
[[noreturn]] void raiseSystemError(uint32_t code, const String& text = {}, const IBase* object = nullptr);

}  // namespace zorp::win32
