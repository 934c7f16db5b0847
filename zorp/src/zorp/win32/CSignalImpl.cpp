/*
 * Implements a signal as a manual-reset Windows event: once set, it releases every waiter until
 * reset() is called.
 */
#include "zorp/win32/CSignalImpl.h"

#include "zorp/win32/systemError.h"

namespace zorp::win32 {

CSignalImpl::CSignalImpl() : event_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  if (!event_) {
    const DWORD code = ::GetLastError();
    raiseSystemError(code, "Error creating event (%ERRORDESC%).");
  }
}

void CSignalImpl::set() { ::SetEvent(event_.get()); }

void CSignalImpl::reset() { ::ResetEvent(event_.get()); }

bool CSignalImpl::isSet() { return wait(0); }

// A timeout of -1 becomes 0xFFFFFFFF, which is INFINITE. False covers both a timeout and a failed
// wait.
bool CSignalImpl::wait(int64_t timeoutMillis) {
  return ::WaitForSingleObject(event_.get(), static_cast<DWORD>(timeoutMillis)) == WAIT_OBJECT_0;
}

P<ISignal> CSignalFactory::createSignal() { return makeObject<CSignalImpl>(); }

}  // namespace zorp::win32
