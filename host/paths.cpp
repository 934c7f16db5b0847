#include "paths.h"

#include <windows.h>

#include <cctype>

namespace ruk {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> decoded(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      result += text[i] == '/' ? '\\' : text[i];
      continue;
    }
    const int high = i + 1 < text.size() ? hexDigit(text[i + 1]) : -1;
    const int low = i + 2 < text.size() ? hexDigit(text[i + 2]) : -1;
    // A zero character would end the path where Windows reads it, and another file than the one named be opened.
    if (high < 0 || low < 0 || high * 16 + low == 0) return std::nullopt;
    result += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return result;
}

/// The length of the scheme with its ":", or 0. One letter before the colon is a drive, not a scheme.
size_t schemeLength(std::string_view text) {
  size_t i = 0;
  while (i < text.size() &&
         (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '+' || text[i] == '-' || text[i] == '.')) {
    ++i;
  }
  if (i < 2 || i >= text.size() || text[i] != ':' || !std::isalpha(static_cast<unsigned char>(text[0]))) return 0;
  return i + 1;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> uriToPath(std::string_view uri) {
  // A query or a fragment names no part of the file.
  uri = uri.substr(0, uri.find_first_of("?#"));
  const size_t scheme = schemeLength(uri);
  // A path goes without its first "/", as the module's library reads it when it opens the file again: one text
  // names one file for both. A path with an authority ("//server/share") keeps it.
  const auto withoutRoot = [](std::optional<std::string> path) {
    if (path && path->size() >= 1 && (*path)[0] == '\\' && path->compare(0, 2, "\\\\") != 0) path->erase(0, 1);
    return path;
  };
  if (scheme == 0) return withoutRoot(decoded(uri));
  if (!equalsIgnoringCase(uri.substr(0, scheme), "file:")) return std::nullopt;
  std::string_view rest = uri.substr(scheme);
  std::string prefix;
  if (rest.substr(0, 2) == "//") {
    rest.remove_prefix(2);
    const size_t slash = rest.find('/');
    const std::string_view authority = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    if (!authority.empty() && !equalsIgnoringCase(authority, "localhost")) {
      const auto host = decoded(authority);
      if (!host) return std::nullopt;
      prefix = "\\\\" + *host;
    }
  }
  auto path = decoded(rest);
  if (!path) return std::nullopt;
  // "/C:/folder" names the drive's folder, "/folder" a folder of the current one
  return prefix.empty() ? withoutRoot(path) : prefix + *path;
}

std::wstring widen(std::string_view text) {
  if (text.empty()) return {};
  const int length =
      ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

}  // namespace ruk
