/*
 * Runs a hidden window that passes its messages to handlers and listeners, and then to the default
 * procedure. The window's user data links it to its object: it is set after creation and cleared
 * before destruction, and messages outside that span get default handling only. Exceptions from
 * handlers are kept per thread and thrown on once dispatchWindowMessage is back from the system's
 * code.
 */
#include "zorp/win32/CMessageWindow.h"

#include <exception>
#include <utility>
#include <vector>

#include "zorp/CError.h"
#include "zorp/CMutexLock.h"
#include "zorp/IMutexFactory.h"
#include "zorp/win32/messageWindowClassName.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace zorp::win32 {
namespace {

constexpr INT_PTR kBackgroundBrush = 5;

// The address of this linker symbol is the base of the module the code is in, so in a DLL it names
// the DLL and not the program.
HINSTANCE thisModule() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

// The class is registered while a window of this module exists and unregistered with the last one, so that a module
// loaded again never finds the class pointing at the window procedure of its unloaded predecessor.
SRWLOCK classLock = SRWLOCK_INIT;
int32_t windowsOfClass = 0;

void holdWindowClass() {
  AcquireSRWLockExclusive(&classLock);
  if (windowsOfClass++ == 0) {
    WNDCLASSW windowClass{};
    windowClass.style = 0;
    windowClass.lpfnWndProc = &CMessageWindow::windowProc;
    windowClass.hInstance = thisModule();
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(kBackgroundBrush);
    windowClass.lpszClassName = kMessageWindowClassName;
    // A class that is registered already is fine: the windows share it.
    RegisterClassW(&windowClass);
  }
  ReleaseSRWLockExclusive(&classLock);
}

void releaseWindowClass() {
  AcquireSRWLockExclusive(&classLock);
  if (--windowsOfClass == 0) UnregisterClassW(kMessageWindowClassName, thisModule());
  ReleaseSRWLockExclusive(&classLock);
}

// What a window procedure caught on this thread, until the pump throws it on. The first one wins: later ones are
// mostly its consequences.
thread_local std::exception_ptr caughtInWindowProcedure;

}  // namespace

CMessageWindow::CMessageWindow(HWND parent) : handlersMutex_(createMutex()) {
  holdWindowClass();
  window_ =
      CreateWindowExW(0, kMessageWindowClassName, L"", WS_POPUP, 0, 0, 0, 0, parent, nullptr, thisModule(), nullptr);
  if (!window_) {
    // The destructor does not run when a constructor throws, so the hold on the class must be
    // undone here.
    releaseWindowClass();
    throw CError("Error creating window.");
  }
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

// The order matters. Listeners hear of the end while the window still exists, the link is cleared
// so that messages sent by DestroyWindow do not reach the half-destroyed object, and the class is
// released last because it cannot be unregistered while it has a window.
CMessageWindow::~CMessageWindow() {
  notifyDestructListeners();
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(std::exchange(window_, nullptr));
  releaseWindowClass();
  CMutexLock lock(handlersMutex_);
  handlers_.clear();
}

P<CMessageWindow> CMessageWindow::create() { return makeObject<CMessageWindow>(nullptr); }

void CMessageWindow::addMessageListener(IMessageListener* listener) { listeners_.add(listener, false); }

bool CMessageWindow::removeMessageListener(IMessageListener* listener) { return listeners_.remove(listener); }

CMessageWindow::HandlerId CMessageWindow::addMessageHandler(MessageHandler handler) {
  CMutexLock lock(handlersMutex_);
  // Ids count up and are not handed out again on removal, so an old id does not hit a newer
  // handler.
  const HandlerId id = nextHandlerId_++;
  handlers_.push_back({id, std::move(handler)});
  return id;
}

bool CMessageWindow::removeMessageHandler(HandlerId id) {
  CMutexLock lock(handlersMutex_);
  return std::erase_if(handlers_, [id](const Handler& handler) { return handler.id == id; }) != 0;
}

void CMessageWindow::addDestructListener(IObjectDestructListener* listener) { destructListeners_.add(listener, false); }

bool CMessageWindow::removeDestructListener(IObjectDestructListener* listener) {
  return destructListeners_.remove(listener);
}

BOOL CMessageWindow::postMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return PostMessageW(window_, message, wParam, lParam);
}

void CMessageWindow::callHandlers(UINT message, WPARAM wParam, LPARAM lParam) {
  CMutexLock lock(handlersMutex_);
  // A handler may add or remove handlers, so the ids are noted first and each is looked up again.
  // If handler 1 removes 2, then 3 still runs; one added meanwhile waits for the next message.
  std::vector<HandlerId> ids;
  for (const Handler& handler : handlers_) ids.push_back(handler.id);
  for (const HandlerId id : ids) {
    for (const Handler& handler : handlers_) {
      if (handler.id != id) continue;
      // A copy, since the handler may remove itself. An empty one throws std::bad_function_call.
      const MessageHandler call = handler.call;
      // The call may change the vector and invalidate the loop's iterator, so the inner loop has
      // to be left right after it.
      call(message, wParam, lParam);
      break;
    }
  }
}

void CMessageWindow::dispatchMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const P<CMessageWindow> self = this;  // a listener may drop the last other reference
  callHandlers(message, wParam, lParam);
  listeners_.forEach([&](IMessageListener* listener) { listener->onMessage(message, wParam, lParam); });
}

LRESULT CMessageWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Once dispatchMessage returns, its reference is gone and this object may be destroyed, so the
  // handle is read beforehand and no member is used afterwards.
  const HWND window = window_;
  dispatchMessage(message, wParam, lParam);
  return CallWindowProcW(DefWindowProcW, window, message, wParam, lParam);
}

void CMessageWindow::notifyDestructListeners() {
  destructListeners_.forEach([this](IObjectDestructListener* listener) { listener->onObjectDestruct(this); });
}

LRESULT CALLBACK CMessageWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* const object = reinterpret_cast<CMessageWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!object) return CallWindowProcW(DefWindowProcW, window, message, wParam, lParam);
  // An exception must not pass through the system code that called this procedure, so it is stored
  // and the message is answered with 0.
  try {
    return object->handleMessage(message, wParam, lParam);
  } catch (...) {
    if (!caughtInWindowProcedure) caughtInWindowProcedure = std::current_exception();
    return 0;
  }
}

// The slot is emptied before throwing, so one exception is not reported twice. A message loop that
// calls DispatchMessageW directly has to call this itself.
void rethrowWindowProcedureException() {
  if (caughtInWindowProcedure) std::rethrow_exception(std::exchange(caughtInWindowProcedure, nullptr));
}

LRESULT dispatchWindowMessage(const MSG& message) {
  const LRESULT result = DispatchMessageW(&message);
  rethrowWindowProcedureException();
  return result;
}

}  // namespace zorp::win32
