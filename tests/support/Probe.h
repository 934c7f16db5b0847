#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "zorp/CObject.h"

namespace zorp::test {

/// An object that shows its reference count and tells when it is destroyed.
class Probe : public CObject {
 public:
  explicit Probe(std::function<void()> onDestroy = {}) : onDestroy_(std::move(onDestroy)) {}
  ~Probe() override {
    if (onDestroy_) onDestroy_();
  }

  int32_t references() const { return referenceCount_; }

 private:
  std::function<void()> onDestroy_;
};

}  // namespace zorp::test
