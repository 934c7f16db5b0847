#pragma once

#include <cstdint>

#include "zorp/IFileType.h"

namespace zorp::win32 {

/// What only a Windows file type tells.
class IWin32FileType : public virtual IFileType {
 public:
  /// A category of perceived type ("Image Files"), which gathers the extensions of its members.
  virtual bool isCategory() = 0;
  /// The shell's perceived type: 1 text, 2 image, 3 audio, 4 video, 5 compressed, 7 system; 0 for none.
  virtual int32_t getPerceivedType() = 0;
};

}  // namespace zorp::win32
