/*
 * Creates a uniquely named folder under the system's temporary path, lets a test fill and inspect
 * it, and deletes it with its contents in the destructor. Callers name items by UTF-8 paths
 * relative to that folder, with forward slashes; locate turns them into full paths, and path,
 * exactPath and uri build on the same root. Folder links may have to be made by a Unix program
 * under Wine, so those are listed in unixLinks_ and removed first when the folder goes.
 */
#include "support/TempFolder.h"

#include <windows.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <vector>

#include "zorp/win32/resources.h"

namespace zorp::test {

namespace fs = std::filesystem;

namespace {

constexpr DWORD kUnixWaitMillis = 10000;

// Waits a while for what another process does; false when it has not happened by then.
bool waitUntil(const std::function<bool()>& done) {
  // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is 32
  // ms.
  for (const DWORD start = ::GetTickCount(); !done(); ::Sleep(10)) {
    if (::GetTickCount() - start > kUnixWaitMillis) return false;
  }
  return true;
}

// Starts a program of the Unix side under Wine, in `folder`. Wine gives no handle to wait for it.
bool startUnixProgram(const wchar_t* program, std::wstring commandLine, const fs::path& folder) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // CreateProcessW may write to the command line buffer, which is why the function takes its own
  // copy of the string.
  if (!::CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &process)) {
    return false;
  }
  const win32::UniqueHandle thread(process.hThread), child(process.hProcess);
  return true;
}

bool isLink(const fs::path& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing path would count
  // as a link.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Deletes a folder and all it holds, read-only files too, by exact paths. A link goes alone.
void removeTree(const std::wstring& folder) {
  std::vector<WIN32_FIND_DATAW> entries;
  WIN32_FIND_DATAW entry{};
  // The listing is finished and its handle closed before anything is deleted, since the handle
  // lives only as long as this if statement.
  if (const win32::UniqueFindHandle search(::FindFirstFileW((folder + L"\\*").c_str(), &entry)); search) {
    do {
      const std::wstring_view name = entry.cFileName;
      if (name != L"." && name != L"..") entries.push_back(entry);
    } while (::FindNextFileW(search.get(), &entry));
  }
  for (const WIN32_FIND_DATAW& found : entries) {
    const std::wstring item = folder + L"\\" + found.cFileName;
    ::SetFileAttributesW(item.c_str(), FILE_ATTRIBUTE_NORMAL);  // a read-only file cannot be deleted
    // These are the attributes from the listing, not the ones just set. A folder link is removed
    // without being entered, so the folder it points to keeps its contents.
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      ::DeleteFileW(item.c_str());
    } else if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
      ::RemoveDirectoryW(item.c_str());
    } else {
      removeTree(item);
    }
  }
  ::RemoveDirectoryW(folder.c_str());
}

}  // namespace

TempFolder::TempFolder() {
  static std::atomic<int> counter = 0;
  const std::string prefix = "zorp-" + std::to_string(::GetCurrentProcessId()) + "-";
  // create_directory returns false when the folder is already there, for example left by an
  // earlier process with the same id, and then the next number is tried.
  do {
    // Absolute and with backslashes alone, as the "\\?\" form of its paths needs.
    root_ = (fs::absolute(fs::temp_directory_path()) / (prefix + std::to_string(++counter))).make_preferred();
  } while (!fs::create_directory(root_));
}

TempFolder::~TempFolder() {
  removeLinks();
  removeTree(exactPath({}));
  // A link whose folder has gone is not shown, so its removal may still be on the way.
  for (int i = 0; !unixLinks_.empty() && exists({}) && i < 20; ++i) {
    ::Sleep(100);
    removeTree(exactPath({}));
  }
}

void TempFolder::removeLinks() const {
  for (const fs::path& link : unixLinks_) {
    // The link is named without its folder, because rm runs in that folder and would not
    // understand a Windows path. The list is left filled, as the destructor asks later whether
    // there were such links.
    if (startUnixProgram(L"Z:\\bin\\rm", L"rm -f -- \"" + link.filename().wstring() + L"\"", link.parent_path())) {
      waitUntil([&link] { return ::GetFileAttributesW(link.c_str()) == INVALID_FILE_ATTRIBUTES; });
    }
  }
}

