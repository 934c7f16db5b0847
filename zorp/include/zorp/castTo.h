#pragma once

#include <type_traits>
#include <typeinfo>

#include "zorp/IBase.h"
#include "zorp/P.h"

namespace zorp {

namespace detail {

/// I, const when the object that is cast is const.
template <class I, class From>
using CastResult = std::conditional_t<std::is_const_v<From>, const I, I>;

template <class I>
const I* cast(const IBase* object, bool followDelegate) {
  const IBase* delegate = nullptr;
  const IBase::CastCandidate* candidate = nullptr;
  if (!object || !object->queryCast(typeid(I), delegate, candidate)) return nullptr;
  if (delegate && followDelegate) return cast<I>(delegate, true);
  const I* result = dynamic_cast<const I*>(object);
  for (; !result && candidate; candidate = candidate->next) result = cast<I>(candidate->object, false);
  return result;
}

[[noreturn]] void raiseCastError(const IBase* object, const std::type_info& target);

}  // namespace detail

/// The object as an I, or null when neither it nor the delegate or candidates that its queryCast() names is one.
/// Null gives null. No reference is added.
template <class I, class From>
detail::CastResult<I, From>* castTo(From* object) {
  return const_cast<detail::CastResult<I, From>*>(detail::cast<I>(object, true));
}

template <class I, class From>
detail::CastResult<I, From>* castTo(const P<From>& object) {
  return castTo<I>(object.get());
}

/// As castTo(), but throws CCastError for an object that is no I. Null still gives null.
template <class I, class From>
detail::CastResult<I, From>* castToOrThrow(From* object) {
  auto* const result = castTo<I>(object);
  if (object && !result) detail::raiseCastError(object, typeid(I));
  return result;
}

template <class I, class From>
detail::CastResult<I, From>* castToOrThrow(const P<From>& object) {
  return castToOrThrow<I>(object.get());
}

}  // namespace zorp
