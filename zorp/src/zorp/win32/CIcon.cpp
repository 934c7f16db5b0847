/*
 * Holds an icon handle and destroys it with the object if the ownership flag is set at that time;
 * the size is worked out from the icon's bitmaps on each call.
 */
#include "zorp/win32/CIcon.h"

#include <cstdlib>

#include "zorp/win32/resources.h"

namespace zorp::win32 {

CIcon::CIcon(HICON handle, bool ownsHandle) : handle_(handle), ownsHandle_(ownsHandle) {}

CIcon::~CIcon() {
  if (ownsHandle_ && handle_) ::DestroyIcon(handle_);
}

P<CIcon> CIcon::create(HICON handle) { return makeObject<CIcon>(handle, true); }

Size CIcon::getSize() {
  ICONINFO info{};
  if (!handle_ || !::GetIconInfo(handle_, &info)) return {};
  // GetIconInfo creates both bitmaps anew for the caller, so they must be deleted on every return
  // path.
  const UniqueBitmap colour(info.hbmColor);
  const UniqueBitmap mask(info.hbmMask);
  BITMAP bitmap{};
  if (colour && ::GetObjectW(colour.get(), sizeof bitmap, &bitmap)) {
    return {std::abs(bitmap.bmWidth), std::abs(bitmap.bmHeight)};
  }
  // A monochrome icon's mask holds the AND mask above the XOR mask.
  if (mask && ::GetObjectW(mask.get(), sizeof bitmap, &bitmap)) {
    // A 32 by 64 mask is thus a 32 by 32 icon.
    return {std::abs(bitmap.bmWidth), std::abs(bitmap.bmHeight) / 2};
  }
  return {};
}

void CIcon::setOwnsHandle(bool owns) { ownsHandle_ = owns; }
bool CIcon::ownsHandle() { return ownsHandle_; }
HICON CIcon::getHandle() { return handle_; }

}  // namespace zorp::win32
