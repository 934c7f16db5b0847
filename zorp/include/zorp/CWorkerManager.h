#pragma once

#include <cstdint>
#include <functional>

#include "zorp/CObject.h"
#include "zorp/IWorkerManager.h"
#include "zorp/TFrailArray.h"

namespace zorp {

/// The greatest common divisor by Euclid's algorithm with signed remainders; 1 when either number is 0.
int32_t gcd(int32_t a, int32_t b);

/// A worker manager without a lock: its owner serialises the calls. Its interval is the greatest common divisor of its
/// workers' non-zero intervals, at least 1, or 0 when none has one; a change travels up to the managers that hold it.
class CWorkerManager : public CObject, public virtual IWorkerManager {
 public:
  CWorkerManager();
  /// Tells every worker that this manager lets go of it.
  ~CWorkerManager() override;

  /// Runs the workers, the last added first. A worker may add or remove workers while it runs: each one still in the
  /// list when its turn comes is called once, and those added meanwhile wait for the next pass.
  void work() override;
  int32_t getInterval() override { return interval_; }
  void addManager(IWorkerManager* manager) override;
  bool removeManager(IWorkerManager* manager) override;

  void addFrailWorker(IWorker* worker) override;
  void addWorker(IWorker* worker) override;
  void removeWorker(IWorker* worker) override;
  void updateInterval(IWorker* worker) override;

 protected:
  /// Recomputes the interval from the workers and tells the managers, the last added first.
  virtual void recalculateInterval();

  /// The walk of work(), for owners that run each worker in their own way (with a lock released, say). `run` gets a
  /// counted reference to the worker.
  void forEachWorker(const std::function<void(IWorker*)>& run);

  int32_t getWorkerCount() const;

 private:
  void add(IWorker* worker, bool strong);

  TFrailArray<IWorker> workers_;
  int32_t interval_ = 0;
  TFrailArray<IWorkerManager> managers_;
};

}  // namespace zorp
