#pragma once

#include <string>
#include <typeinfo>

#include "zorp/CReferencable.h"
#include "zorp/IBase.h"
#include "zorp/P.h"
#include "zorp/castTo.h"

namespace zorp {

/// The base of every concrete library class: it counts for all of the class's interfaces.
class CObject : public CReferencable, public virtual IBase {
 public:
  void addRef() const override;
  void release() const override;
  /// Names neither a delegate nor candidates.
  bool queryCast(const std::type_info& type, const IBase*& delegate, const CastCandidate*& candidates) const override;
  /// The readable name of the object's class, followed by " object".
  String toString() const override;
};

/// The name of a class as people read it: "class zorp::CMemoryBlock".
std::string getReadableName(const std::type_info& type);

}  // namespace zorp
