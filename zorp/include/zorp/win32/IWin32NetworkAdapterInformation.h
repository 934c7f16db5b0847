#pragma once

#include <cstdint>

#include "zorp/INetworkAdapterInformation.h"

namespace zorp::win32 {

/// What the device class key of the registry adds to a network adapter.
class IWin32NetworkAdapterInformation : public virtual INetworkAdapterInformation {
 public:
  /// A physical adapter, as its driver declares; false when the registry names no such adapter.
  virtual bool isPhysical() const = 0;
  virtual bool isVirtual() const = 0;
  /// The driver's bus type; 0 when it declares none, -1 when it cannot be read.
  virtual int32_t getBusType() const = 0;
};

}  // namespace zorp::win32
