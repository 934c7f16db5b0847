// The machine, its user and the process: names, memory, processors, displays, graphics and network adapters. Each
// call reads the present state afresh.

#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>
#define SECURITY_WIN32
#include <secext.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "zorp/CArray.h"
#include "zorp/CError.h"
#include "zorp/stringConv.h"
#include "zorp/win32/CDisplayInformation.h"
#include "zorp/win32/CGraphicsAdapter.h"
#include "zorp/win32/CNetworkAdapterInformation.h"
#include "zorp/win32/CProcessorInformation.h"
#include "zorp/win32/CSystem.h"
#include "zorp/win32/CWmiWrapper.h"
#include "zorp/win32/systemError.h"

namespace zorp::win32 {
namespace {

constexpr DWORD kComputerNameLength = 260;
constexpr ULONG kAdapterBufferSize = 15000;
constexpr int kAdapterAttempts = 4;
constexpr ULONG kUnknownNameLength = 1000;  // when the system did not say how long the name is
constexpr DWORD kNameSlack = 10;            // the buffer is a little larger than the size that the system asked for
constexpr int32_t kWbemFlags = WBEM_FLAG_RETURN_IMMEDIATELY | WBEM_FLAG_FORWARD_ONLY;

struct FreeMemory {
  void operator()(void* memory) const { std::free(memory); }
};

}  // namespace

String CSystem::getComputerName() {
  wchar_t name[kComputerNameLength] = {};
  DWORD length = kComputerNameLength;
  if (!::GetComputerNameW(name, &length)) return String::getEmpty();
  return toWCharString(name, static_cast<int32_t>(length));
}

int32_t CSystem::getCurrentProcessId() { return static_cast<int32_t>(::GetCurrentProcessId()); }

void CSystem::getMemoryStatus(MemoryStatus& status) {
  MEMORYSTATUSEX memory{};
  memory.dwLength = sizeof memory;
  ::GlobalMemoryStatusEx(&memory);  // on failure the counts stay 0
  status.totalVirtual = memory.ullTotalVirtual;
  status.availableVirtual = memory.ullAvailVirtual;
  status.totalPhysical = memory.ullTotalPhys;
  status.availablePhysical = memory.ullAvailPhys;
}

int32_t CSystem::getNumberOfProcessors() {
  SYSTEM_INFO info{};
  ::GetSystemInfo(&info);
  return static_cast<int32_t>(info.dwNumberOfProcessors);
}

P<IProcessorInformation> CSystem::getProcessorInformation() { return makeObject<CProcessorInformation>(); }

String CSystem::getUserName() {
  if (const auto getUserNameEx =
          reinterpret_cast<decltype(&::GetUserNameExW)>(reinterpret_cast<void (*)()>(getUserNameEx_))) {
    ULONG size = 0;
    if (getUserNameEx(NameSamCompatible, nullptr, &size)) {
      size = kUnknownNameLength;
    } else {
      const DWORD code = ::GetLastError();
      if (code != ERROR_MORE_DATA) raiseSystemError(code);
    }
    std::vector<wchar_t> name(size + kNameSlack + 1);
    ULONG length = size + kNameSlack;
    if (!getUserNameEx(NameSamCompatible, name.data(), &length)) raiseSystemError(::GetLastError());
    return String(name.data());
  }
  DWORD size = 0;
  if (!::GetUserNameA(nullptr, &size)) {
    const DWORD code = ::GetLastError();
    if (code != ERROR_INSUFFICIENT_BUFFER) raiseSystemError(code);
  }
  std::vector<char> name(size + kNameSlack + 1);
  DWORD length = size + kNameSlack;
  if (!::GetUserNameA(name.data(), &length)) raiseSystemError(::GetLastError());
  return toCPString(name.data());
}

P<IArray> CSystem::getDisplayInformation() {
  const P<CArray> displays = makeObject<CArray>();
  DISPLAY_DEVICEW device{};
  device.cb = sizeof device;
  for (DWORD number = 0; ::EnumDisplayDevicesW(nullptr, number, &device, 0); ++number) {
    if (device.StateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP) displays->add(makeObject<CDisplayInformation>(device));
  }
  return displays;
}

P<IArray> CSystem::getGraphicsAdapters() {
  const P<CArray> adapters = makeObject<CArray>();
  const P<CWmiWrapper> wmi = makeObject<CWmiWrapper>(false);
  if (FAILED(wmi->getLastResult())) return adapters;
  TComPtr<IEnumWbemClassObject> controllers;
  wmi->query(String::borrow(L"SELECT * FROM Win32_VideoController"), controllers.put(), kWbemFlags, nullptr);
  if (FAILED(wmi->getLastResult()) || !controllers) return adapters;
  for (;;) {
    TComPtr<IWbemClassObject> controller;
    ULONG returned = 0;
    const HRESULT result = controllers->Next(WBEM_INFINITE, 1, controller.put(), &returned);
    if (result == WBEM_S_FALSE || returned == 0) break;
    if (FAILED(result)) {
      wmi->setLastResult(result);
      break;
    }
    adapters->add(makeObject<CGraphicsAdapter>(controller.get()));
    if (result != WBEM_S_NO_ERROR) break;
  }
  return adapters;
}

P<IEnum> CSystem::getNetworkAdapters() {
  const P<CArray> adapters = makeObject<CArray>();
  ULONG size = kAdapterBufferSize;
  for (int attempt = 0; attempt < kAdapterAttempts; ++attempt) {
    const std::unique_ptr<IP_ADAPTER_ADDRESSES, FreeMemory> buffer(
        static_cast<IP_ADAPTER_ADDRESSES*>(std::malloc(size)));
    if (!buffer) throw COutOfmemoryException("Not enought memory for 'IP_ADAPTER_ADDRESSES'");
    const ULONG result = ::GetAdaptersAddresses(AF_UNSPEC, GAA_FLAG_INCLUDE_PREFIX, nullptr, buffer.get(), &size);
    if (result == ERROR_BUFFER_OVERFLOW) continue;  // `size` is now what the list needs
    if (result == NO_ERROR) {
      for (const IP_ADAPTER_ADDRESSES* adapter = buffer.get(); adapter; adapter = adapter->Next) {
        if (adapter->IfType == IF_TYPE_ETHERNET_CSMACD || adapter->IfType == IF_TYPE_IEEE80211) {
          adapters->add(makeObject<CNetworkAdapterInformation>(adapter));
        }
      }
    }
    break;
  }
  return adapters->getEnum();
}

}  // namespace zorp::win32
