#pragma once

#include "zorp/CObject.h"
#include "zorp/IMutexFactory.h"

namespace zorp::win32 {

/// In-process mutexes are critical sections, global ones named kernel mutexes.
class CMutexFactory : public CObject, public virtual IMutexFactory {
 public:
  P<IMutex> createMutex() override;
  P<IMutex> createGlobalMutex(const String& name) override;
};

}  // namespace zorp::win32
