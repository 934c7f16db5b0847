#pragma once

#include "zorp/CMacAddress.h"
#include "zorp/IBase.h"
#include "zorp/P.h"
#include "zorp/String.h"

namespace zorp {

/// A network adapter as it was when the object was made.
class INetworkAdapterInformation : public virtual IBase {
 public:
  virtual String getDescription() const = 0;
  virtual String getFriendlyName() const = 0;
  virtual String getDnsSuffix() const = 0;
  /// "00-00-00-00-00-00" for an adapter without a hardware address.
  virtual P<CMacAddress> getMacAddress() const = 0;
  virtual bool isDhcpEnabled() const = 0;
};

}  // namespace zorp
