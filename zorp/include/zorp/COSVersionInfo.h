#pragma once

#include "zorp/CVersion.h"
#include "zorp/String.h"

namespace zorp {

/// The operating system's version and display name. Its text is the version alone.
class COSVersionInfo : public CVersion {
 public:
  COSVersionInfo(const String& name, int32_t major, int32_t minor, int32_t build, int32_t revision);

  const String& getName() const { return name_; }

 private:
  String name_;
};

}  // namespace zorp
