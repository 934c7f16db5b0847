#include "zorp/CWorkerManager.h"

namespace zorp {

int32_t gcd(int32_t a, int32_t b) {
  if (a == 0 || b == 0) return 1;
  while (b != 0) {
    const int32_t remainder = a % b;
    a = b;
    b = remainder;
  }
  return a;
}

CWorkerManager::CWorkerManager() = default;

CWorkerManager::~CWorkerManager() {
  for (int32_t i = workers_.getCount() - 1; i >= 0; --i) {
    if (i >= workers_.getCount()) continue;
    const P<IWorker> worker = dynamic_cast<IWorker*>(workers_.getAt(i));
    if (worker) worker->removeManager(this);
  }
  interval_ = 0;
}

void CWorkerManager::work() {
  forEachWorker([](IWorker* worker) { worker->work(); });
}

void CWorkerManager::forEachWorker(const std::function<void(IWorker*)>& run) {
  // The walk keeps this manager alive: a worker may drop the last reference to it.
  const P<CWorkerManager> self = this;
  workers_.forEach(run);
}

int32_t CWorkerManager::getWorkerCount() const { return workers_.getCount(); }

void CWorkerManager::addManager(IWorkerManager* manager) { managers_.add(manager, false); }

bool CWorkerManager::removeManager(IWorkerManager* manager) { return managers_.remove(manager); }

void CWorkerManager::addFrailWorker(IWorker* worker) { add(worker, false); }

void CWorkerManager::addWorker(IWorker* worker) { add(worker, true); }

void CWorkerManager::add(IWorker* worker, bool strong) {
  workers_.add(worker, strong);
  recalculateInterval();
  worker->addManager(this);
}

void CWorkerManager::removeWorker(IWorker* worker) {
  const P<IWorker> keep = worker;  // a strong entry may hold the last reference
  worker->removeManager(this);
  workers_.remove(worker);
  recalculateInterval();
}

void CWorkerManager::updateInterval(IWorker* /*worker*/) { recalculateInterval(); }

void CWorkerManager::recalculateInterval() {
  interval_ = 0;
  for (int32_t i = 0; i < workers_.getCount(); ++i) {
    const P<IWorker> worker = dynamic_cast<IWorker*>(workers_.getAt(i));
    if (!worker) continue;
    int32_t value = worker->getInterval();
    if (value == 0) continue;
    if (interval_ != 0) value = gcd(value, interval_);
    interval_ = value;
    if (interval_ <= 1) {
      interval_ = 1;
      break;
    }
  }
  for (int32_t i = managers_.getCount() - 1; i >= 0; --i) {
    if (i >= managers_.getCount()) continue;
    const P<IWorkerManager> manager = dynamic_cast<IWorkerManager*>(managers_.getAt(i));
    if (manager) manager->updateInterval(this);
  }
}

}  // namespace zorp
