#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <stdexcept>

#include "support/Probe.h"
#include "support/text.h"
#include "zorp/CError.h"
#include "zorp/ISignal.h"
#include "zorp/IThreadManager.h"
#include "zorp/win32/CThreadManager.h"

namespace zorp::win32 {
namespace {

/// What a thread saw, and the signal it waits for before it ends.
struct Work {
  P<ISignal> release = getSignalFactory()->createSignal();
  std::atomic<int64_t> id = 0;
  std::atomic<bool> wasMain = true;
  bool throws = false;

  static void run(void* context) {
    auto& work = *static_cast<Work*>(context);
    work.id = getThreadManager()->getCurrentThreadId();
    work.wasMain = getThreadManager()->isMainThread();
    work.release->wait(-1);
    if (work.throws) throw std::runtime_error("the work failed");
  }

  P<IThread> start() { return getThreadManager()->createThread({PFrail<IBase>(), &Work::run, this}); }
};

TEST(Threads, RunTheirWorkAndCanBeJoined) {
  Work work;
  const P<IThread> thread = work.start();
  EXPECT_EQ(test::thrownText<CError>([&] { thread->join(10); }), "timeout for thread join reached");
  work.release->set();
  EXPECT_TRUE(thread->join(0));
  EXPECT_TRUE(thread->join(0));  // at once, for a finished thread
  EXPECT_TRUE(thread->join(-1));
  EXPECT_EQ(work.id, thread->getId());
  EXPECT_NE(work.id, getThreadManager()->getCurrentThreadId());
  EXPECT_FALSE(work.wasMain);
  EXPECT_TRUE(getThreadManager()->isMainThread());
}

TEST(Threads, SurviveWorkThatThrows) {
  Work work;
  work.throws = true;
  work.release->set();
  EXPECT_TRUE(work.start()->join(0));
}

TEST(Threads, KeepAStrongOwnerAliveWhileTheyLive) {
  const P<ISignal> destroyed = getSignalFactory()->createSignal();
  Work work;
  P<IThread> thread;
  {
    const auto owner = makeObject<test::Probe>([&] { destroyed->set(); });
    thread = getThreadManager()->createThread({PFrail<IBase>(owner, true), &Work::run, &work});
  }
  EXPECT_FALSE(destroyed->isSet());
  work.release->set();
  thread->join(0);
  EXPECT_FALSE(destroyed->isSet());  // the caller's reference keeps the thread object, and so the owner
  // The finished thread may still be dropping its own reference to the thread object when join returns.
  thread = nullptr;
  EXPECT_TRUE(destroyed->wait(-1));
}

TEST(Threads, MapPriorityLevels) {
  const struct {
    int32_t level;
    int priority;
  } cases[] = {
      {0, THREAD_PRIORITY_IDLE},          {1, THREAD_PRIORITY_LOWEST},       {2, THREAD_PRIORITY_BELOW_NORMAL},
      {3, THREAD_PRIORITY_NORMAL},        {4, THREAD_PRIORITY_ABOVE_NORMAL}, {5, THREAD_PRIORITY_HIGHEST},
      {6, THREAD_PRIORITY_TIME_CRITICAL}, {7, THREAD_PRIORITY_NORMAL},       {-1, THREAD_PRIORITY_NORMAL},
  };
  for (const auto& c : cases) EXPECT_EQ(CThreadImpl::priorityOfLevel(c.level), c.priority) << c.level;
  Work work;
  const P<IThread> thread = work.start();
  thread->setPriority(1);
  work.release->set();
  thread->join(0);
}

TEST(Signals, StaySetUntilReset) {
  const P<ISignal> signal = getSignalFactory()->createSignal();
  EXPECT_FALSE(signal->isSet());
  EXPECT_FALSE(signal->wait(1));
  signal->set();
  EXPECT_TRUE(signal->isSet());
  EXPECT_TRUE(signal->wait(-1));
  EXPECT_TRUE(signal->isSet());
  signal->reset();
  EXPECT_FALSE(signal->isSet());
}

}  // namespace
}  // namespace zorp::win32
