#pragma once

#include <cstdint>
#include <vector>

#include "zorp/CObject.h"
#include "zorp/IEnum.h"
#include "zorp/IVariant.h"

namespace zorp {

/// A JSON array: variants in order, each held with a reference of the array's own. Appending takes constant time
/// on average, however long the array grows.
class CVariantArray final : public CObject, public IVariant {
 public:
  /// Appends the element.
  void add(P<IVariant> element);
  /// The element at `index`, which lies in 0 .. getCount() - 1; null for any other index.
  P<IVariant> get(int32_t index) const;
  int32_t getCount() const;
  /// The elements in order, each given as IBase. The enumerator walks the elements the array has now.
  P<IEnum> getEnum() const;

  /// The elements' texts joined by ", ", without brackets.
  String toText() const override;
  P<IVariant> clone() const override;

 private:
  std::vector<P<IVariant>> elements_;
};

}  // namespace zorp
