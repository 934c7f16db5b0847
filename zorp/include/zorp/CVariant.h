#pragma once

#include <cstdint>
#include <utility>

#include "zorp/CObject.h"
#include "zorp/IVariant.h"
#include "zorp/String.h"

namespace zorp {

namespace detail {
String variantText(bool value);
String variantText(int32_t value);
String variantText(int64_t value);
String variantText(uint64_t value);
String variantText(double value);
inline String variantText(const String& value) { return value; }
}  // namespace detail

/// A variant that holds one immutable value of type T. The scalar kinds below are its only instances.
template <class T>
class CVariant : public CObject, public IVariant {
 public:
  explicit CVariant(T value) : value_(std::move(value)) {}

  virtual const T& getValue() const { return value_; }

  String toText() const override { return detail::variantText(value_); }

 private:
  const T value_;
};

// Each kind is a class of its own, so that castTo() tells them apart and errors name them.

class CVariantBoolean final : public CVariant<bool>, public TCreatable<CVariantBoolean> {
 public:
  using CVariant::CVariant;
  P<IVariant> clone() const override { return makeObject<CVariantBoolean>(getValue()); }
};

class CVariantInt64 final : public CVariant<int64_t> {
 public:
  using CVariant::CVariant;
  P<IVariant> clone() const override { return makeObject<CVariantInt64>(getValue()); }
};

class CVariantDouble final : public CVariant<double> {
 public:
  using CVariant::CVariant;
  P<IVariant> clone() const override { return makeObject<CVariantDouble>(getValue()); }
};

/// Shares the string object it is given: strings never change, so this is a full copy.
class CVariantString final : public CVariant<String>, public TCreatable<CVariantString> {
 public:
  using CVariant::CVariant;
  P<IVariant> clone() const override { return makeObject<CVariantString>(getValue()); }
};

/// Nothing in the library makes one; the printer and the JSON store understand it.
class CVariantInt32 final : public CVariant<int32_t> {
 public:
  using CVariant::CVariant;
  P<IVariant> clone() const override { return makeObject<CVariantInt32>(getValue()); }
};

/// Nothing in the library makes one; the printer and the JSON store understand it.
class CVariantUInt64 final : public CVariant<uint64_t> {
 public:
  using CVariant::CVariant;
  P<IVariant> clone() const override { return makeObject<CVariantUInt64>(getValue()); }
};

}  // namespace zorp
