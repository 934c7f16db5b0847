#pragma once

#include <cstdint>

#include "zorp/IBase.h"

namespace zorp {

class IWorkerManager;

/// An object that wants to be called every so many milliseconds. It is run by the worker managers that hold it, on
/// their owner's thread; a worker whose interval changes calls updateInterval(this) on each of them.
class IWorker : public virtual IBase {
 public:
  /// Does one period's work. It may add or remove workers of the managers that run it.
  virtual void work() = 0;
  /// The period in milliseconds; 0 when the worker has no periodic need.
  virtual int32_t getInterval() = 0;
  /// Called by a manager that now holds this worker. No reference is taken: the manager removes itself first.
  virtual void addManager(IWorkerManager* manager) = 0;
  /// False when the manager did not hold this worker.
  virtual bool removeManager(IWorkerManager* manager) = 0;
};

}  // namespace zorp
