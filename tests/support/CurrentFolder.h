#pragma once

#include <filesystem>
#include <system_error>

namespace zorp::test {

/// Makes a folder the process's current one for a scope, as a host that runs a job there does, so that relative
/// names are taken from it; the folder that was current before is current again after.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::filesystem::path& folder) : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~CurrentFolder() {
    std::error_code ignored;
    std::filesystem::current_path(before_, ignored);
  }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  std::filesystem::path before_;
};

}  // namespace zorp::test
