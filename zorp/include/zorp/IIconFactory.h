#pragma once

#include <cstdint>

#include "zorp/IBase.h"
#include "zorp/P.h"

namespace zorp {

class IIcon;
class IURI;

/// Turns icon URIs into icons. Icons travel through the library as URIs of the schemes "winsysicon" (an index of the
/// system's small-icon list), "iconfile" (an icon file, the index as fragment), "winresicon" (module + "," + index),
/// "embeddedresourceicon" (the pixels in the URI), "winModRes" (a resource of a loaded module) and "winHandle" (an
/// icon handle of the process); any other URI names an icon file. Any thread may call.
class IIconFactory : public virtual IBase {
 public:
  /// Throws CError "Error loading icon " + the URI when it cannot be loaded.
  virtual P<IIcon> loadIcon(const IURI* uri, int32_t width, int32_t height) = 0;
  /// Null when the icon cannot be loaded. Throws CParseError for a number that is no decimal number in a
  /// "winsysicon", "winModRes" or "winHandle" URI.
  virtual P<IIcon> tryLoadIcon(const IURI* uri, int32_t width, int32_t height) = 0;
  /// One of the system's standard icons, 0 to 12; any other id gives a default icon.
  virtual P<IURI> getStandardIconURI(int32_t id) = 0;
  /// An "embeddedresourceicon" URI of 32-bit pixels (blue, green, red, alpha), |stride| / 4 wide; a negative stride
  /// passes the rows from the last one up.
  virtual P<IURI> createEmbeddedIconURI(const void* pixels, int32_t stride, int32_t height) = 0;
};

/// The process-wide icon factory. On real Windows the calling thread must have COM initialised.
const P<IIconFactory>& getIconFactory();

}  // namespace zorp
