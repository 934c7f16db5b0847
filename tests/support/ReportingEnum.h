#pragma once

#include <cstdint>
#include <utility>

#include "zorp/CObject.h"
#include "zorp/IEnum.h"

namespace zorp::test {

/// Yields what another enumerator yields, but reports a count of the test's choosing: -1 for one that cannot tell,
/// or more than it has for one that lies.
class ReportingEnum : public CObject, public virtual IEnum {
 public:
  ReportingEnum(P<IEnum> inner, int32_t reportedCount) : inner_(std::move(inner)), reportedCount_(reportedCount) {}

  bool hasMore() override { return inner_->hasMore(); }
  int32_t getCount() override { return reportedCount_; }
  void reset() override { inner_->reset(); }

 protected:
  P<IBase> nextElement() override { return inner_->next(); }

 private:
  const P<IEnum> inner_;
  const int32_t reportedCount_;
};

}  // namespace zorp::test
