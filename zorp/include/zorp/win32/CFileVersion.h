#pragma once

#include <windows.h>

#include "zorp/CVersion.h"

namespace zorp::win32 {

/// The file version of a version resource.
class CFileVersion : public CVersion {
 public:
  explicit CFileVersion(const VS_FIXEDFILEINFO* info);
};

}  // namespace zorp::win32
