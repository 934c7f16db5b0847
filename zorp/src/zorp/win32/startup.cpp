// What the library does at load. The order holds because these stand in one file, and the C runtime undoes it in
// reverse at unload:
//   load:   mutex factory, library mutex, service registry (with UTF-16 as its first service), window-class name
//   unload: window-class name, the services (newest first), library mutex, mutex factory
// The Base64 alphabet and the Unicode case tables are constant data: they are ready before this runs, and after.

#include "zorp/IMutexFactory.h"
#include "zorp/win32/messageWindowClassName.h"

namespace zorp::win32 {
namespace {

[[maybe_unused]] const P<IMutex>& libraryMutex = getLibraryMutex();
[[maybe_unused]] const String& messageWindowClassName = getMessageWindowClassName();

}  // namespace
}  // namespace zorp::win32
