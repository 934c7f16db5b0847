/*
 * Keeps three file times as millisecond counts and builds a new CDateTime whenever a getter is
 * called; isUTC_ decides for all three whether the counts are read as UTC or as local time.
 */
#include "zorp/CFileTimes.h"

namespace zorp {

CFileTimes::CFileTimes(int64_t creation, int64_t lastAccess, int64_t lastWrite, bool isUTC)
    : creation_(creation), lastAccess_(lastAccess), lastWrite_(lastWrite), isUTC_(isUTC) {}

CDateTime CFileTimes::toDateTime(int64_t millis) const {
  return isUTC_ ? CDateTime::fromUTCMillis(millis) : CDateTime::fromLocalMillis(millis);
}

CDateTime CFileTimes::getCreationTime() const { return toDateTime(creation_); }

CDateTime CFileTimes::getLastAccessTime() const { return toDateTime(lastAccess_); }

CDateTime CFileTimes::getLastWriteTime() const { return toDateTime(lastWrite_); }

}  // namespace zorp
