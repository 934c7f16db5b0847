#pragma once

#include <cstdint>

#include "zorp/IBase.h"
#include "zorp/P.h"

namespace zorp {

/// A manual-reset event: once set it stays set until reset. Any thread may call.
class ISignal : public virtual IBase {
 public:
  virtual void set() = 0;
  virtual void reset() = 0;
  /// Whether it is set, without waiting.
  virtual bool isSet() = 0;
  /// Waits up to `timeoutMillis` (-1 without limit) and tells whether the signal was set.
  virtual bool wait(int64_t timeoutMillis) = 0;
};

/// Makes signals. Any thread may call.
class ISignalFactory : public virtual IBase {
 public:
  /// A new signal, not set. Throws when the system has none to give.
  virtual P<ISignal> createSignal() = 0;
};

/// The process-wide signal factory.
const P<ISignalFactory>& getSignalFactory();

}  // namespace zorp
