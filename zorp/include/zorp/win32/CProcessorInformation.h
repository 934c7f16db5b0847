#pragma once

#include <cstdint>

#include "zorp/CObject.h"
#include "zorp/IProcessorInformation.h"

namespace zorp::win32 {

/// The processor that ran the constructor, as its identification instruction and Windows describe it.
class CProcessorInformation : public CObject, public virtual IProcessorInformation {
 public:
  CProcessorInformation();

  String getVendor() const override { return vendor_; }
  String getBrandString() const override { return brand_; }
  int32_t getStepping() const override { return stepping_; }
  int32_t getModel() const override { return model_; }
  int32_t getFamily() const override { return family_; }
  int32_t getArchitecture() const override { return architecture_; }
  int32_t getProcessorType() const override { return processorType_; }
  int32_t getExtendedModel() const override { return extendedModel_; }
  int32_t getExtendedFamily() const override { return extendedFamily_; }
  int32_t getBrandIndex() const override { return brandIndex_; }
  int32_t getL2CacheLineSize() const override { return l2CacheLineSize_; }
  int32_t getL2CacheAssociativity() const override { return l2CacheAssociativity_; }
  int32_t getL2CacheSize() const override { return l2CacheSize_; }
  int32_t getProcessorCount() const override { return processorCount_; }
  int32_t getCoresPerPackage() const override { return coresPerPackage_; }

 private:
  String vendor_;
  String brand_;
  int32_t stepping_ = 0;
  int32_t model_ = 0;
  int32_t family_ = 0;
  int32_t processorType_ = 0;
  int32_t extendedModel_ = 0;
  int32_t extendedFamily_ = 0;
  int32_t brandIndex_ = 0;
  int32_t l2CacheLineSize_ = 0;
  int32_t l2CacheAssociativity_ = 0;
  int32_t l2CacheSize_ = 0;
  int32_t processorCount_ = 0;
  int32_t coresPerPackage_ = 0;
  int32_t architecture_ = 0;
};

}  // namespace zorp::win32
