#pragma once

#include "zorp/IEnum.h"
#include "zorp/TMultiEnum.h"

namespace zorp {

/// Several enumerators read one after the other.
class CMultiEnum : public TMultiEnum<IEnum> {
 protected:
  P<IBase> nextElement() override { return take(); }
  const char* addedTooLateText() const override {
    return "No more sub enums can be added to a multi enum after one of its IEnum methods has been called.";
  }
  const char* addMethodName() const override { return "CMultiEnum::add"; }
};

}  // namespace zorp
