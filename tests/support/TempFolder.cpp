#include "support/TempFolder.h"

#include <windows.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zorp::test {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  static std::atomic<int> counter = 0;
  const std::string prefix = "zorp-" + std::to_string(::GetCurrentProcessId()) + "-";
  do {
    root_ = fs::temp_directory_path() / (prefix + std::to_string(++counter));
  } while (!fs::create_directory(root_));
}

TempFolder::~TempFolder() {
  std::error_code error;
  for (fs::recursive_directory_iterator entry(root_, error), end; !error && entry != end; entry.increment(error)) {
    ::SetFileAttributesW(entry->path().c_str(), FILE_ATTRIBUTE_NORMAL);  // a read-only file cannot be deleted
  }
  fs::remove_all(root_, error);
}

fs::path TempFolder::locate(std::string_view relative) const {
  if (relative.empty()) return root_;
  return (root_ / std::u8string(relative.begin(), relative.end())).make_preferred();
}

std::wstring TempFolder::path(std::string_view relative) const { return locate(relative).wstring(); }

std::string TempFolder::uri(std::string_view relative) const {
  const std::u8string root = root_.generic_u8string();
  std::string text = "file:///";
  for (const unsigned char byte : std::string(root.begin(), root.end()) + "/" + std::string(relative)) {
    const bool plain = byte < 0x80 && (std::isalnum(byte) || std::string_view("/:.-_").find(byte) != std::string::npos);
    char piece[4];
    std::snprintf(piece, sizeof piece, plain ? "%c" : "%%%02X", byte);
    text += piece;
  }
  return text;
}

void TempFolder::write(std::string_view relative, std::string_view bytes) const {
  fs::create_directories(locate(relative).parent_path());
  std::ofstream file(locate(relative), std::ios::binary);
  if (!(file << bytes << std::flush)) throw std::runtime_error("cannot write " + std::string(relative));
}

std::string TempFolder::read(std::string_view relative) const {
  std::ifstream file(locate(relative), std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + std::string(relative));
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

void TempFolder::makeFolder(std::string_view relative) const { fs::create_directories(locate(relative)); }

bool TempFolder::exists(std::string_view relative) const {
  return ::GetFileAttributesW(path(relative).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace zorp::test
