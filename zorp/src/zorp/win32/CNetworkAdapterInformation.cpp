#include "zorp/win32/CNetworkAdapterInformation.h"

#include "zorp/CException.h"
#include "zorp/CURI.h"
#include "zorp/IConstEnum.h"
#include "zorp/IValueStore.h"
#include "zorp/IValueStoreManager.h"
#include "zorp/numberText.h"
#include "zorp/stringConv.h"

namespace zorp::win32 {
namespace {

constexpr char kAdapterClassKey[] =
    "registry:HKEY_LOCAL_MACHINE/SYSTEM/CurrentControlSet/Control/Class/{4D36E972-E325-11CE-BFC1-08002BE10318}";
constexpr int32_t kReadAccess = 1;
constexpr int32_t kPhysicalCharacteristic = 0x4;  // NCF_PHYSICAL
constexpr ULONG kDhcpEnabled = 0x4;               // IP_ADAPTER_DHCP_ENABLED
constexpr uint8_t kNoAddress[6] = {};

struct ClassFacts {
  bool physical = false;
  int32_t busType = 0;
};

int32_t readBusType(IValueStore* store) {
  try {
    if (!store->hasValue(String("BusType"))) return 0;
    return parseInt(store->loadString(String("BusType"), String("-1"), nullptr), 10);
  } catch (const CException&) {
    return -1;
  }
}

/// The sub-key of the adapter class whose instance id is the adapter's name. Every sub-key is looked at, so a later
/// match wins; one that cannot be read is passed over.
void lookUpAdapterClass(const String& adapterName, ClassFacts& facts) {
  const P<CURI> classKey = makeObject<CURI>(String(kAdapterClassKey));
  const P<IValueStore> store = getValueStoreManager()->createValueStore(classKey, kReadAccess);
  if (!store) return;
  const P<IConstEnum> names = store->getStoreNames();
  while (names->hasMore()) {
    const PC<IBase> next = names->next();
    try {
      const String name(castToOrThrow<IString>(next.get()));
      const P<IValueStore> instance = store->openStore(name, kReadAccess);
      if (!instance) continue;
      const String instanceId = instance->loadString(String("NetCfgInstanceId"), String::getEmpty(), nullptr);
      if (!instanceId->equalsAtIgnoreCase(adapterName)) continue;
      const int32_t characteristics = instance->loadInt(String("Characteristics"), -1, nullptr);
      const int32_t busType = readBusType(instance);
      facts.physical = (characteristics & kPhysicalCharacteristic) != 0;
      facts.busType = busType;
    } catch (const CException&) {
      // This sub-key alone is unreadable.
    }
  }
}

String wideOrName(const wchar_t* text, const String& adapterName) {
  if (!text || !*text) return adapterName;
  return toWCharString(text, -1);
}

}  // namespace

CNetworkAdapterInformation::CNetworkAdapterInformation(const IP_ADAPTER_ADDRESSES* record) {
  const String adapterName = toCPString(record->AdapterName, -1);
  description_ = wideOrName(record->Description, adapterName);
  friendlyName_ = wideOrName(record->FriendlyName, adapterName);
  dnsSuffix_ = record->DnsSuffix ? toWCharString(record->DnsSuffix, -1) : String::getEmpty();

  ClassFacts facts;
  try {
    lookUpAdapterClass(adapterName, facts);
  } catch (const CException&) {
    // No class key, or none that can be read: the adapter is what its record says.
  }
  physical_ = facts.physical;
  busType_ = facts.busType;

  macAddress_ = record->PhysicalAddressLength != 0 ? makeObject<CMacAddress>(record->PhysicalAddress)
                                                   : makeObject<CMacAddress>(kNoAddress);
  dhcpEnabled_ = (record->Flags & kDhcpEnabled) != 0;
}

}  // namespace zorp::win32
