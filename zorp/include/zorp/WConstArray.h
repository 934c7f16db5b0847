#pragma once

#include "zorp/CConstArray.h"

namespace zorp {

/// A constant array held by value: each handle makes a new, empty CConstArray. Use it as the array itself.
class WConstArray {
 public:
  WConstArray() { CConstArray::create(array_, "zorp/include/zorp/WConstArray", __LINE__); }

  IConstArray* get() const { return array_.get(); }
  IConstArray* operator->() const { return array_.get(); }
  operator IConstArray*() const { return array_.get(); }

 private:
  P<IConstArray> array_;
};

}  // namespace zorp
