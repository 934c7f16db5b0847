#pragma once

#include "zorp/IBase.h"
#include "zorp/IDisplaySetting.h"
#include "zorp/P.h"
#include "zorp/String.h"
#include "zorp/geometry.h"

namespace zorp {

class IArray;

/// A display adapter attached to the desktop, as it was when the object was made.
class IDisplayInformation : public virtual IBase {
 public:
  /// The monitor's name, or the adapter's when it has no monitor.
  virtual String getName() const = 0;
  /// The current mode's position and resolution; all 0 when the current mode could not be read.
  virtual Rect getBounds() const = 0;
  /// Never null.
  virtual P<IDisplaySetting> getCurrentSetting() const = 0;
  /// Every IDisplaySetting that the adapter offers, in the system's order, repeats included.
  virtual P<IArray> getSettings() const = 0;
};

}  // namespace zorp
