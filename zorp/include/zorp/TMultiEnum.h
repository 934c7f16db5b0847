#pragma once

#include "zorp/CArray.h"
#include "zorp/CObjectError.h"

namespace zorp {

/// The enumerators of Enum (IEnum or IConstEnum) that add() was given, one after the other, as one enumerator. It
/// reads them in place, so they advance for everyone who holds them, and reset() does not rewind them. The first call
/// of any enumerator operation ends the adding for good.
template <class Enum>
class TMultiEnum : public CObject, public virtual Enum {
 public:
  TMultiEnum() : subEnums_(makeObject<CArray>(10)) {}

  /// Throws CInvalidObjectStateError once enumerating has begun, CInvalidArgError for null.
  void add(Enum* sub) {
    if (started_) throw CInvalidObjectStateError(addedTooLateText(), this);
    if (!sub) throw CInvalidArgError("no sub enum was given", addMethodName(), this);
    subEnums_->add(sub);
    const int32_t count = sub->getCount();
    if (count == -1) {
      total_ = -1;
    } else if (total_ != -1) {
      total_ += count;
    }
  }

  bool hasMore() override {
    started_ = true;
    advance();
    return current_;
  }
  /// The sum of the counts that the sub-enumerators reported when they were added; -1 when one did not know.
  int32_t getCount() override {
    started_ = true;
    return total_;
  }
  void reset() override {
    started_ = true;
    index_ = 0;
    current_ = nullptr;
  }

 protected:
  /// The text of the error that add() throws once enumerating has begun.
  virtual const char* addedTooLateText() const = 0;
  /// How errors name add().
  virtual const char* addMethodName() const = 0;

  /// The next element of the first sub-enumerator that has one.
  auto take() {
    started_ = true;
    advance();
    if (!current_) throw CEndOfEnumError(this);
    return current_->next();
  }

 private:
  void advance() {
    if (current_ && !current_->hasMore()) {
      current_ = nullptr;
      ++index_;
    }
    while (!current_ && index_ < subEnums_->getCount()) {
      current_ = dynamic_cast<Enum*>(subEnums_->get(index_));
      if (current_ && current_->hasMore()) return;
      current_ = nullptr;
      ++index_;
    }
  }

  const P<IArray> subEnums_;
  P<Enum> current_;
  int32_t index_ = 0;
  int32_t total_ = 0;
  bool started_ = false;
};

}  // namespace zorp
