#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

#include "zorp/win32/CProcessorInformation.h"

namespace zorp::win32 {

struct CpuidRegisters {
  uint32_t eax = 0;
  uint32_t ebx = 0;
  uint32_t ecx = 0;
  uint32_t edx = 0;
};

/// One execution of the identification instruction for a leaf and sub-leaf.
using Cpuid = std::function<CpuidRegisters(uint32_t leaf, uint32_t subLeaf)>;

/// Asks only for the leaves that the processor says it has.
ProcessorIdentity readProcessorIdentity(const Cpuid& cpuid);

/// The processor that runs the calling thread.
CpuidRegisters executeCpuid(uint32_t leaf, uint32_t subLeaf);

/// 0 x86, 1 x64, 2 ARM, and 0 for any other PROCESSOR_ARCHITECTURE_ value.
int32_t architectureCode(WORD processorArchitecture);

}  // namespace zorp::win32
