#include "zorp/win32/CProcessorInformation.h"

#include <cpuid.h>

#include <array>
#include <cstring>

#include "processorIdentity.h"
#include "zorp/stringConv.h"

namespace zorp::win32 {
namespace {

constexpr uint32_t kCacheParametersLeaf = 4;
constexpr uint32_t kFirstExtendedLeaf = 0x80000000;
constexpr uint32_t kFirstBrandLeaf = 0x80000002;
constexpr uint32_t kLastBrandLeaf = 0x80000004;
constexpr uint32_t kL2CacheLeaf = 0x80000006;

constexpr int32_t bits(uint32_t value, int first, int last) {
  return static_cast<int32_t>((value >> first) & ((1u << (last - first + 1)) - 1));
}

void appendBytes(uint8_t*& out, uint32_t value) {
  std::memcpy(out, &value, sizeof(value));
  out += sizeof(value);
}

}  // namespace

CpuidRegisters executeCpuid(uint32_t leaf, uint32_t subLeaf) {
  CpuidRegisters result;
  __cpuid_count(leaf, subLeaf, result.eax, result.ebx, result.ecx, result.edx);
  return result;
}

ProcessorIdentity readProcessorIdentity(const Cpuid& cpuid) {
  ProcessorIdentity identity;

  const CpuidRegisters basic = cpuid(0, 0);
  const uint32_t highestBasicLeaf = basic.eax;
  std::array<uint8_t, 12> vendor{};
  uint8_t* out = vendor.data();
  appendBytes(out, basic.ebx);
  appendBytes(out, basic.edx);
  appendBytes(out, basic.ecx);
  identity.vendor = toCPString(reinterpret_cast<const char*>(vendor.data()), static_cast<int32_t>(vendor.size()));

  if (highestBasicLeaf >= 1) {
    const CpuidRegisters signature = cpuid(1, 0);
    identity.stepping = bits(signature.eax, 0, 3);
    identity.model = bits(signature.eax, 4, 7);
    identity.family = bits(signature.eax, 8, 11);
    identity.processorType = bits(signature.eax, 12, 13);
    identity.extendedModel = bits(signature.eax, 16, 19);
    identity.extendedFamily = bits(signature.eax, 20, 27);
    identity.brandIndex = bits(signature.ebx, 0, 7);
    identity.logicalProcessors = bits(signature.ebx, 16, 23);
  }

  const uint32_t highestExtendedLeaf = cpuid(kFirstExtendedLeaf, 0).eax;
  if (highestExtendedLeaf >= kFirstExtendedLeaf) {
    std::array<uint8_t, 64> brand{};
    out = brand.data();
    for (uint32_t leaf = kFirstBrandLeaf; leaf <= kLastBrandLeaf && leaf <= highestExtendedLeaf; ++leaf) {
      const CpuidRegisters part = cpuid(leaf, 0);
      appendBytes(out, part.eax);
      appendBytes(out, part.ebx);
      appendBytes(out, part.ecx);
      appendBytes(out, part.edx);
    }
    if (highestExtendedLeaf >= kL2CacheLeaf) {
      const uint32_t cache = cpuid(kL2CacheLeaf, 0).ecx;
      identity.l2CacheLineSize = bits(cache, 0, 7);
      identity.l2CacheAssociativity = bits(cache, 12, 15);
      identity.l2CacheSize = bits(cache, 16, 31);
    }
    if (highestExtendedLeaf >= kLastBrandLeaf) {
      const auto* text = reinterpret_cast<const char*>(brand.data());
      identity.brand = toCPString(text, static_cast<int32_t>(strnlen(text, 48)))->trim(' ');
    }
  }

  // Sub-leaf 0 of the cache leaf describes a cache exactly when its level and type bits are not all clear.
  if (highestBasicLeaf >= kCacheParametersLeaf) {
    const CpuidRegisters cache = cpuid(kCacheParametersLeaf, 0);
    if (bits(cache.eax, 4, 7) != 0) identity.coresPerPackage = bits(cache.eax, 26, 31) + 1;
  }
  return identity;
}

int32_t architectureCode(WORD processorArchitecture) {
  switch (processorArchitecture) {
    case PROCESSOR_ARCHITECTURE_AMD64:
      return 1;
    case PROCESSOR_ARCHITECTURE_ARM:
      return 2;
    default:
      return 0;  // PROCESSOR_ARCHITECTURE_INTEL, and what the library does not name
  }
}

CProcessorInformation::CProcessorInformation() : identity_(readProcessorIdentity(&executeCpuid)) {
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  processorCount_ = static_cast<int32_t>(system.dwNumberOfProcessors);
  SYSTEM_INFO native{};
  GetNativeSystemInfo(&native);
  architecture_ = architectureCode(native.wProcessorArchitecture);
}

}  // namespace zorp::win32
