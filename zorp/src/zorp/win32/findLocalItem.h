#pragma once

#include <windows.h>

#include "zorp/String.h"

namespace zorp::win32 {

/// Fills the search record of the item that the path names, exactly: give it the path as exactLocalPath makes it,
/// without a closing separator. A search for a name that ends in a dot finds the name without it as well, as DOS did,
/// so such a name is looked for among what the search finds. False when there is none, with the error code set.
bool findLocalItem(const String& path, WIN32_FIND_DATAW& record);

}  // namespace zorp::win32
