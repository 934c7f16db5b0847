#pragma once

#include <windows.h>
#include <cfgmgr32.h>
#include <setupapi.h>

#include "zorp/CObject.h"
#include "zorp/IMemoryBlock.h"
#include "zorp/String.h"

namespace zorp::win32 {

/// The present devices of one device-interface class, through the device-installation functions and the
/// configuration manager, loaded when the object is made. Nothing throws: without the functions, or when Windows
/// refuses, every operation answers false or the null string.
class CDeviceManager : public CObject {
 public:
  explicit CDeviceManager(const GUID* interfaceClass);
  ~CDeviceManager() override;

  /// The disk device whose interface path is mounted as the volume.
  bool findDeviceOfVolume(SP_DEVINFO_DATA* out, const String& volumeName);
  bool openDeviceInfo(SP_DEVINFO_DATA* out, DEVINST instance);
  bool getParentDeviceInfo(SP_DEVINFO_DATA* out, const SP_DEVINFO_DATA* child);
  /// The property's bytes into the block, sized to them.
  bool getDeviceRegistryProperty(IMemoryBlock* buffer, DWORD* type, SP_DEVINFO_DATA* device, DWORD property);
  /// A REG_SZ property, else the null string.
  String getDeviceRegistryPropertyString(SP_DEVINFO_DATA* device, DWORD property);

  bool isOpen() const { return set_ != INVALID_HANDLE_VALUE; }

 private:
  decltype(&::SetupDiGetClassDevsW) getClassDevs_ = nullptr;
  decltype(&::SetupDiDestroyDeviceInfoList) destroyDeviceInfoList_ = nullptr;
  decltype(&::SetupDiEnumDeviceInterfaces) enumDeviceInterfaces_ = nullptr;
  decltype(&::SetupDiGetDeviceInterfaceDetailW) getDeviceInterfaceDetail_ = nullptr;
  decltype(&::SetupDiOpenDeviceInfoW) openDeviceInfo_ = nullptr;
  decltype(&::SetupDiGetDeviceRegistryPropertyW) getDeviceRegistryProperty_ = nullptr;
  decltype(&::CM_Get_Parent) getParent_ = nullptr;
  decltype(&::CM_Get_Device_ID_Size) getDeviceIDSize_ = nullptr;
  decltype(&::CM_Get_Device_IDW) getDeviceID_ = nullptr;
  decltype(&::CM_Get_Child) getChild_ = nullptr;
  decltype(&::CM_Get_Sibling) getSibling_ = nullptr;
  HDEVINFO set_ = INVALID_HANDLE_VALUE;
};

/// The device-interface class of disks, {53F5630D-B6BF-11D0-94F2-00A0C91EFB8B}.
extern const GUID kDiskInterfaceClass;

}  // namespace zorp::win32