fs::path TempFolder::locate(std::string_view relative) const {
  // Joining an empty name would add a trailing separator.
  if (relative.empty()) return root_;
  // The char8_t string marks the name as UTF-8; as plain char it would be read in the system's
  // code page.
  return (root_ / std::u8string(relative.begin(), relative.end())).make_preferred();
}

std::wstring TempFolder::path(std::string_view relative) const { return locate(relative).wstring(); }

std::wstring TempFolder::exactPath(std::string_view relative) const { return L"\\\\?\\" + path(relative); }

std::string TempFolder::uri(std::string_view relative) const {
  const std::u8string root = root_.generic_u8string();
  std::string text = "file:///";
  for (const unsigned char byte : std::string(root.begin(), root.end()) + "/" + std::string(relative)) {
    // ASCII letters, digits and a few marks stay as they are; the test for 0x80 comes first so
    // that the locale has no say in other bytes. A blank becomes %20, and U+00E9, two bytes in
    // UTF-8, becomes %C3%A9.
    const bool plain = byte < 0x80 && (std::isalnum(byte) || std::string_view("/:.-_").find(byte) != std::string::npos);
    char piece[4];
    std::snprintf(piece, sizeof piece, plain ? "%c" : "%%%02X", byte);
    text += piece;
  }
  return text;
}

void TempFolder::write(std::string_view relative, std::string_view bytes) const {
  const size_t slash = relative.rfind('/');
  if (slash != std::string_view::npos) makeFolder(relative.substr(0, slash));
  const win32::UniqueHandle file(::CreateFileW(exactPath(relative).c_str(), GENERIC_WRITE,
                                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                                               FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  const bool complete = file &&
                        ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                        written == bytes.size();
  if (!complete) throw std::runtime_error("cannot write " + std::string(relative));
}

std::string TempFolder::read(std::string_view relative) const {
  const win32::UniqueHandle file(::CreateFileW(exactPath(relative).c_str(), GENERIC_READ,
                                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                               FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) throw std::runtime_error("cannot read " + std::string(relative));
  std::string bytes;
  char block[4096];
  DWORD count = 0;
  while (::ReadFile(file.get(), block, sizeof block, &count, nullptr) && count > 0) bytes.append(block, count);
  return bytes;
}

void TempFolder::makeFolder(std::string_view relative) const {
  for (size_t end = 0; end != std::string_view::npos;) {
    end = relative.find('/', end + 1);
    const std::string_view part = relative.substr(0, end);
    // "a/b" is made as "a", then "a/b". Failures are passed over here because a folder may exist
    // already; the attributes read after the loop decide.
    if (!part.empty() && !part.ends_with('/')) ::CreateDirectoryW(exactPath(part).c_str(), nullptr);
  }
  const DWORD attributes = ::GetFileAttributesW(exactPath(relative).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    throw std::runtime_error("cannot make the folder " + std::string(relative));
  }
}

bool TempFolder::exists(std::string_view relative) const {
  return ::GetFileAttributesW(exactPath(relative).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void TempFolder::linkFolder(std::string_view relative, std::string_view target) {
  const fs::path link = locate(relative);
  const fs::path to = fs::path(std::u8string(target.begin(), target.end()));
  // A reported success is not enough, so the path itself is looked at too.
  if (::CreateSymbolicLinkW(link.c_str(), fs::path(to).make_preferred().c_str(),
                            SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) &&
      isLink(link)) {
    return;
  }
  // Wine reports success and makes nothing.
  if (startUnixProgram(L"Z:\\bin\\ln",
                       L"ln -s -- \"" + to.generic_wstring() + L"\" \"" + link.filename().wstring() + L"\"",
                       link.parent_path()) &&
      waitUntil([&link] { return isLink(link); })) {
    // Only links made this way need rm; those made by CreateSymbolicLinkW are left to removeTree.
    unixLinks_.push_back(link);
    return;
  }
  throw std::runtime_error("cannot link " + std::string(relative) + " to " + std::string(target));
}

}  // namespace zorp::test
