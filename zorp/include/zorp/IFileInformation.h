#pragma once

#include <cstdint>

#include "zorp/IBase.h"
#include "zorp/IFileTimes.h"
#include "zorp/P.h"
#include "zorp/String.h"

namespace zorp {

namespace win32 {
class CFileVersion;
}

/// A snapshot of one file: the texts and the fixed version of its version resource, its size and its times. Texts
/// that the resource lacks are empty.
class IFileInformation : public virtual IBase {
 public:
  virtual String getCompanyName() const = 0;
  virtual String getLegalCopyright() const = 0;
  virtual String getLegalTrademarks() const = 0;
  virtual String getOriginalFilename() const = 0;
  virtual String getProductName() const = 0;
  virtual String getProductVersion() const = 0;
  virtual String getFileDescription() const = 0;
  virtual String getInternalName() const = 0;
  /// The file has a fixed version record.
  virtual bool hasVersion() const = 0;
  /// The file version, or null.
  virtual P<win32::CFileVersion> getVersion() const = 0;
  /// In bytes.
  virtual int64_t getSize() const = 0;
  virtual P<IFileTimes> getFileTimes() const = 0;
};

}  // namespace zorp
