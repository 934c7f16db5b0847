#pragma once

#include <cstdint>

#include "zorp/IConstEnum.h"

namespace zorp {

class IArray;

/// The array of IArray for objects that its holders only read. The same rules hold.
class IConstArray : public virtual IBase {
 public:
  using CompareFunction = int32_t (*)(const PC<IBase>* a, const PC<IBase>* b, void* userData);

  virtual void add(const IBase* element) = 0;
  virtual void addEnum(IConstEnum* elements) = 0;
  virtual void insert(int32_t index, const IBase* element) = 0;
  virtual void insertEnum(int32_t index, IConstEnum* elements) = 0;
  virtual void insertConstArray(int32_t index, IConstArray* other) = 0;
  virtual void insertArray(int32_t index, IArray* other) = 0;
  virtual void insertBefore(const IBase* existing, const IBase* element) = 0;
  virtual void insertEnumBefore(const IBase* existing, IConstEnum* elements) = 0;
  virtual void insertConstArrayBefore(const IBase* existing, IConstArray* other) = 0;
  virtual void insertArrayBefore(const IBase* existing, IArray* other) = 0;
  virtual bool remove(const IBase* element) = 0;
  virtual void removeAt(int32_t index) = 0;
  virtual void removeEnum(IConstEnum* elements) = 0;
  virtual void clear() = 0;
  virtual void move(int32_t index, const IBase* element) = 0;
  virtual void moveAt(int32_t toIndex, int32_t fromIndex) = 0;
  virtual int32_t indexOf(const IBase* element) = 0;
  virtual int32_t indexOfFrom(int32_t start, const IBase* element) = 0;
  virtual int32_t getCount() = 0;
  virtual void setCount(int32_t count) = 0;
  virtual int32_t getSize() = 0;
  virtual const IBase* get(int32_t index) = 0;
  virtual void set(int32_t index, const IBase* element) = 0;
  /// Forward only.
  virtual P<IConstEnum> getConstEnum() = 0;
  virtual bool contains(const IBase* element) = 0;
  virtual bool isEmpty() = 0;
  virtual void removeAll() = 0;
  virtual void compact() = 0;
  virtual const IBase* getAt(int32_t index) = 0;
  virtual void sortBy(CompareFunction compare, void* userData) = 0;
  virtual void sort(bool ascending) = 0;
};

}  // namespace zorp
