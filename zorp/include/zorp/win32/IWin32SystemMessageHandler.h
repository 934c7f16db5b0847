#pragma once

#include <windows.h>

#include "zorp/IBase.h"

namespace zorp::win32 {

/// Offered every message that the system object's work loop takes from the queue, before it is translated and
/// dispatched; the newest handler is asked first.
class IWin32SystemMessageHandler : public virtual IBase {
 public:
  /// True when the handler has dealt with the message, which then goes no further.
  virtual bool handleSystemMessage(MSG* message) = 0;
};

}  // namespace zorp::win32
