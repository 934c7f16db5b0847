#include "zorp/COSVersionInfo.h"

namespace zorp {

COSVersionInfo::COSVersionInfo(const String& name, int32_t major, int32_t minor, int32_t build, int32_t revision)
    : CVersion(major, minor, build, revision), name_(name) {}

}  // namespace zorp
