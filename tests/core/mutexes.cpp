/*
 * Checks in-process and named mutexes, above all what happens when an owner ends without
 * unlocking. The retry loop for abandoned mutexes first runs against scripted wait results, then
 * many real threads queue on one mutex, and finally a second process takes part. That process is
 * this same program, started with a filter for the disabled child test; an environment variable
 * gives it the mutex name, and two named events keep parent and child in step.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "zorp/CException.h"
#include "zorp/CMutexLock.h"
#include "zorp/IMutexFactory.h"
#include "zorp/String.h"
#include "zorp/win32/kernelMutexWait.h"
#include "zorp/win32/resources.h"

namespace zorp::test {
namespace {

// Needs a new thread because the holder's own attempt would succeed. A success is undone before
// the thread ends, as ending with it would abandon the mutex.
bool tryFromAnotherThread(IMutex* mutex, int32_t timeoutMillis) {
  bool locked = false;
  std::thread([&] {
    locked = mutex->tryLock(timeoutMillis);
    if (locked) mutex->unlock();
  }).join();
  return locked;
}

TEST(Mutex, IsHeldAsOftenAsItIsLocked) {
  const P<IMutex> mutex = createMutex();
  {
    const CMutexLock outer(mutex);
    const CMutexLock inner(mutex);
    EXPECT_TRUE(mutex->tryLock(0));
    mutex->unlock();
    EXPECT_FALSE(tryFromAnotherThread(mutex, 10'000)) << "an in-process mutex tries once";
  }
  EXPECT_TRUE(tryFromAnotherThread(mutex, 0));
}

// The process id keeps runs at the same time apart. Widening char by char suits the plain ASCII
// purposes used here.
std::wstring uniqueName(const char* purpose) {
  return L"zorp.test." + std::to_wstring(::GetCurrentProcessId()) + L"." +
         std::wstring(purpose, purpose + strlen(purpose));
}

TEST(Mutex, GlobalOnesOfOneNameAreOneObject) {
  const String name(uniqueName("shared").c_str());
  const P<IMutex> first = getMutexFactory()->createGlobalMutex(name);
  const P<IMutex> second = getMutexFactory()->createGlobalMutex(name);
  first->lock();
  EXPECT_FALSE(tryFromAnotherThread(second, 0));
  EXPECT_FALSE(tryFromAnotherThread(second, 50));
  first->unlock();
  EXPECT_TRUE(tryFromAnotherThread(second, 0));
}

TEST(Mutex, GlobalOnesSurviveAnOwnerThatEndedHoldingThem) {
  const String name(uniqueName("abandoned").c_str());
  const P<IMutex> mutex = getMutexFactory()->createGlobalMutex(name);
  // Ending as the owner abandons the mutex. The same is done twice, so that both lock() and
  // tryLock() meet it.
  std::thread([&] { mutex->lock(); }).join();
  mutex->lock();
  mutex->unlock();
  std::thread([&] { mutex->lock(); }).join();
  EXPECT_TRUE(mutex->tryLock(0));
  mutex->unlock();
}

// Windows' rules for one kernel mutex and one thread: a wait that reports WAIT_OBJECT_0 or WAIT_ABANDONED gives
// the thread a hold, ReleaseMutex takes one back, and a time-out or a failure gives nothing.
TEST(Mutex, GlobalOnesWaitAgainAfterEveryAbandonment) {
  const struct {
    std::vector<DWORD> waits;
    bool held;
  } cases[] = {
      {{WAIT_OBJECT_0}, true},
      {{WAIT_ABANDONED, WAIT_OBJECT_0}, true},
      {{WAIT_ABANDONED, WAIT_ABANDONED, WAIT_OBJECT_0}, true},  // another owner ended between the two waits
      {{WAIT_ABANDONED, WAIT_ABANDONED, WAIT_ABANDONED, WAIT_ABANDONED, WAIT_OBJECT_0}, true},
      {{WAIT_TIMEOUT}, false},
      {{WAIT_FAILED}, false},
      {{WAIT_ABANDONED, WAIT_TIMEOUT}, false},
      {{WAIT_ABANDONED, WAIT_ABANDONED, WAIT_FAILED}, false},
  };
  for (const auto& c : cases) {
    size_t waited = 0;
    int holds = 0;
    // Takes one callable that waits and one that releases. For an abandoned wait followed by a
    // good one, the first wait gives a hold, the release takes it back and the second wait gives
    // it again: two waits, one hold. Without the release there would be two holds, and a single
    // unlock() would leave the mutex taken.
    const bool held = win32::waitForKernelMutex(
        [&] {
          // Past the end of the script a wait fails, so a loop that waits too often comes to an
          // end, and the count of waits shows it.
          const DWORD result = waited < c.waits.size() ? c.waits[waited] : WAIT_FAILED;
          ++waited;
          if (result == WAIT_OBJECT_0 || result == WAIT_ABANDONED) ++holds;
          return result;
        },
        [&] { --holds; });
    const std::string label =
        "after " + std::to_string(c.waits.size()) + " waits, the last " + std::to_string(c.waits.back());
    EXPECT_EQ(held, c.held) << label;
    EXPECT_EQ(waited, c.waits.size()) << label;
    // A refusal must leave no hold behind, since its caller will not unlock.
    EXPECT_EQ(holds, c.held ? 1 : 0) << label;
  }
}

// Threads that queue on one global mutex while a quarter of them end holding it: a waiter may see one abandonment
// after another, and every lock() and tryLock() must still come back holding the mutex, and only then.
TEST(Mutex, GlobalOnesHoldUpWhileTheirOwnersKeepEnding) {
  constexpr int kRounds = 40;
  constexpr int32_t kPatience = 600'000;  // never reached: only a wait that fails gives up
  int failures = 0, overlaps = 0;
  for (int round = 0; round < kRounds; ++round) {
    // Varies from 16 to 32 threads over the rounds.
    const int threads = 16 + round % 17;
    // A name of its own for each round keeps one round's abandoned state out of the next.
    const P<IMutex> mutex =
        getMutexFactory()->createGlobalMutex(String(uniqueName(("ending." + std::to_string(round)).c_str()).c_str()));
    const win32::UniqueHandle allQueued(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::atomic<int> waiting = threads, inside = 0, failed = 0, overlapped = 0;
    mutex->lock();  // holds them all at the gate until every one is about to wait
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i) {
      workers.emplace_back([&, i] {
        // The decrement is atomic, so exactly one thread sees zero and sets the event.
        if (--waiting == 0) ::SetEvent(allQueued.get());
        bool held = true;
        try {
          if (i % 2 == 1) {
            held = mutex->tryLock(kPatience);
          } else {
            mutex->lock();
          }
        } catch (const CException&) {
          held = false;
        }
        if (!held) {
          ++failed;
          return;
        }
        // Any value but 1 means that another thread is between these two lines too, so two threads
        // believed they held the mutex.
        if (++inside != 1) ++overlapped;
        --inside;
        // Numbers 0, 4, 8 and so on end as owners. They are even, so they took the mutex with
        // lock().
        if (i % 4 != 0) mutex->unlock();  // the others end holding it
      });
    }
    // The event says that the threads are about to wait, not that they already do.
    EXPECT_EQ(::WaitForSingleObject(allQueued.get(), INFINITE), WAIT_OBJECT_0);
    mutex->unlock();
    // The workers use this round's locals by reference, so they must end before the round does. It
    // also makes the counters below final.
    for (std::thread& worker : workers) worker.join();
    // The last owner may have ended holding the mutex, so even a try without patience has to get
    // past an abandonment.
    EXPECT_TRUE(mutex->tryLock(0)) << "round " << round;
    mutex->unlock();
    failures += failed;
    overlaps += overlapped;
  }
  EXPECT_EQ(failures, 0) << "locks that gave up, in " << kRounds << " rounds";
  EXPECT_EQ(overlaps, 0);
}

// The child of GlobalOnesAreSharedWithOtherProcesses: holds the mutex that the parent names, tells the parent, and
// ends without unlocking it when the parent says so.
TEST(MutexChild, DISABLED_HoldsAGlobalMutexUntilItEnds) {
  // Without the variable that the parent sets, the test stops here and touches no mutex.
  wchar_t name[256];
  ASSERT_NE(::GetEnvironmentVariableW(L"ZORP_TEST_MUTEX", name, 256), 0u);
  const P<IMutex> mutex = getMutexFactory()->createGlobalMutex(String(name));
  mutex->lock();
  // Opens the events and does not create them, so they must exist before the child starts. The
  // rights asked for are just those needed to set the one and wait for the other.
  const win32::UniqueHandle held(::OpenEventW(EVENT_MODIFY_STATE, FALSE, (std::wstring(name) + L".held").c_str()));
  const win32::UniqueHandle done(::OpenEventW(SYNCHRONIZE, FALSE, (std::wstring(name) + L".done").c_str()));
  ASSERT_TRUE(held && done);
  ::SetEvent(held.get());
  ::WaitForSingleObject(done.get(), 60'000);
  ::ExitProcess(0);
}

TEST(Mutex, GlobalOnesAreSharedWithOtherProcesses) {
  const std::wstring name = uniqueName("process");
  const win32::UniqueHandle held(::CreateEventW(nullptr, TRUE, FALSE, (name + L".held").c_str()));
  const win32::UniqueHandle done(::CreateEventW(nullptr, TRUE, FALSE, (name + L".done").c_str()));
  // Set in the parent's own environment, which the child inherits because CreateProcessW gets no
  // other.
  ASSERT_TRUE(::SetEnvironmentVariableW(L"ZORP_TEST_MUTEX", name.c_str()));
  wchar_t program[MAX_PATH];
  ASSERT_NE(::GetModuleFileNameW(nullptr, program, MAX_PATH), 0u);
  // Must be a writable string, since CreateProcessW may change the command line in place. The
  // child test is disabled, so it needs the extra flag as well as the filter.
  std::wstring commandLine =
      L"\"" + std::wstring(program) + L"\" --gtest_also_run_disabled_tests --gtest_filter=MutexChild.* --gtest_brief=1";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  ASSERT_TRUE(
      ::CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child));
  // CreateProcessW returns two handles that the caller has to close; the wrappers do so on any way
  // out of the test.
  const win32::UniqueHandle process(child.hProcess), thread(child.hThread);
  // The child sets this event after it has locked, so the attempts below meet a mutex that is
  // taken. The time limit keeps a failed child from hanging the test.
  ASSERT_EQ(::WaitForSingleObject(held.get(), 60'000), WAIT_OBJECT_0);

  const P<IMutex> mutex = getMutexFactory()->createGlobalMutex(String(name.c_str()));
  EXPECT_FALSE(mutex->tryLock(0));
  EXPECT_FALSE(mutex->tryLock(50));
  ::SetEvent(done.get());
  // The child must have ended before lock(), which has no time limit and relies on the mutex being
  // abandoned.
  ASSERT_EQ(::WaitForSingleObject(process.get(), 60'000), WAIT_OBJECT_0);
  mutex->lock();  // abandoned by the child
  mutex->unlock();
  EXPECT_TRUE(tryFromAnotherThread(mutex, 0));
}

TEST(Mutex, GlobalOnesNeedAValidName) {
  // Windows accepts no further backslash after the Global prefix, so creating the mutex fails.
  const String name(L"Global\\bad\\name\\with\\slashes");
  try {
    getMutexFactory()->createGlobalMutex(name);
    FAIL() << "made a mutex with an invalid name";
  } catch (const CException& error) {
    EXPECT_TRUE(error.getName()->isEmpty());
    // Empty but not null: this exception was given a name, unlike one made from a description
    // alone.
    EXPECT_FALSE(error.getName()->isNull());
    EXPECT_EQ(error.getDescription(), String("Error createing global mutex ") + name);
  }
}

}  // namespace
}  // namespace zorp::test
