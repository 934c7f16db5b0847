#include "zorp/win32/CWinString.h"

#include <new>

#include "zorp/win32/WideText.h"

namespace zorp::win32 {

CWinString::CWinString(const String& text) {
  if (text->isNull()) return;
  text_ = SysAllocString(WideText(text));
  if (!text_) throw std::bad_alloc();
}

CWinString::~CWinString() { SysFreeString(text_); }

}  // namespace zorp::win32
