#pragma once

#include "zorp/IConstEnum.h"
#include "zorp/TMultiEnum.h"

namespace zorp {

/// Several enumerators of read-only elements read one after the other.
class CConstMultiEnum : public TMultiEnum<IConstEnum> {
 protected:
  PC<IBase> nextConst() override { return take(); }
  const char* addedTooLateText() const override {
    return "No more sub enums can be added to a multi enum after one of its IConstEnum methods has been called.";
  }
  const char* addMethodName() const override { return "CConstMultiEnum::add"; }
};

}  // namespace zorp
