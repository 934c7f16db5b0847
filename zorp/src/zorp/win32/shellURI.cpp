#include "zorp/win32/shellURI.h"

#include <cstring>

#include "zorp/CURI.h"
#include "zorp/numberText.h"

namespace zorp::win32 {

P<IURI> itemIDListToShellURI(const ITEMIDLIST* list, bool folder) {
  String path = String::getEmpty();
  if (list) {
    const auto* item = reinterpret_cast<const BYTE*>(list);
    for (USHORT size; (std::memcpy(&size, item, sizeof size), size) != 0; item += size) {
      path += "/";
      if (size > sizeof size) path += bytesToHex(item + sizeof size, size - static_cast<int32_t>(sizeof size));
    }
  }
  if (path->isEmpty()) path = "/";
  String text = "shellid:" + path;
  if (folder && !text->endsWith("/")) text += "/";
  return makeObject<CURI>(text);
}

}  // namespace zorp::win32
