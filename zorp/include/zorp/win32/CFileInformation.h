#pragma once

#include <cstdint>

#include "zorp/CObject.h"
#include "zorp/IFileInformation.h"
#include "zorp/IFileTimes.h"
#include "zorp/IURI.h"
#include "zorp/win32/CFileVersion.h"

namespace zorp::win32 {

/// The version resource, size and times of one file, read when the object is made. A file without a version resource
/// has eight empty texts and no version, and so has one whose path has a name that ends in a dot or a blank: Windows
/// would read the resource of another file for it. The size and times are always those of exactly the file named.
class CFileInformation : public CObject, public virtual IFileInformation {
 public:
  /// Throws CFileNotFoundError for a file that is not there.
  explicit CFileInformation(const IURI* uri);

  String getCompanyName() const override { return texts_[0]; }
  String getLegalCopyright() const override { return texts_[1]; }
  String getLegalTrademarks() const override { return texts_[2]; }
  String getOriginalFilename() const override { return texts_[3]; }
  String getProductName() const override { return texts_[4]; }
  String getProductVersion() const override { return texts_[5]; }
  String getFileDescription() const override { return texts_[6]; }
  String getInternalName() const override { return texts_[7]; }
  bool hasVersion() const override { return version_ != nullptr; }
  P<CFileVersion> getVersion() const override { return version_; }
  int64_t getSize() const override { return size_; }
  P<IFileTimes> getFileTimes() const override { return times_; }

 private:
  void readVersionResource(const IURI* uri);

  String texts_[8];
  P<CFileVersion> version_;
  int64_t size_ = 0;
  P<IFileTimes> times_;
};

}  // namespace zorp::win32
