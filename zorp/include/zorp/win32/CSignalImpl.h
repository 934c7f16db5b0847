#pragma once

#include <windows.h>

#include <cstdint>

#include "zorp/CObject.h"
#include "zorp/ISignal.h"
#include "zorp/win32/resources.h"

namespace zorp::win32 {

/// A manual-reset event of Windows, unnamed: it stays set until reset. Any thread may set, reset and wait.
class CSignalImpl : public CObject, public virtual ISignal {
 public:
  /// Throws the system's error when no event can be made.
  CSignalImpl();

  void set() override;
  void reset() override;
  bool isSet() override;
  bool wait(int64_t timeoutMillis) override;

 private:
  UniqueHandle event_;
};

/// Makes the signals of the process-wide signal factory.
class CSignalFactory : public CObject, public virtual ISignalFactory {
 public:
  P<ISignal> createSignal() override;
};

}  // namespace zorp::win32
