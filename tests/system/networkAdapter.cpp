/*
 * Tests how MAC addresses are parsed and written, and how adapter information is put together from
 * a Windows adapter record and the registry's adapter class key. Most adapter tests build a Record
 * by hand and pass the address of its inner structure to CNetworkAdapterInformation. Tests that
 * depend on the registry first create a PrivateMachineKey and, where needed, add sub-keys below it
 * with addInstance, so both must come before the adapter is made. The last test walks the adapters
 * that Windows itself reports.
 */
#include <winsock2.h>  // before any windows.h
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/PrivateMachineKey.h"
#include "support/text.h"
#include "zorp/CMacAddress.h"
#include "zorp/win32/CNetworkAdapterInformation.h"
#include "zorp/win32/resources.h"

namespace zorp::win32 {
namespace {

using test::text;

// Hyphens, colons or no separator at all are accepted, with digits in either case; the output is
// in upper case with hyphens whatever the input looked like.
TEST(MacAddress, ReadsTheThreeFormsAndWritesOne) {
  const char* texts[] = {"00-1A-2B-3C-4D-5E", "00:1a:2b:3c:4d:5e", "001A2B3C4D5E", "001a2b3c4d5e"};
  for (const char* given : texts) {
    EXPECT_EQ(text(makeObject<CMacAddress>(String(given))->toString()), "00-1A-2B-3C-4D-5E") << given;
  }
  // 0x00, 0x0A and 0x01 need their leading zero in the text, and 0xFF has its top bit set, so a
  // sign extension would show.
  const uint8_t bytes[6] = {0xFF, 0x00, 0x0A, 0xB0, 0x01, 0x10};
  EXPECT_EQ(text(makeObject<CMacAddress>(bytes)->toString()), "FF-00-0A-B0-01-10");
}

TEST(MacAddress, RefusesEverythingElse) {
  // Several texts have an accepted length, so counting characters is not enough to refuse them:
  // "00-1A-2B-3C-4D--E" has 17 like the separated forms, and "00000000000Z" has 12 like the plain
  // one.
  const char* texts[] = {
      "00-1A-2B-3C-4D-5",     // 16 characters
      "00-1A-2B:3C-4D5E",     // a piece of three
      "00-1A-2B-3C-4D--E",    // an empty piece
      "00.1A.2B.3C.4D.5E",    // no separator it knows
      "0G-00-00-00-00-00",    // no hexadecimal digit
      "00000000000Z",         //
      "",                     //
      "00-1A-2B-3C-4D-5E-6F"  // too long
  };
  for (const char* given : texts) {
    EXPECT_EQ(test::thrownText([&] { makeObject<CMacAddress>(String(given)); }),
              std::string("Could not parse mac address '") + given + "'")
        << given;
  }
}

/// An adapter record with its texts, as GetAdaptersAddresses fills one.
struct Record {
  // Holds pointers into the other members of this object. A copied or moved Record would still
  // point into the old one, so tests keep it as a local variable and pass the address of this
  // member.
  IP_ADAPTER_ADDRESSES record{};
  char name[64] = "{ABCDEF00-1111-2222-3333-444444444444}";
  std::wstring description, friendlyName, dnsSuffix;

