#include "zorp/win32/CFileTimes.h"

#include <windows.h>

#include "zorp/IPathes.h"
#include "zorp/win32/WideText.h"
#include "zorp/win32/fileTime.h"
#include "zorp/win32/localPaths.h"
#include "zorp/win32/resources.h"

namespace zorp::win32 {

CFileTimes::CFileTimes(const IURI* uri) : zorp::CFileTimes(0, 0, 0, true) {
  // Exactly the file named, also where a name ends in a dot or a blank.
  const String path = exactLocalPathOf(getPathes().get(), uri);
  const UniqueHandle file(
      CreateFileW(WideText(path), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file) return;
  FILETIME creation, lastAccess, lastWrite;
  if (!GetFileTime(file.get(), &creation, &lastAccess, &lastWrite)) return;
  creation_ = fileTimeToMilliseconds(creation);
  lastAccess_ = fileTimeToMilliseconds(lastAccess);
  lastWrite_ = fileTimeToMilliseconds(lastWrite);
}

}  // namespace zorp::win32
