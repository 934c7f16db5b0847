#pragma once

#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>

#include <cstdint>

#include "zorp/CObject.h"
#include "zorp/win32/IWin32NetworkAdapterInformation.h"

namespace zorp::win32 {

/// One adapter of GetAdaptersAddresses, with what the registry knows of it. Registry problems are not errors: the
/// adapter then counts as neither physical nor on a known bus.
class CNetworkAdapterInformation : public CObject, public virtual IWin32NetworkAdapterInformation {
 public:
  explicit CNetworkAdapterInformation(const IP_ADAPTER_ADDRESSES* record);

  String getDescription() const override { return description_; }
  String getFriendlyName() const override { return friendlyName_; }
  String getDnsSuffix() const override { return dnsSuffix_; }
  P<CMacAddress> getMacAddress() const override { return macAddress_; }
  bool isDhcpEnabled() const override { return dhcpEnabled_; }
  bool isPhysical() const override { return physical_; }
  bool isVirtual() const override { return !physical_; }
  int32_t getBusType() const override { return busType_; }

 private:
  String description_;
  String friendlyName_;
  String dnsSuffix_;
  int32_t busType_ = 0;
  bool physical_ = false;
  bool dhcpEnabled_ = false;
  P<CMacAddress> macAddress_;
};

}  // namespace zorp::win32
