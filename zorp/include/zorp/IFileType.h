#pragma once

#include "zorp/IBase.h"
#include "zorp/P.h"
#include "zorp/String.h"

namespace zorp {

class IEnum;
class IURI;

/// What kind of file an extension or a file is.
class IFileType : public virtual IBase {
 public:
  /// An icon URI of the type, or null.
  virtual P<IURI> getIconURI() = 0;
  /// The display name of the type.
  virtual String getName() = 0;
  /// The extensions of the type, each with its dot, as strings.
  virtual P<IEnum> getExtensions() = 0;
  /// The friendly name of the associated application.
  virtual String getApplicationName() = 0;
  /// The associated application's executable, or null.
  virtual P<IURI> getApplicationURI() = 0;
};

}  // namespace zorp
