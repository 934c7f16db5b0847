#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zorp::test {

/// A new, empty folder under the Wine prefix's temporary folder, deleted with all it holds when the test ends.
/// It does not use the library, so it can judge what the library did. Relative names are UTF-8, with "/", and are
/// taken exactly as written, also where they end in a dot or a blank, which Windows would otherwise drop.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  /// The Windows path of the folder, without a closing separator, or of something in it.
  std::wstring path(std::string_view relative = {}) const;
  /// The text of the "file" URI of the folder, with its closing "/", or of something in it, percent-encoded.
  std::string uri(std::string_view relative = {}) const;

  /// Makes or replaces a file, and the folders on the way.
  void write(std::string_view relative, std::string_view bytes) const;
  /// The file's bytes; throws when it cannot be read.
  std::string read(std::string_view relative) const;
  void makeFolder(std::string_view relative) const;
  bool exists(std::string_view relative) const;
  /// Makes `relative` a symbolic link to the existing folder `target`, given relative to the link's own folder.
  /// Wine makes no links itself; there the link is made on the Unix side, where Wine shows it as a reparse point.
  /// Throws when no link could be made.
  void linkFolder(std::string_view relative, std::string_view target);

 private:
  std::filesystem::path locate(std::string_view relative) const;
  /// The path in its long-path form, which Windows takes as it stands.
  std::wstring exactPath(std::string_view relative) const;
  void removeLinks() const;

  std::filesystem::path root_;
  /// The links made on the Unix side, which only that side can remove.
  std::vector<std::filesystem::path> unixLinks_;
};

}  // namespace zorp::test
