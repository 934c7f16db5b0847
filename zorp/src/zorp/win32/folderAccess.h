#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "zorp/String.h"

namespace zorp::win32 {

/// What the registry tells about Controlled Folder Access.
struct FolderAccessSettings {
  /// "EnableControlledFolderAccess"; -1 when absent. Every value from 1 on counts as on, audit mode too.
  int32_t enabled = -1;
  /// The value names of "AllowedApplications", full paths of programs; none when the key is missing.
  std::optional<std::vector<String>> allowedPrograms;
};

/// 0 off, 1 on and the program allowed, 2 on and not allowed. Paths are compared ignoring case and the direction of
/// their slashes.
int32_t folderAccessState(const FolderAccessSettings& settings, const String& programPath);

}  // namespace zorp::win32
