#pragma once

#include "zorp/CObject.h"
#include "zorp/IConstArray.h"
#include "zorp/TCleaningSimpleArray.h"

namespace zorp {

/// The library's array of objects that its holders only read. It grows by 10 elements at a time.
class CConstArray : public CObject, public virtual IConstArray, public TCreatable<CConstArray> {
 public:
  class CConstEnum;

  CConstArray();

  void add(const IBase* element) override;
  void addEnum(IConstEnum* elements) override;
  void insert(int32_t index, const IBase* element) override;
  void insertEnum(int32_t index, IConstEnum* elements) override;
  void insertConstArray(int32_t index, IConstArray* other) override;
  void insertArray(int32_t index, IArray* other) override;
  void insertBefore(const IBase* existing, const IBase* element) override;
  void insertEnumBefore(const IBase* existing, IConstEnum* elements) override;
  void insertConstArrayBefore(const IBase* existing, IConstArray* other) override;
  void insertArrayBefore(const IBase* existing, IArray* other) override;
  bool remove(const IBase* element) override;
  void removeAt(int32_t index) override;
  void removeEnum(IConstEnum* elements) override;
  void clear() override;
  void move(int32_t index, const IBase* element) override;
  void moveAt(int32_t toIndex, int32_t fromIndex) override;
  int32_t indexOf(const IBase* element) override;
  int32_t indexOfFrom(int32_t start, const IBase* element) override;
  int32_t getCount() override;
  void setCount(int32_t count) override;
  int32_t getSize() override;
  const IBase* get(int32_t index) override;
  void set(int32_t index, const IBase* element) override;
  P<IConstEnum> getConstEnum() override;
  bool contains(const IBase* element) override;
  bool isEmpty() override;
  void removeAll() override;
  void compact() override;
  const IBase* getAt(int32_t index) override;
  void sortBy(CompareFunction compare, void* userData) override;
  void sort(bool ascending) override;

  int32_t getCapacity() const { return elements_->getCapacity(); }

 private:
  using Store = TCleaningSimpleArray<PC<IBase>>;

  P<Store> elements_;
};

}  // namespace zorp
