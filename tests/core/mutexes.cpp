#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <thread>

#include "zorp/CException.h"
#include "zorp/CMutexLock.h"
#include "zorp/IMutexFactory.h"
#include "zorp/String.h"
#include "zorp/win32/resources.h"

namespace zorp::test {
namespace {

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
  std::thread([&] { mutex->lock(); }).join();
  mutex->lock();
  mutex->unlock();
  std::thread([&] { mutex->lock(); }).join();
  EXPECT_TRUE(mutex->tryLock(0));
  mutex->unlock();
}

// The child of GlobalOnesAreSharedWithOtherProcesses: holds the mutex that the parent names, tells the parent, and
// ends without unlocking it when the parent says so.
TEST(MutexChild, DISABLED_HoldsAGlobalMutexUntilItEnds) {
  wchar_t name[256];
  ASSERT_NE(::GetEnvironmentVariableW(L"ZORP_TEST_MUTEX", name, 256), 0u);
  const P<IMutex> mutex = getMutexFactory()->createGlobalMutex(String(name));
  mutex->lock();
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
  ASSERT_TRUE(::SetEnvironmentVariableW(L"ZORP_TEST_MUTEX", name.c_str()));
  wchar_t program[MAX_PATH];
  ASSERT_NE(::GetModuleFileNameW(nullptr, program, MAX_PATH), 0u);
  std::wstring commandLine =
      L"\"" + std::wstring(program) + L"\" --gtest_also_run_disabled_tests --gtest_filter=MutexChild.* --gtest_brief=1";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  ASSERT_TRUE(
      ::CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child));
  const win32::UniqueHandle process(child.hProcess), thread(child.hThread);
  ASSERT_EQ(::WaitForSingleObject(held.get(), 60'000), WAIT_OBJECT_0);

  const P<IMutex> mutex = getMutexFactory()->createGlobalMutex(String(name.c_str()));
  EXPECT_FALSE(mutex->tryLock(0));
  EXPECT_FALSE(mutex->tryLock(50));
  ::SetEvent(done.get());
  ASSERT_EQ(::WaitForSingleObject(process.get(), 60'000), WAIT_OBJECT_0);
  mutex->lock();  // abandoned by the child
  mutex->unlock();
  EXPECT_TRUE(tryFromAnotherThread(mutex, 0));
}

TEST(Mutex, GlobalOnesNeedAValidName) {
  const String name(L"Global\\bad\\name\\with\\slashes");
  try {
    getMutexFactory()->createGlobalMutex(name);
    FAIL() << "made a mutex with an invalid name";
  } catch (const CException& error) {
    EXPECT_TRUE(error.getName()->isEmpty());
    EXPECT_FALSE(error.getName()->isNull());
    EXPECT_EQ(error.getDescription(), String("Error createing global mutex ") + name);
  }
}

}  // namespace
}  // namespace zorp::test
