/*
 * Wraps one Windows thread-local storage index per object, under which each thread sees its own
 * pointer, null until that thread sets one.
 */
#include "zorp/win32/CSimpleThreadLocalStorageFactory.h"

#include <windows.h>

#include "zorp/CGlobalObjFactory.h"
#include "zorp/win32/systemError.h"

namespace zorp::win32 {

CSimpleThreadLocalStorage::CSimpleThreadLocalStorage() : index_(::TlsAlloc()) {
  if (index_ == TLS_OUT_OF_INDEXES) {
    // Read at once, before another system call can overwrite the error code.
    const DWORD error = ::GetLastError();
    raiseSystemError(error, "No thread-local storage slot is left. %ERRORDESC%");
  }
}

// Gives back the index only; whatever the threads' pointers refer to is not freed.
CSimpleThreadLocalStorage::~CSimpleThreadLocalStorage() { ::TlsFree(index_); }

void CSimpleThreadLocalStorage::setValue(void* value) { ::TlsSetValue(index_, value); }

void* CSimpleThreadLocalStorage::getValue() { return ::TlsGetValue(index_); }

P<ISimpleThreadLocalStorage> CSimpleThreadLocalStorageFactory::createStorage() {
  return makeObject<CSimpleThreadLocalStorage>();
}

}  // namespace zorp::win32

namespace zorp {

const P<ISimpleThreadLocalStorageFactory>& getSimpleThreadLocalStorageFactory() {
  return getService<ISimpleThreadLocalStorageFactory,
                    createDefault<ISimpleThreadLocalStorageFactory, win32::CSimpleThreadLocalStorageFactory>>();
}

}  // namespace zorp
