#pragma once

#include "zorp/IWorker.h"

namespace zorp {

/// Runs a list of workers at the greatest common divisor of their intervals. A manager is itself a worker, so managers
/// nest; the system object is the top one.
class IWorkerManager : public virtual IWorker {
 public:
  /// Adds the worker without a reference: it must be removed before it is destroyed.
  virtual void addFrailWorker(IWorker* worker) = 0;
  /// Adds the worker and keeps a reference to it while it stays in the list.
  virtual void addWorker(IWorker* worker) = 0;
  /// Takes the worker out; a worker that is not in the list is still told, and the interval is still recomputed.
  virtual void removeWorker(IWorker* worker) = 0;
  /// Told by a worker whose interval has changed.
  virtual void updateInterval(IWorker* worker) = 0;
};

}  // namespace zorp
