#pragma once

#include "zorp/CObjectError.h"
#include "zorp/IEnum.h"
#include "zorp/TCleaningSimpleArray.h"

namespace zorp {

/// Walks an array's element store by index, forward or backward. It reads the store as it is at each call and keeps
/// it alive, so it goes on working after the array has been released.
template <class Element, class Interface>
class TIndexEnum : public CObject, public virtual Interface {
 public:
  using Store = TCleaningSimpleArray<Element>;

  TIndexEnum(const P<Store>& store, bool reverse) : store_(store), reverse_(reverse), index_(start()) {}

  bool hasMore() override { return index_ >= 0 && index_ < store_->getCount(); }
  int32_t getCount() override { return store_->getCount(); }
  void reset() override { index_ = start(); }

 protected:
  Element take() {
    if (!hasMore()) throw CEndOfEnumError(this);
    Element element = (*store_)[index_];
    index_ += reverse_ ? -1 : 1;
    return element;
  }

 private:
  int32_t start() const { return reverse_ ? store_->getCount() - 1 : 0; }

  const P<Store> store_;
  const bool reverse_;
  int32_t index_;  // of the next element
};

template <class Element>
class TIndexMutableEnum : public TIndexEnum<Element, IEnum> {
 public:
  using TIndexEnum<Element, IEnum>::TIndexEnum;

 protected:
  P<IBase> nextElement() override { return this->take(); }
};

template <class Element>
class TIndexConstEnum : public TIndexEnum<Element, IConstEnum> {
 public:
  using TIndexEnum<Element, IConstEnum>::TIndexEnum;

 protected:
  PC<IBase> nextConst() override { return this->take(); }
};

}  // namespace zorp
