// Apart from the path rules of localPaths.cpp, because it reaches the shell: a caller of those rules alone (the
// plug-in's checks before the open) then links none of the shell's code, which makes the module larger and adds to
// the memory of every process that loads it.

#include "zorp/CException.h"
#include "zorp/IPathes.h"
#include "zorp/win32/localPaths.h"
#include "zorp/win32/shellURI.h"

namespace zorp::win32 {

String localPlaceOf(const IURI* uri) {
  try {
    return getPathes()->uriToLocalPath(shellURIToFileURI(uri), false);
  } catch (const CException&) {
    return String();  // another scheme, or an item that no path names
  }
}

}  // namespace zorp::win32
