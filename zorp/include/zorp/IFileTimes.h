#pragma once

#include <cstdint>

#include "zorp/CDateTime.h"
#include "zorp/IBase.h"

namespace zorp {

/// The three times of one file. The counts are milliseconds since 1900-01-01 00:00; a time that could not be read is
/// 0. Immutable, so any thread may read it.
class IFileTimes : public virtual IBase {
 public:
  virtual CDateTime getCreationTime() const = 0;
  virtual CDateTime getLastAccessTime() const = 0;
  virtual CDateTime getLastWriteTime() const = 0;
  virtual int64_t getCreationTimeMillis() const = 0;
  virtual int64_t getLastAccessTimeMillis() const = 0;
  virtual int64_t getLastWriteTimeMillis() const = 0;
};

}  // namespace zorp
