// What the library does at load. The order holds because these stand in one file, and the C runtime undoes it in
// reverse at unload:
//   load:   mutex factory, library mutex, service registry (with UTF-16 as its first service), window-class name,
//           Unicode case tables
//   unload: case tables, window-class name, the services (newest first), library mutex, mutex factory
// So the mutexes outlive every service, and the services every string that stands here. The Base64 alphabet is
// constant data, ready before this runs and after.

#include "zorp/CUnicodeTables.h"
#include "zorp/IMutexFactory.h"
#include "zorp/win32/messageWindowClassName.h"

namespace zorp::win32 {
namespace {

[[maybe_unused]] const P<IMutex>& libraryMutex = getLibraryMutex();
[[maybe_unused]] const String& messageWindowClassName = getMessageWindowClassName();
[[maybe_unused]] const CUnicodeTables& unicodeTables = CUnicodeTables::getInstance();

}  // namespace
}  // namespace zorp::win32
