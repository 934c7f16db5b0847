#pragma once

#include "zorp/CObject.h"
#include "zorp/IVariant.h"

namespace zorp {

/// The JSON null.
class CVariantNull final : public CObject, public IVariant {
 public:
  String toText() const override;
  P<IVariant> clone() const override;
};

}  // namespace zorp
