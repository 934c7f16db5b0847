#pragma once

#include "zorp/IBase.h"
#include "zorp/P.h"
#include "zorp/String.h"

namespace zorp {

/// Texts for people, looked up by a dotted message key such as "zorp.CFileNotFoundError.Desc" (compared exactly,
/// case included), with an optional fallback localizer for the keys it has no text for. Every operation may be called
/// from any thread.
class IStringLocalizer : public virtual IBase {
 public:
  /// Removes every text; the fallback stays.
  virtual void clear() = 0;
  /// `fallback` may be null. A chain of fallbacks must not lead back to a localizer in it.
  virtual void setFallback(IStringLocalizer* fallback) = 0;
  /// A null text counts as none.
  virtual void setText(const String& key, const String& text) = 0;
  /// The text stored for the key (an empty one too), else the fallback's answer, else `defaultText` itself.
  virtual String localize(const String& key, const String& defaultText) = 0;
};

}  // namespace zorp
