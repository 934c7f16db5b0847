#pragma once

#include <windows.h>
#include <shtypes.h>

#include "zorp/IURI.h"
#include "zorp/P.h"
#include "zorp/String.h"

// The conversions between "shellid" URIs, Windows paths and "file" URIs. The shell calls among them need COM
// initialised on the calling thread on real Windows.
namespace zorp::win32 {

class CItemIDList;

/// The "shellid" URI of an item-ID list: each item's data in lower-case hexadecimal after a "/", or "/" alone for the
/// desktop (a null or empty list). A folder's URI ends with "/".
P<IURI> itemIDListToShellURI(const ITEMIDLIST* list, bool folder);
/// The item-ID list of a "shellid" URI: one item per segment after the first "/", its data in hexadecimal; shellid:/
/// gives a null list. Throws CURITypeNotSupportedError for another scheme, CURIFormatError for a path that does not
/// begin with "/" or an item of more than 65,535 bytes, and CParseError for a segment that is no hexadecimal text.
P<CItemIDList> shellURIToItemIDList(const IURI* uri);

/// A "file" URI as it is (the same object); a "shellid" URI as the "file" URI of its item's path, the desktop as the
/// user's desktop folder. Throws CURITypeNotSupportedError for other schemes and CError for an item without a path.
P<IURI> shellURIToFileURI(const IURI* uri);
/// Throws CError "The ITEMIDLIST does not refer to a path." for an item without one.
P<IURI> itemIDListToFileURI(const CItemIDList* list, bool folder);
/// With `folder`, the path ends with one "\".
String itemIDListToPath(const CItemIDList* list, bool folder);
/// The item-ID list of a Windows path, parsed by the desktop folder.
P<CItemIDList> pathToItemIDList(const String& path);
/// The list of a special folder (a CSIDL value), or null when the system has none.
P<CItemIDList> getSpecialFolderItemIDList(int32_t csidl);
/// The "shellid" folder URI of a special folder.
P<IURI> specialFolderToShellURI(int32_t csidl);
/// The small shell icon of a "file" URI's item, or null; never throws.
P<IURI> getFileIconURI(const IURI* uri, bool open);

}  // namespace zorp::win32
