#include "zorp/win32/CDeviceManager.h"

#include <vector>

#include "zorp/CMemoryBlock.h"
#include "zorp/stringConv.h"
#include "zorp/win32/CVolumeManager.h"
#include "zorp/win32/findFunction.h"

namespace zorp::win32 {
namespace {

// SP_DEVICE_INTERFACE_DETAIL_DATA_W's size field counts the fixed part alone: 6 bytes in 32-bit code, 8 in 64-bit.
constexpr DWORD kDetailHeaderSize = offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_W, DevicePath) + sizeof(wchar_t);

template <class Function>
void lookUp(Function& out, HMODULE module, const char* name) {
  out = findFunction<Function>(module, name);
}

}  // namespace

const GUID kDiskInterfaceClass = {0x53F5630D, 0xB6BF, 0x11D0, {0x94, 0xF2, 0x00, 0xA0, 0xC9, 0x1E, 0xFB, 0x8B}};

CDeviceManager::CDeviceManager(const GUID* interfaceClass) {
  // Loaded once from the system folder and kept for the process, like the system's own.
  const HMODULE setup = loadSystemLibrary(L"setupapi.dll").detach();
  const HMODULE configuration = loadSystemLibrary(L"cfgmgr32.dll").detach();
  lookUp(getClassDevs_, setup, "SetupDiGetClassDevsW");
  lookUp(destroyDeviceInfoList_, setup, "SetupDiDestroyDeviceInfoList");
  lookUp(enumDeviceInterfaces_, setup, "SetupDiEnumDeviceInterfaces");
  lookUp(getDeviceInterfaceDetail_, setup, "SetupDiGetDeviceInterfaceDetailW");
  lookUp(openDeviceInfo_, setup, "SetupDiOpenDeviceInfoW");
  lookUp(getDeviceRegistryProperty_, setup, "SetupDiGetDeviceRegistryPropertyW");
  lookUp(getParent_, configuration, "CM_Get_Parent");
  lookUp(getDeviceIDSize_, configuration, "CM_Get_Device_ID_Size");
  lookUp(getDeviceID_, configuration, "CM_Get_Device_IDW");
  lookUp(getChild_, configuration, "CM_Get_Child");
  lookUp(getSibling_, configuration, "CM_Get_Sibling");
  const bool complete = getClassDevs_ && destroyDeviceInfoList_ && enumDeviceInterfaces_ && getDeviceInterfaceDetail_ &&
                        openDeviceInfo_ && getDeviceRegistryProperty_ && getParent_ && getDeviceIDSize_ &&
                        getDeviceID_ && getChild_ && getSibling_;
  if (complete) set_ = getClassDevs_(interfaceClass, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
}

CDeviceManager::~CDeviceManager() {
  if (isOpen()) destroyDeviceInfoList_(set_);
}

bool CDeviceManager::findDeviceOfVolume(SP_DEVINFO_DATA* out, const String& volumeName) {
  if (!isOpen()) return false;
  const P<CVolumeManager> volumes = makeObject<CVolumeManager>();
  for (DWORD index = 0;; ++index) {
    SP_DEVICE_INTERFACE_DATA interfaceData{};
    interfaceData.cbSize = sizeof interfaceData;
    if (!enumDeviceInterfaces_(set_, nullptr, &kDiskInterfaceClass, index, &interfaceData)) return false;
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    DWORD needed = 0;
    String path;
    if (!getDeviceInterfaceDetail_(set_, &interfaceData, nullptr, 0, &needed, nullptr) &&
        ::GetLastError() == ERROR_INSUFFICIENT_BUFFER && needed >= kDetailHeaderSize) {
      std::vector<uint8_t> bytes(needed, 0);
      auto* const detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(bytes.data());
      detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
      if (getDeviceInterfaceDetail_(set_, &interfaceData, detail, needed, nullptr, &device)) {
        path = toWCharString(detail->DevicePath, -1);
      }
    }
    if (path->isEmpty()) continue;
    const String name = volumes->getVolumeNameForMountPoint(path);
    if (!name->isNull() && name == volumeName) {
      *out = device;
      return true;
    }
  }
}

bool CDeviceManager::openDeviceInfo(SP_DEVINFO_DATA* out, DEVINST instance) {
  if (!isOpen()) return false;
  *out = SP_DEVINFO_DATA{};
  out->cbSize = sizeof *out;
  ULONG length = 0;
  if (getDeviceIDSize_(&length, instance, 0) != CR_SUCCESS) return false;
  std::vector<wchar_t> id(length + 1, L'\0');
  if (getDeviceID_(instance, id.data(), length + 1, 0) != CR_SUCCESS) return false;
  return openDeviceInfo_(set_, id.data(), nullptr, 0, out) != FALSE;
}

bool CDeviceManager::getParentDeviceInfo(SP_DEVINFO_DATA* out, const SP_DEVINFO_DATA* child) {
  if (!isOpen()) return false;
  DEVINST parent = 0;
  if (getParent_(&parent, child->DevInst, 0) != CR_SUCCESS) return false;
  return openDeviceInfo(out, parent);
}

bool CDeviceManager::getDeviceRegistryProperty(IMemoryBlock* buffer, DWORD* type, SP_DEVINFO_DATA* device,
                                               DWORD property) {
  *type = 0;
  if (!isOpen()) return false;
  DWORD required = 0;
  if (!getDeviceRegistryProperty_(set_, device, property, type, nullptr, 0, &required) &&
      ::GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
    return false;
  }
  buffer->setSize(static_cast<int32_t>(required));
  return getDeviceRegistryProperty_(set_, device, property, type, buffer->getData(), required, nullptr) != FALSE;
}

String CDeviceManager::getDeviceRegistryPropertyString(SP_DEVINFO_DATA* device, DWORD property) {
  const P<CMemoryBlock> buffer = makeObject<CMemoryBlock>();
  DWORD type = 0;
  if (!getDeviceRegistryProperty(buffer, &type, device, property) || type != REG_SZ) return String();
  const auto* const text = reinterpret_cast<const wchar_t*>(buffer->getData());
  const size_t units = static_cast<size_t>(buffer->getSize()) / sizeof(wchar_t);
  size_t length = 0;
  while (length < units && text[length]) ++length;  // the value need not end with a zero
  return toWCharString(text, static_cast<int32_t>(length));
}

}  // namespace zorp::win32
