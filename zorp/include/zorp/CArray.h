#pragma once

#include "zorp/CObject.h"
#include "zorp/IArray.h"
#include "zorp/TCleaningSimpleArray.h"

namespace zorp {

/// The library's array of objects.
class CArray : public CObject, public virtual IArray, public TCreatable<CArray> {
 public:
  class CEnum;
  class CConstEnum;

  /// A step of 0 or less is 10, the step that the library uses.
  explicit CArray(int32_t growthStep = 10);

  void add(IBase* element) override;
  void addEnum(IEnum* elements) override;
  void addArray(IArray* other) override;
  void insert(int32_t index, IBase* element) override;
  void insertEnum(int32_t index, IEnum* elements) override;
  void insertArray(int32_t index, IArray* other) override;
  void insertBefore(IBase* existing, IBase* element) override;
  void insertEnumBefore(IBase* existing, IEnum* elements) override;
  void insertArrayBefore(IBase* existing, IArray* other) override;
  bool remove(IBase* element) override;
  void removeAt(int32_t index) override;
  void removeEnum(IEnum* elements) override;
  void removeArray(IArray* other) override;
  void clear() override;
  void move(int32_t index, IBase* element) override;
  void moveAt(int32_t toIndex, int32_t fromIndex) override;
  int32_t indexOf(IBase* element) override;
  int32_t indexOfFrom(int32_t start, IBase* element) override;
  void setCount(int32_t count) override;
  int32_t getCount() override;
  IBase* get(int32_t index) override;
  void set(int32_t index, IBase* element) override;
  int32_t getSize() override;
  P<IEnum> getEnum() override;
  P<IConstEnum> getConstEnum() override;
  P<IEnum> getReverseEnum() override;
  P<IConstEnum> getReverseConstEnum() override;
  bool contains(IBase* element) override;
  bool isEmpty() override;
  void removeAll() override;
  void compact() override;
  IBase* getAt(int32_t index) override;
  void sortBy(CompareFunction compare, void* userData) override;
  void sort(bool ascending) override;

  int32_t getCapacity() const { return elements_->getCapacity(); }

 private:
  using Store = TCleaningSimpleArray<P<IBase>>;

  const P<Store> elements_;
};

}  // namespace zorp
