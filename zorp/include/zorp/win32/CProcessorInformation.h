#pragma once

#include <cstdint>

#include "zorp/CObject.h"
#include "zorp/IProcessorInformation.h"

namespace zorp::win32 {

/// What the identification instruction tells; fields that no leaf gave stay 0 and the texts empty.
struct ProcessorIdentity {
  String vendor = String::getEmpty();
  String brand = String::getEmpty();
  int32_t stepping = 0;
  int32_t model = 0;
  int32_t family = 0;
  int32_t processorType = 0;
  int32_t extendedModel = 0;
  int32_t extendedFamily = 0;
  int32_t brandIndex = 0;
  /// What leaf 1 says; the object reports Windows' count instead.
  int32_t logicalProcessors = 0;
  int32_t l2CacheLineSize = 0;
  int32_t l2CacheAssociativity = 0;
  int32_t l2CacheSize = 0;
  int32_t coresPerPackage = 0;
};

/// The processor that ran the constructor, as its identification instruction and Windows describe it.
class CProcessorInformation : public CObject, public virtual IProcessorInformation {
 public:
  CProcessorInformation();

  String getVendor() const override { return identity_.vendor; }
  String getBrandString() const override { return identity_.brand; }
  int32_t getStepping() const override { return identity_.stepping; }
  int32_t getModel() const override { return identity_.model; }
  int32_t getFamily() const override { return identity_.family; }
  int32_t getArchitecture() const override { return architecture_; }
  int32_t getProcessorType() const override { return identity_.processorType; }
  int32_t getExtendedModel() const override { return identity_.extendedModel; }
  int32_t getExtendedFamily() const override { return identity_.extendedFamily; }
  int32_t getBrandIndex() const override { return identity_.brandIndex; }
  int32_t getL2CacheLineSize() const override { return identity_.l2CacheLineSize; }
  int32_t getL2CacheAssociativity() const override { return identity_.l2CacheAssociativity; }
  int32_t getL2CacheSize() const override { return identity_.l2CacheSize; }
  int32_t getProcessorCount() const override { return processorCount_; }
  int32_t getCoresPerPackage() const override { return identity_.coresPerPackage; }

 private:
  ProcessorIdentity identity_;
  int32_t processorCount_ = 0;
  int32_t architecture_ = 0;
};

}  // namespace zorp::win32
