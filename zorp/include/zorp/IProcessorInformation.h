#pragma once

#include <cstdint>

#include "zorp/IBase.h"
#include "zorp/String.h"

namespace zorp {

/// What the processor says of itself, read once when the object is made. Values that the processor does not report
/// are 0, texts the empty string.
class IProcessorInformation : public virtual IBase {
 public:
  /// The twelve-character vendor name, such as "GenuineIntel".
  virtual String getVendor() const = 0;
  /// The marketing name, without surrounding spaces.
  virtual String getBrandString() const = 0;
  virtual int32_t getStepping() const = 0;
  virtual int32_t getModel() const = 0;
  virtual int32_t getFamily() const = 0;
  /// The machine's own architecture, not the process's: 0 x86, 1 x64, 2 ARM.
  virtual int32_t getArchitecture() const = 0;
  virtual int32_t getProcessorType() const = 0;
  virtual int32_t getExtendedModel() const = 0;
  virtual int32_t getExtendedFamily() const = 0;
  virtual int32_t getBrandIndex() const = 0;
  /// The second-level cache: line size in bytes, the raw 4-bit associativity code, size in kilobytes.
  virtual int32_t getL2CacheLineSize() const = 0;
  virtual int32_t getL2CacheAssociativity() const = 0;
  virtual int32_t getL2CacheSize() const = 0;
  /// Logical processors that Windows runs the process on.
  virtual int32_t getProcessorCount() const = 0;
  virtual int32_t getCoresPerPackage() const = 0;
};

}  // namespace zorp
