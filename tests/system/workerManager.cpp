#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "zorp/CWorkerManager.h"

namespace zorp {
namespace {

/// A worker of a fixed interval that logs its calls under its name.
class TestWorker : public CObject, public virtual IWorker {
 public:
  TestWorker(std::string name, int32_t interval, std::vector<std::string>* log = nullptr)
      : name_(std::move(name)), interval_(interval), log_(log) {}

  void work() override {
    if (log_) log_->push_back(name_);
    if (onWork) onWork();
  }
  int32_t getInterval() override { return interval_; }
  void addManager(IWorkerManager* manager) override { managers.push_back(manager); }
  bool removeManager(IWorkerManager* manager) override {
    removedFrom.push_back(manager);
    return std::erase(managers, manager) != 0;
  }

  void setInterval(int32_t interval) {
    interval_ = interval;
    for (IWorkerManager* manager : std::vector(managers)) manager->updateInterval(this);
  }

  std::function<void()> onWork;
  std::vector<IWorkerManager*> managers;
  std::vector<IWorkerManager*> removedFrom;

 private:
  std::string name_;
  int32_t interval_;
  std::vector<std::string>* log_;
};

TEST(WorkerManager, GreatestCommonDivisorTreatsZeroAsOne) {
  const struct {
    int32_t a, b, expected;
  } cases[] = {{12, 8, 4}, {8, 12, 4}, {0, 5, 1}, {5, 0, 1}, {7, 7, 7}, {100, 250, 50}, {17, 5, 1}};
  for (const auto& c : cases) EXPECT_EQ(gcd(c.a, c.b), c.expected) << c.a << ", " << c.b;
}

TEST(WorkerManager, IntervalIsTheCommonDivisorOfTheWorkersThatHaveOne) {
  const struct {
    std::vector<int32_t> intervals;
    int32_t expected;
  } cases[] = {
      {{}, 0},        {{0}, 0},      {{40, 60}, 20}, {{40, 60, 7}, 1}, {{100, 0, 250}, 50},
      {{-5, 100}, 1}, {{1, 100}, 1}, {{250}, 250},
  };
  for (const auto& c : cases) {
    const P<CWorkerManager> manager = makeObject<CWorkerManager>();
    std::vector<P<TestWorker>> workers;
    for (const int32_t interval : c.intervals) {
      workers.push_back(makeObject<TestWorker>("w", interval));
      manager->addWorker(workers.back());
    }
    EXPECT_EQ(manager->getInterval(), c.expected) << testing::PrintToString(c.intervals);
  }
}

TEST(WorkerManager, ChangesTravelUpToTheManagersThatHoldIt) {
  const P<CWorkerManager> top = makeObject<CWorkerManager>();
  const P<CWorkerManager> middle = makeObject<CWorkerManager>();
  const P<TestWorker> worker = makeObject<TestWorker>("w", 300);
  top->addWorker(middle);
  middle->addWorker(worker);
  EXPECT_EQ(top->getInterval(), 300);

  worker->setInterval(120);
  EXPECT_EQ(middle->getInterval(), 120);
  EXPECT_EQ(top->getInterval(), 120);

  middle->removeWorker(worker);
  EXPECT_EQ(top->getInterval(), 0);
  top->removeWorker(middle);
}

TEST(WorkerManager, RunsTheLastAddedFirst) {
  std::vector<std::string> log;
  const P<CWorkerManager> manager = makeObject<CWorkerManager>();
  const P<TestWorker> a = makeObject<TestWorker>("A", 10, &log);
  const P<TestWorker> b = makeObject<TestWorker>("B", 10, &log);
  const P<TestWorker> c = makeObject<TestWorker>("C", 10, &log);
  manager->addFrailWorker(a);
  manager->addFrailWorker(b);
  manager->addFrailWorker(c);
  manager->work();
  EXPECT_EQ(log, (std::vector<std::string>{"C", "B", "A"}));
  for (IWorker* worker : {a.get(), b.get(), c.get()}) manager->removeWorker(worker);
}

TEST(WorkerManager, AWorkerThatRemovesOthersLeavesEachRemainingOneCalledOnce) {
  const struct {
    const char* name;
    std::vector<std::string> removedByC;
    std::vector<std::string> expected;
  } cases[] = {
      {"the next one", {"B"}, {"C", "A"}},
      {"the next two", {"B", "A"}, {"C"}},
      {"itself and one before it", {"C", "A"}, {"C", "B"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> log;
    const P<CWorkerManager> manager = makeObject<CWorkerManager>();
    const P<TestWorker> workers[] = {makeObject<TestWorker>("A", 10, &log), makeObject<TestWorker>("B", 10, &log),
                                     makeObject<TestWorker>("C", 10, &log)};
    for (const auto& worker : workers) manager->addWorker(worker);
    workers[2]->onWork = [&] {
      for (const std::string& name : c.removedByC) manager->removeWorker(workers[name[0] - 'A']);
    };
    manager->work();
    EXPECT_EQ(log, c.expected) << c.name;
  }
}

TEST(WorkerManager, WorkersAddedDuringAPassWaitForTheNext) {
  std::vector<std::string> log;
  const P<CWorkerManager> manager = makeObject<CWorkerManager>();
  const P<TestWorker> a = makeObject<TestWorker>("A", 10, &log);
  const P<TestWorker> late = makeObject<TestWorker>("late", 10, &log);
  a->onWork = [&] {
    if (log.size() == 1) manager->addWorker(late);
  };
  manager->addWorker(a);
  manager->work();
  EXPECT_EQ(log, (std::vector<std::string>{"A"}));
  manager->work();
  EXPECT_EQ(log, (std::vector<std::string>{"A", "late", "A"}));
}

TEST(WorkerManager, RemovingAnAbsentWorkerStillTellsIt) {
  const P<CWorkerManager> manager = makeObject<CWorkerManager>();
  const P<TestWorker> kept = makeObject<TestWorker>("kept", 30);
  const P<TestWorker> stranger = makeObject<TestWorker>("stranger", 7);
  manager->addWorker(kept);
  manager->removeWorker(stranger);
  EXPECT_EQ(stranger->removedFrom, (std::vector<IWorkerManager*>{manager.get()}));
  EXPECT_EQ(manager->getInterval(), 30);
}

TEST(WorkerManager, StrongWorkersLiveWhileListedAndAllAreToldAtTheEnd) {
  bool destroyed = false;
  struct Counted : TestWorker {
    Counted(bool* destroyed) : TestWorker("counted", 10), destroyed_(destroyed) {}
    ~Counted() override { *destroyed_ = true; }
    bool* destroyed_;
  };
  const P<TestWorker> frail = makeObject<TestWorker>("frail", 10);
  {
    P<CWorkerManager> manager = makeObject<CWorkerManager>();
    manager->addWorker(makeObject<Counted>(&destroyed));
    manager->addFrailWorker(frail);
    EXPECT_FALSE(destroyed);
    manager = nullptr;
  }
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(frail->removedFrom.size(), 1u);
  EXPECT_TRUE(frail->managers.empty());
}

}  // namespace
}  // namespace zorp
