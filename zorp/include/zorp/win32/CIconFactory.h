#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>

#include "zorp/CObject.h"
#include "zorp/CURI.h"
#include "zorp/IIconFactory.h"
#include "zorp/win32/resources.h"

namespace zorp::win32 {

/// The Windows icon factory of IIconFactory.
class CIconFactory : public CObject, public virtual IIconFactory {
 public:
  CIconFactory();

  P<IIcon> loadIcon(const IURI* uri, int32_t width, int32_t height) override;
  /// The icon of a "winHandle" URI that owns its handle takes the handle over; one made from any other "winHandle"
  /// URI leaves the handle to its owner.
  P<IIcon> tryLoadIcon(const IURI* uri, int32_t width, int32_t height) override;
  P<IURI> getStandardIconURI(int32_t id) override;
  P<IURI> createEmbeddedIconURI(const void* pixels, int32_t stride, int32_t height) override;

  /// The text of a standard icon's URI, for the system before or from Windows Vista on.
  static const char* standardIconText(int32_t id, bool vista);

 private:
  HIMAGELIST systemImageList_ = nullptr;
  bool vista_ = false;
};

/// A "winHandle" URI that owns its icon handle until releaseHandle(). A clone is a plain URI without the handle.
class CWin32IconHandleURI : public CURI {
 public:
  explicit CWin32IconHandleURI(HICON handle);
  ~CWin32IconHandleURI() override;
  /// The caller owns the handle from now on.
  HICON releaseHandle();
  HICON getHandle() const { return handle_.get(); }

 private:
  UniqueIcon handle_;
};

/// "winsysicon:" + the index.
P<IURI> makeSystemIconURI(int32_t index);
/// "iconfile" URI of a local path, the index as fragment.
P<IURI> makeIconFileURI(const String& localPath, int32_t index);
/// A URI that owns the handle from now on.
P<IURI> makeIconHandleURI(HICON handle);
/// The handle of a "winModRes", "winHandle" or icon-file URI, or null. A "winHandle" URI that owns its handle passes
/// it to the caller.
HICON loadIconHandle(const IURI* uri, int32_t width, int32_t height, UINT loadFlags);

/// The module of a "winModRes" URI: its authority as a decimal handle, or the program's own module when it has none.
/// Throws CParseError for an authority that is no decimal number.
HMODULE getResourceModule(const IURI* uri);
/// The resource name of a "winModRes" URI: its path without the leading "/", with "*" for "#"; null without a path.
String getResourceName(const IURI* uri);
/// The handle that a "winHandle" URI names, or null without a path. Throws CParseError for one that is no decimal
/// number.
HICON getIconHandleOfURI(const IURI* uri);

/// A top-down 32-bit icon of an embedded icon's bytes: width, height, then width x height x 4 bytes of pixels. Null
/// when the size is not positive or larger than the data holds.
HICON iconOfEmbeddedBytes(const uint8_t* bytes, size_t count);

}  // namespace zorp::win32
