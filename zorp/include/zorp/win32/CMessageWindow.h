#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <list>

#include "zorp/CObject.h"
#include "zorp/IMutex.h"
#include "zorp/IObjectDestructListener.h"
#include "zorp/TFrailArray.h"

namespace zorp::win32 {

/// A hidden window that exists to receive messages on the thread that made it: posted messages, timer ticks and shell
/// notifications. Each message goes to the handlers, then to the listeners, then to the default window procedure.
///
/// Everything but postMessage() belongs to the window's thread, and the handlers and listeners run only while that
/// thread pumps messages. An exception that a handler or listener throws cannot pass through Windows' dispatch: the
/// window procedure keeps it, and dispatchWindowMessage() throws it on to the pump.
class CMessageWindow : public CObject {
 public:
  class IMessageListener : public virtual IBase {
   public:
    virtual void onMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  };

  using MessageHandler = std::function<void(UINT message, WPARAM wParam, LPARAM lParam)>;
  using HandlerId = uint64_t;

  /// Throws CError "Error creating window." when Windows makes no window.
  explicit CMessageWindow(HWND parent);
  /// Tells the destruct listeners, then destroys the window.
  ~CMessageWindow() override;

  /// A window without a parent.
  static P<CMessageWindow> create();

  HWND getWindow() const { return window_; }

  /// Listeners are kept without a reference, so each must remove itself before it is destroyed.
  void addMessageListener(IMessageListener* listener);
  /// False when the listener was not registered.
  bool removeMessageListener(IMessageListener* listener);

  /// Handlers run before the listeners, in the order added, under the handler list's own lock.
  HandlerId addMessageHandler(MessageHandler handler);
  bool removeMessageHandler(HandlerId id);

  /// Told when the window object is being destroyed, the last added first. Kept without a reference.
  void addDestructListener(IObjectDestructListener* listener);
  bool removeDestructListener(IObjectDestructListener* listener);

  /// Posts the message to the window; the one operation that other threads may call.
  BOOL postMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  /// Calls the handlers, then the listeners, the last added first. A listener may add or remove listeners: each one
  /// still registered when its turn comes is called once.
  void dispatchMessage(UINT message, WPARAM wParam, LPARAM lParam);
  /// dispatchMessage(), then the default window procedure, whose result it gives.
  virtual LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void notifyDestructListeners();

  /// The class's window procedure. A window whose object is not set yet, or no longer, gets the default procedure.
  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  struct Handler {
    HandlerId id;
    MessageHandler call;
  };

  void callHandlers(UINT message, WPARAM wParam, LPARAM lParam);

  std::list<Handler> handlers_;
  HandlerId nextHandlerId_ = 1;
  const P<IMutex> handlersMutex_;
  HWND window_ = nullptr;
  TFrailArray<IMessageListener> listeners_;
  TFrailArray<IObjectDestructListener> destructListeners_;
};

/// DispatchMessageW, then throws on what a window procedure of the library caught on this thread meanwhile. A pump of
/// the library's own dispatches with it.
LRESULT dispatchWindowMessage(const MSG& message);

/// Throws the exception that a window procedure of the library caught on this thread, if any, and forgets it.
void rethrowWindowProcedureException();

}  // namespace zorp::win32
