// Asks for every default service of its own copy of the library, from one thread and from several at once, and tells
// the loading program, through a callback, how its services go when it is unloaded.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "support/Probe.h"
#include "zorp/CCPCharEncoding.h"
#include "zorp/CGlobalObjFactory.h"
#include "zorp/CLatin1CharEncoding.h"
#include "zorp/CMersenneTwisterRandomNumberGenerator.h"
#include "zorp/CThreadLocalStorage.h"
#include "zorp/CThreadLocalStorageManager.h"
#include "zorp/CUTF16CharEncoding.h"
#include "zorp/CUTF32CharEncoding.h"
#include "zorp/CUTF8CharEncoding.h"
#include "zorp/IFileSystemManager.h"
#include "zorp/IFileTypesManager.h"
#include "zorp/IIconFactory.h"
#include "zorp/IPathes.h"
#include "zorp/ISignal.h"
#include "zorp/IStreamFactory.h"
#include "zorp/ISystem.h"
#include "zorp/IThreadManager.h"
#include "zorp/ITimeManager.h"
#include "zorp/IValueStoreManager.h"
#include "zorp/String.h"
#include "zorp/TNullString.h"
#include "zorp/localize.h"
#include "zorp/win32/CSimpleThreadLocalStorageFactory.h"
#include "zorp/win32/messageWindowClassName.h"

namespace {

using Log = void (*)(const char* line);
Log log = nullptr;

// The services that every request of this module reaches, in no particular order. The system object is made
// before, on the thread that owns its window.
std::vector<const void*> everyService() {
  using namespace zorp;
  return {
      getStreamManager().get(),
      getStringLocalizer().get(),
      CCPCharEncoding::getInstance().get(),
      CLatin1CharEncoding::getInstance().get(),
      CUTF16CharEncoding::getInstance().get(),
      CUTF32CharEncoding::getInstance().get(),
      CUTF8CharEncoding::getInstance().get(),
      String::getEmpty().get(),
      CNullCPString::getInstance().get(),
      CNullLatin1String::getInstance().get(),
      CNullUTF16String::getInstance().get(),
      CNullUTF32String::getInstance().get(),
      CNullUTF8String::getInstance().get(),
      CNullWCharString::getInstance().get(),
      CThreadLocalStorageManager::getInstance().get(),
      CThreadLocalStorage::getLibraryStorage(),
      getSimpleThreadLocalStorageFactory().get(),
      getPathes().get(),
      getThreadManager().get(),
      getTimeManager().get(),
      getRandomNumberGenerator(),
      getFileSystemManager().get(),
      getValueStoreManager().get(),
      getSignalFactory().get(),
      getIconFactory().get(),
      getFileTypesManager().get(),
      getSystem().get(),
  };
}

BOOL CALLBACK countMessageWindow(HWND window, LPARAM counter) {
  wchar_t name[64] = {};
  ::GetClassNameW(window, name, 64);
  if (std::wstring(name) == zorp::win32::kMessageWindowClassName) ++*reinterpret_cast<int*>(counter);
  return TRUE;
}

// The library's message windows of the calling thread.
int messageWindowsOfThisThread() {
  int count = 0;
  ::EnumThreadWindows(::GetCurrentThreadId(), countMessageWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

// A service that says when it goes, and how many message windows this thread still has then.
template <int Order>
void createWitness(zorp::P<zorp::test::Probe>& out) {
  out = zorp::makeObject<zorp::test::Probe>([] {
    char line[80];
    std::snprintf(line, sizeof line, "witness %d goes, message windows %d", Order, messageWindowsOfThisThread());
    if (log) log(line);
  });
}

template <int Order>
void askForWitness() {
  zorp::getService<zorp::test::Probe, createWitness<Order>>();
}

}  // namespace

extern "C" {

/// Makes the system object on this thread between two witnesses, and gives how many message windows it made.
__declspec(dllexport) int moduleMakeSystemBetweenWitnesses(Log logLine) {
  log = logLine;
  const int before = messageWindowsOfThisThread();
  askForWitness<1>();
  zorp::getSystem();
  askForWitness<2>();
  return before == 0 ? messageWindowsOfThisThread() : -1;
}

/// Asks for every service from `threads` threads at once, each twice; gives the number of distinct services when
/// every thread got the same ones, else 0.
__declspec(dllexport) int moduleRequestFromThreads(int threads) {
  std::vector<std::vector<const void*>> seen(static_cast<size_t>(threads));
  std::vector<std::thread> workers;
  HANDLE start = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  for (int i = 0; i < threads; ++i) {
    workers.emplace_back([&seen, i, start] {
      ::WaitForSingleObject(start, INFINITE);
      seen[static_cast<size_t>(i)] = everyService();
      if (everyService() != seen[static_cast<size_t>(i)]) seen[static_cast<size_t>(i)].clear();
    });
  }
  ::SetEvent(start);
  for (std::thread& worker : workers) worker.join();
  ::CloseHandle(start);
  for (const auto& services : seen) {
    if (services.empty() || services != seen.front()) return 0;
    for (const void* service : services) {
      if (!service) return 0;
    }
  }
  std::vector<const void*> distinct = seen.front();
  std::sort(distinct.begin(), distinct.end());
  return static_cast<int>(std::unique(distinct.begin(), distinct.end()) - distinct.begin());
}

}  // extern "C"
