/*
 * Makes one shared String from the class-name constant on the first call.
 */
#include "zorp/win32/messageWindowClassName.h"

namespace zorp::win32 {

const String& getMessageWindowClassName() {
  static const String name = String::borrow(kMessageWindowClassName);
  return name;
}

}  // namespace zorp::win32
