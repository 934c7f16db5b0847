#include "zorp/win32/systemError.h"

#include <windows.h>

#include "zorp/CURIError.h"
#include "zorp/win32/resources.h"

namespace zorp::win32 {
namespace {

constexpr uint32_t kFileNotFound = ERROR_FILE_NOT_FOUND;
constexpr uint32_t kPathNotFound = ERROR_PATH_NOT_FOUND;

}  // namespace

String getErrorText(uint32_t code) {
  TUniqueLocalMemory<wchar_t> buffer;
  // No arguments are given, so a text with inserts comes back with them as they stand.
  const DWORD length =
      ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(buffer.put()), 0, nullptr);
  if (length == 0 || !buffer) return String::getEmpty();
  DWORD end = length;
  if (end >= 2 && buffer.get()[end - 2] == L'\r' && buffer.get()[end - 1] == L'\n') {
    end -= 2;
  } else if (end >= 1 && buffer.get()[end - 1] == L'\n') {
    end -= 1;
  }
  return String(std::wstring(buffer.get(), end).c_str());
}

void raiseSystemError(uint32_t code, const String& text, const IBase* object) {
  const String description = getErrorText(code);
  if (code == kFileNotFound || code == kPathNotFound) {
    const IURI* const uri = castTo<IURI>(object);
    if (text->isEmpty()) {
      if (uri) throw CFileNotFoundError(uri);
      throw CFileNotFoundError();
    }
    const String filled = text.replace("%ERRORDESC%", description);
    if (uri) throw CFileNotFoundError(filled, uri);
    throw CFileNotFoundError(filled);
  }
  if (text->isNull()) throw CError(description);
  throw CError(text.replace("%ERRORDESC%", description));
}

}  // namespace zorp::win32
