#pragma once

#include "zorp/CObject.h"
#include "zorp/CValueList.h"
#include "zorp/IMutex.h"
#include "zorp/IStringLocalizer.h"

namespace zorp {

/// Holds its own mutex for the whole of every operation, also while it asks its fallback.
class CStringLocalizer : public CObject, public virtual IStringLocalizer {
 public:
  CStringLocalizer();
  ~CStringLocalizer() override;

  void clear() override;
  void setFallback(IStringLocalizer* fallback) override;
  void setText(const String& key, const String& text) override;
  String localize(const String& key, const String& defaultText) override;

 private:
  CValueList texts_;
  P<IStringLocalizer> fallback_;
  const P<IMutex> mutex_;
};

}  // namespace zorp
