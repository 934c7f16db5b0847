#pragma once

#include <windows.h>
#include <shtypes.h>

#include "zorp/IURI.h"
#include "zorp/P.h"

namespace zorp::win32 {

/// The "shellid" URI of an item-ID list: each item's data in lower-case hexadecimal after a "/", or "/" alone for the
/// desktop (a null or empty list). A folder's URI ends with "/".
P<IURI> itemIDListToShellURI(const ITEMIDLIST* list, bool folder);

}  // namespace zorp::win32
