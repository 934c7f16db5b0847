#include "zorp/CVersion.h"

#include <string>

#include "zorp/String.h"

namespace zorp {

CVersion::CVersion(int32_t major, int32_t minor, int32_t build, int32_t revision)
    : major_(major), minor_(minor), build_(build), revision_(revision) {}

String CVersion::toString() const {
  const std::string text = std::to_string(major_) + "." + std::to_string(minor_) + "." + std::to_string(build_) + "." +
                           std::to_string(revision_);
  return text.c_str();
}

}  // namespace zorp
