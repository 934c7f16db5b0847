#pragma once

#include "zorp/IBase.h"

namespace zorp {

class IInStream;
class IOutStream;

/// An object that can write itself to a stream and read itself back. Integers go as four bytes, least significant
/// first, so that what one build stores every build can load.
class ISerializable : public virtual IBase {
 public:
  virtual void store(IOutStream& stream) const = 0;
  /// Throws what the stream throws when it ends early.
  virtual bool load(IInStream& stream) = 0;
};

}  // namespace zorp
