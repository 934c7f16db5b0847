#pragma once

#include "zorp/IBase.h"
#include "zorp/P.h"
#include "zorp/String.h"

namespace zorp {

/// One value of a JSON document: null, a boolean, a number, a text, an array or a map. A variant carries no kind
/// tag: find its kind by casting it to its class with castTo(). Variants take no lock; a tree that one thread
/// changes must not be read by another at the same time.
class IVariant : public virtual IBase {
 public:
  /// The value as text for people: a text as it is, numbers in decimal ("%g" for doubles), an array's elements
  /// joined by ", ", a map's entries as "Key: " key LF "Value: " value LF. Distinct from IBase::toString(), which
  /// describes the object.
  virtual String toText() const = 0;
  /// A deep copy of the same class that shares no container with this one.
  virtual P<IVariant> clone() const = 0;
};

}  // namespace zorp
