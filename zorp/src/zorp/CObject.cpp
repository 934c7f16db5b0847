#include "zorp/CObject.h"

#include <cxxabi.h>

#include <cstdlib>

#include "zorp/String.h"
#include "zorp/TUniqueResource.h"

namespace zorp {

void CReferencable::addRef() const { atomicIncrement(&referenceCount_); }

void CReferencable::release() const {
  if (atomicDecrement(&referenceCount_) != 0) return;
  referenceCount_ = kBeingDestroyed;
  destroy();
}

void CReferencable::destroy() const { delete this; }

void CObject::addRef() const { CReferencable::addRef(); }

void CObject::release() const { CReferencable::release(); }

bool CObject::queryCast(const std::type_info&, const IBase*&, const CastCandidate*&) const { return true; }

String CObject::toString() const {
  const std::string text = getReadableName(typeid(*this)) + " object";
  return String(text.c_str());  // a copy
}

std::string getReadableName(const std::type_info& type) {
  const TUniqueResource<char*, std::free> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr));
  return std::string("class ") + (demangled ? demangled.get() : type.name());
}

}  // namespace zorp
