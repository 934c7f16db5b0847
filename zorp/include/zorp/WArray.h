#pragma once

#include "zorp/CArray.h"

namespace zorp {

/// An array held by value: each handle makes a new, empty CArray. Use it as the array itself.
class WArray {
 public:
  WArray() { CArray::create(array_, "zorp/include/zorp/WArray", __LINE__, 10); }

  IArray* get() const { return array_.get(); }
  IArray* operator->() const { return array_.get(); }
  operator IArray*() const { return array_.get(); }

 private:
  P<IArray> array_;
};

}  // namespace zorp
