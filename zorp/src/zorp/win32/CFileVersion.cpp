#include "zorp/win32/CFileVersion.h"

namespace zorp::win32 {

// Each number is an unsigned 16-bit word of the resource: 0xFFFF is 65535, not -1.
CFileVersion::CFileVersion(const VS_FIXEDFILEINFO* info)
    : CVersion(HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS), HIWORD(info->dwFileVersionLS),
               LOWORD(info->dwFileVersionLS)) {}

}  // namespace zorp::win32
