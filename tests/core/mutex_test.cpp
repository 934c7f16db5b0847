/*
 * Checks an in-process mutex and named ones that Windows shares by name. A thread may lock again
 * what it already holds, so whether a mutex is taken is asked from a second thread. The names
 * contain the process id, which keeps test runs at the same time apart.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <thread>

#include "zorp/CException.h"
#include "zorp/CMutexLock.h"
#include "zorp/IMutexFactory.h"
#include "zorp/String.h"

namespace zorp::test {
namespace {

// Unlocks before its thread ends, so a success leaves the mutex free and not abandoned. The result
// is read after join().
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
    // Gives back the third hold; those of outer and inner remain, so the other thread must fail.
    mutex->unlock();
    EXPECT_FALSE(tryFromAnotherThread(mutex, 10'000)) << "an in-process mutex tries once";
  }
  EXPECT_TRUE(tryFromAnotherThread(mutex, 0));
}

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
  // The thread ends as the owner. Windows reports this to the next waiter as an abandoned mutex,
  // which lock() has to accept as a success.
  std::thread([&] { mutex->lock(); }).join();
  mutex->lock();
  mutex->unlock();
  std::thread([&] { mutex->lock(); }).join();
  EXPECT_TRUE(mutex->tryLock(0));
  mutex->unlock();
}

TEST(Mutex, GlobalOnesNeedAValidName) {
  // Windows allows a backslash in such a name just after the Global or Local prefix.
  const String name(L"Global\\bad\\name\\with\\slashes");
  try {
    getMutexFactory()->createGlobalMutex(name);
    FAIL() << "made a mutex with an invalid name";
  } catch (const CException& error) {
    EXPECT_TRUE(error.getName()->isEmpty());
    EXPECT_EQ(error.getDescription(), String("Error createing global mutex ") + name);
  }
}

}  // namespace
}  // namespace zorp::test
