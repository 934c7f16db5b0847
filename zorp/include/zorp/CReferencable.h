#pragma once

#include <cstdint>

#include "zorp/atomic.h"

namespace zorp {

/// The reference count. A new object starts with one reference, which belongs to whoever made it.
class CReferencable {
 public:
  CReferencable() = default;
  /// A copy is a new object: the references to the source are not its own. Likewise assignment leaves the count of
  /// the assigned object as it is, since its holders stay.
  CReferencable(const CReferencable&) {}
  CReferencable& operator=(const CReferencable&) { return *this; }
  virtual ~CReferencable() = default;

  virtual void addRef() const;
  virtual void release() const;

 protected:
  /// The count during destruction: so far from 0 that references which a destructor takes and drops cannot start a
  /// second one.
  static constexpr int32_t kBeingDestroyed = -1'000'000;

  /// Called when the last reference has gone; deletes the object.
  virtual void destroy() const;

  mutable int32_t referenceCount_ = 1;
};

}  // namespace zorp
