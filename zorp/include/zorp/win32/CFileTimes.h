#pragma once

#include "zorp/CFileTimes.h"
#include "zorp/IURI.h"

namespace zorp::win32 {

/// The times of exactly the local file named, also where a name ends in a dot or a blank, in UTC. Nothing throws: a
/// file that cannot be opened for reading (missing, locked, a folder) or whose times cannot be read gives three times
/// of 0, 1900-01-01 00:00:00 UTC.
class CFileTimes : public zorp::CFileTimes {
 public:
  explicit CFileTimes(const IURI* uri);
};

}  // namespace zorp::win32
