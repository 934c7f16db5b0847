#pragma once

#include "zorp/IMutex.h"
#include "zorp/P.h"

namespace zorp {

/// Makes every lock of the library. Any thread may call.
class IMutexFactory : public virtual IBase {
 public:
  /// A new mutex for the threads of this process.
  virtual P<IMutex> createMutex() = 0;
  /// The system-wide mutex of that name, made or opened; throws CException when it is neither. It can still be locked
  /// after an owner has ended without unlocking it.
  virtual P<IMutex> createGlobalMutex(const String& name) = 0;
};

/// A new factory of the system's mutexes, for an owner that must not share the process-wide one.
P<IMutexFactory> createMutexFactory();

/// The process-wide factory. It is no service: it exists before the registry and outlives it.
const P<IMutexFactory>& getMutexFactory();

/// A new in-process mutex from the process-wide factory.
P<IMutex> createMutex();
inline void createMutex(P<IMutex>& out) { out = createMutex(); }

/// The outermost lock of the library, held while the service registry is made.
const P<IMutex>& getLibraryMutex();

}  // namespace zorp
