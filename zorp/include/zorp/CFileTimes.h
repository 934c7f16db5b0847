#pragma once

#include <cstdint>

#include "zorp/CObject.h"
#include "zorp/IFileTimes.h"

namespace zorp {

/// File times from three millisecond counts.
class CFileTimes : public CObject, public virtual IFileTimes {
 public:
  /// With `isUTC` the counts are UTC and the dates come out in UTC; otherwise they are local time.
  CFileTimes(int64_t creation, int64_t lastAccess, int64_t lastWrite, bool isUTC);

  CDateTime getCreationTime() const override;
  CDateTime getLastAccessTime() const override;
  CDateTime getLastWriteTime() const override;
  int64_t getCreationTimeMillis() const override { return creation_; }
  int64_t getLastAccessTimeMillis() const override { return lastAccess_; }
  int64_t getLastWriteTimeMillis() const override { return lastWrite_; }

 protected:
  CDateTime toDateTime(int64_t millis) const;

  int64_t creation_;
  int64_t lastAccess_;
  int64_t lastWrite_;
  bool isUTC_;
};

}  // namespace zorp
