#pragma once

#include <typeinfo>

namespace zorp {

class String;

/// The root of every interface. Interfaces derive from it virtually, so an object has one reference count whichever
/// of its interfaces it is held through. Hold objects with P or PC rather than counting by hand.
class IBase {
 public:
  /// One link in the chain of further objects that a cast tries. The chain belongs to the object that names it.
  struct CastCandidate {
    const IBase* object = nullptr;
    const void* reserved = nullptr;
    const CastCandidate* next = nullptr;
  };

  virtual ~IBase() = default;

  /// Any thread may add and drop references; the thread that drops the last one destroys the object.
  virtual void addRef() const = 0;
  virtual void release() const = 0;

  /// Asked by every castTo(). False makes the cast fail at once. With true the object may name a `delegate`, which
  /// answers in its place, or `candidates` to try when it is no `type` itself. Both are null on entry.
  virtual bool queryCast(const std::type_info& type, const IBase*& delegate,
                         const CastCandidate*& candidates) const = 0;

  /// A text that describes the object; error messages quote it.
  virtual String toString() const = 0;
};

}  // namespace zorp
