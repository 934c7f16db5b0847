#pragma once

#include <cstdint>

#include "zorp/CObject.h"

namespace zorp {

/// A number or a truth value as a library object, so that a CValueList can hold it. Each kind of value has an
/// interface of its own (IBool, IInt, ...), which is what a reader casts to.
template <class T>
class IBoxedValue : public virtual IBase {
 public:
  virtual void setValue(T value) = 0;
  virtual T getValue() const = 0;
};

using IBool = IBoxedValue<bool>;
using IInt = IBoxedValue<int32_t>;
using IInt64 = IBoxedValue<int64_t>;
using IFloat = IBoxedValue<float>;
using IDouble = IBoxedValue<double>;

/// Holds one value; it has no lock.
template <class T>
class TBoxedValue : public CObject, public IBoxedValue<T> {
 public:
  explicit TBoxedValue(T value = T{}) : value_(value) {}

  void setValue(T value) override { value_ = value; }
  T getValue() const override { return value_; }

 private:
  T value_;
};

using CBool = TBoxedValue<bool>;
using CInt = TBoxedValue<int32_t>;
using CInt64 = TBoxedValue<int64_t>;
using CFloat = TBoxedValue<float>;
using CDouble = TBoxedValue<double>;

}  // namespace zorp
