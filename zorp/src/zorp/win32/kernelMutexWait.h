#pragma once

#include <windows.h>

#include <functional>

namespace zorp::win32 {

/// Takes a kernel mutex: `wait` is one WaitForSingleObject on it, `release` one ReleaseMutex. A wait that reports
/// WAIT_ABANDONED has made the calling thread the mutex's new owner, holding it once (a thread that already held it
/// would not have been told of an abandonment), so `release` gives that hold back and the mutex is waited for
/// again, as often as owners keep ending while it waits. True when the last wait reported WAIT_OBJECT_0: the caller
/// then holds the mutex once more than before. False on a time-out or a failed wait: it holds it as often as before.
bool waitForKernelMutex(const std::function<DWORD()>& wait, const std::function<void()>& release);

}  // namespace zorp::win32
