#pragma once

#include <cstdint>

namespace zorp {

/// The memory totals of the machine and the process, in bytes.
struct MemoryStatus {
  /// The user-mode virtual address space of the process, and how much of it is free.
  uint64_t totalVirtual = 0;
  uint64_t availableVirtual = 0;
  /// The physical memory of the machine, and how much of it is free.
  uint64_t totalPhysical = 0;
  uint64_t availablePhysical = 0;
};

}  // namespace zorp