  Record(std::wstring description, std::wstring friendlyName, std::wstring dnsSuffix)
      : description(std::move(description)), friendlyName(std::move(friendlyName)), dnsSuffix(std::move(dnsSuffix)) {
    record.Length = sizeof(record);
    record.AdapterName = name;
    // The parameters have the same names as the members and were moved from above, so this-> is
    // needed. Without it the record would point into strings that end with the constructor.
    record.Description = this->description.data();
    record.FriendlyName = this->friendlyName.data();
    record.DnsSuffix = this->dnsSuffix.data();
    record.IfType = IF_TYPE_ETHERNET_CSMACD;
  }
};

TEST(NetworkAdapterInformation, TakesItsTextsFromTheRecordAndTheNameWhereTheyAreEmpty) {
  Record full(L"Ethernet Controller", L"Ethernet 2", L"example.org");
  full.record.Flags = IP_ADAPTER_DHCP_ENABLED;
  full.record.PhysicalAddressLength = 6;
  const uint8_t address[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
  std::copy(std::begin(address), std::end(address), full.record.PhysicalAddress);
  const P<CNetworkAdapterInformation> adapter = makeObject<CNetworkAdapterInformation>(&full.record);
  EXPECT_EQ(text(adapter->getDescription()), "Ethernet Controller");
  EXPECT_EQ(text(adapter->getFriendlyName()), "Ethernet 2");
  EXPECT_EQ(text(adapter->getDnsSuffix()), "example.org");
  EXPECT_EQ(text(adapter->getMacAddress()->toString()), "00-1A-2B-3C-4D-5E");
  EXPECT_TRUE(adapter->isDhcpEnabled());

  // The texts are empty but not null, and PhysicalAddressLength stays 0. Description and friendly
  // name then fall back to the adapter name, the DNS suffix stays empty, and the address reads as
  // six zero bytes.
  Record bare(L"", L"", L"");
  const P<CNetworkAdapterInformation> unnamed = makeObject<CNetworkAdapterInformation>(&bare.record);
  EXPECT_EQ(text(unnamed->getDescription()), bare.name);
  EXPECT_EQ(text(unnamed->getFriendlyName()), bare.name);
  EXPECT_EQ(text(unnamed->getDnsSuffix()), "");
  EXPECT_EQ(text(unnamed->getMacAddress()->toString()), "00-00-00-00-00-00");
  EXPECT_FALSE(unnamed->isDhcpEnabled());
}

// Path below the machine key. Adapters have sub-keys here such as 0000 and 0001, and
// NetCfgInstanceId in a sub-key tells which adapter it belongs to.
constexpr wchar_t kClassKey[] = L"SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}";

void setText(HKEY key, const wchar_t* name, const wchar_t* value) {
  // The registry counts bytes and expects the terminating null to be included: "15" is stored as
  // (2 + 1) * 2 = 6 bytes.
  RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                 static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
}

/// Makes a sub-key of the adapter class key with the given values; a null text leaves a value out.
void addInstance(const test::PrivateMachineKey& machine, const wchar_t* subKey, const wchar_t* instanceId,
                 const DWORD* characteristics, const wchar_t* busType) {
  const std::wstring path = std::wstring(kClassKey) + L"\\" + subKey;
  UniqueRegistryKey key;
  // Creates the missing parent keys too, so the class key exists as soon as the first sub-key is
  // added. If the sub-key is already there, it is opened with its values kept.
  RegCreateKeyExW(machine.get(), path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.put(), nullptr);
  if (instanceId) setText(key.get(), L"NetCfgInstanceId", instanceId);
  if (characteristics) {
    RegSetValueExW(key.get(), L"Characteristics", 0, REG_DWORD, reinterpret_cast<const BYTE*>(characteristics),
                   sizeof(DWORD));
  }
  if (busType) setText(key.get(), L"BusType", busType);
}

TEST(NetworkAdapterInformation, LearnsFromTheClassKeyWhetherItIsPhysicalAndItsBus) {
  // 0x84 is 0x80 plus 0x4. The test after this one uses 0x4 alone as physical, so the additional
  // bit must not change the answer.
  constexpr DWORD kPhysical = 0x84;
  constexpr DWORD kVirtual = 0x1;
  const wchar_t* const id = L"{ABCDEF00-1111-2222-3333-444444444444}";
  const wchar_t* const idInOtherCase = L"{abcdef00-1111-2222-3333-444444444444}";
  // A missing BusType gives bus 0, while a text that is no number, such as "PCI", gives -1. An
  // adapter that no sub-key names counts as virtual on bus 0, even though the sub-keys present
  // describe physical ones.
  const struct {
    const char* name;
    const wchar_t* instanceId;
    const DWORD* characteristics;
    const wchar_t* busType;
    bool physical;
    int32_t bus;
  } cases[] = {
      {"a physical adapter on bus 5", id, &kPhysical, L"5", true, 5},
      {"a virtual adapter without a bus", idInOtherCase, &kVirtual, nullptr, false, 0},
      {"no characteristics count as physical", id, nullptr, nullptr, true, 0},
      {"a bus that is no number", id, &kPhysical, L"PCI", true, -1},
      {"no sub-key names the adapter", L"{99999999-1111-2222-3333-444444444444}", &kPhysical, L"5", false, 0},
  };
  for (const auto& c : cases) {
    // Made anew for each case. With one key for all of them, sub-key 0001 would be opened again
    // and keep values that a later case leaves out, such as the bus type.
    const test::PrivateMachineKey machine;
    // Another adapter's sub-key comes first, physical and on bus 1. If the lookup took the first
    // sub-key without comparing ids, bus 1 would turn up in the results.
    addInstance(machine, L"0000", L"{other}", &kPhysical, L"1");
    addInstance(machine, L"0001", c.instanceId, c.characteristics, c.busType);
    Record record(L"Adapter", L"Adapter", L"");
    const P<CNetworkAdapterInformation> adapter = makeObject<CNetworkAdapterInformation>(&record.record);
    EXPECT_EQ(adapter->isPhysical(), c.physical) << c.name;
    EXPECT_EQ(adapter->isVirtual(), !c.physical) << c.name;
    EXPECT_EQ(adapter->getBusType(), c.bus) << c.name;
  }
}

TEST(NetworkAdapterInformation, AnUnreadableSubKeyKeepsAMatchFoundBefore) {
  constexpr DWORD kPhysical = 0x4;
  const test::PrivateMachineKey machine;
  // Both sub-keys carry the id of the adapter under test. The readable one must decide: if the
  // failing read of 0001 wiped out what 0000 gave, the checks for physical and bus 15 would fail.
  addInstance(machine, L"0000", L"{ABCDEF00-1111-2222-3333-444444444444}", &kPhysical, L"15");
  addInstance(machine, L"0001", L"{ABCDEF00-1111-2222-3333-444444444444}", nullptr, nullptr);
  {
    // Characteristics too long for a number: reading them fails.
    UniqueRegistryKey key;
    // Opens through HKEY_LOCAL_MACHINE what addInstance created through machine.get(), which works
    // only while machine is alive.
    RegOpenKeyExW(HKEY_LOCAL_MACHINE,
                  L"SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\0001", 0,
                  KEY_ALL_ACCESS, key.put());
    const uint64_t tooLong = 0;
    // Asserted because a failed write would leave 0001 merely without characteristics, and the
    // test would no longer reach a read that fails.
    ASSERT_EQ(RegSetValueExW(key.get(), L"Characteristics", 0, REG_BINARY, reinterpret_cast<const BYTE*>(&tooLong),
                             sizeof(tooLong)),
              ERROR_SUCCESS);
  }
  Record record(L"Adapter", L"Adapter", L"");
  const P<CNetworkAdapterInformation> adapter = makeObject<CNetworkAdapterInformation>(&record.record);
  EXPECT_TRUE(adapter->isPhysical());
  EXPECT_EQ(adapter->getBusType(), 15);
}

TEST(NetworkAdapterInformation, WithoutTheClassKeyAnAdapterIsVirtual) {
  // Nothing is added, so even the class key is absent. The answer is the same as for an adapter
  // that no sub-key names.
  const test::PrivateMachineKey machine;
  Record record(L"Adapter", L"Adapter", L"");
  const P<CNetworkAdapterInformation> adapter = makeObject<CNetworkAdapterInformation>(&record.record);
  EXPECT_FALSE(adapter->isPhysical());
  EXPECT_TRUE(adapter->isVirtual());
  EXPECT_EQ(adapter->getBusType(), 0);
}

TEST(NetworkAdapterInformation, DescribesTheAdaptersOfThisMachine) {
  ULONG size = 15000;
  std::vector<uint8_t> buffer;
  ULONG result = ERROR_BUFFER_OVERFLOW;
  // When the buffer is too small, Windows stores the needed size in size, and the next pass
  // allocates that much. The list can grow between two calls, hence several attempts; result
  // starts as an overflow so that the loop is entered.
  for (int attempt = 0; attempt < 4 && result == ERROR_BUFFER_OVERFLOW; ++attempt) {
    buffer.resize(size);
    result = GetAdaptersAddresses(AF_UNSPEC, GAA_FLAG_INCLUDE_PREFIX, nullptr,
                                  reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
  }
  ASSERT_EQ(result, static_cast<ULONG>(NO_ERROR));
  // The records form a linked list inside buffer, so buffer must stay alive and unchanged during
  // the walk. A null Next ends it.
  for (auto* record = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()); record; record = record->Next) {
    const P<CNetworkAdapterInformation> adapter = makeObject<CNetworkAdapterInformation>(record);
    EXPECT_FALSE(adapter->getDescription()->isEmpty());
    // Six bytes of two digits and five hyphens make 17 characters. This also holds for adapters
    // without a hardware address, which read as zeros.
    EXPECT_EQ(adapter->getMacAddress()->toString()->getLength(), 17);
  }
}

}  // namespace
}  // namespace zorp::win32
