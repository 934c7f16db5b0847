#pragma once

#include <cstdint>

#include "zorp/IBase.h"
#include "zorp/IFileType.h"
#include "zorp/P.h"
#include "zorp/String.h"

namespace zorp {

class IURI;

/// The caller's side of a walk over all file types.
class IFileTypeVisitor : public virtual IBase {
 public:
  /// False stops the walk.
  virtual bool visit(IFileType* type, intptr_t context) = 0;
};

/// Answers what kind of file an extension or a file is. Takes no lock: one thread at a time.
class IFileTypesManager : public virtual IBase {
 public:
  /// Visits every type, then the categories of perceived types; false when the visitor refused one. A null visitor
  /// is allowed. The first complete walk reads the registry; later ones replay what it found.
  virtual bool enumFileTypes(IFileTypeVisitor* visitor, intptr_t context) = 0;
  /// The type of an extension given with its dot, or null when it has none.
  virtual P<IFileType> getFileTypeByExtension(const String& extension) = 0;
  /// The type of a file, or null when the shell knows nothing of it. Folders, programs and shortcuts are asked by
  /// their own path, other files by their extension.
  virtual P<IFileType> getFileTypeOfFile(const IURI* uri) = 0;
};

/// The process-wide file-types manager. On real Windows the calling thread must have COM initialised.
const P<IFileTypesManager>& getFileTypesManager();

}  // namespace zorp
