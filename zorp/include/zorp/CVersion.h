#pragma once

#include <cstdint>

#include "zorp/CObject.h"

namespace zorp {

/// A version of four numbers. Its text is "major.minor.build.revision".
class CVersion : public CObject {
 public:
  CVersion(int32_t major, int32_t minor, int32_t build, int32_t revision);

  String toString() const override;

  int32_t getMajor() const { return major_; }
  int32_t getMinor() const { return minor_; }
  int32_t getBuild() const { return build_; }
  int32_t getRevision() const { return revision_; }

 private:
  int32_t major_;
  int32_t minor_;
  int32_t build_;
  int32_t revision_;
};

}  // namespace zorp
