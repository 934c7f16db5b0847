#include "zorp/win32/CPathes.h"

#include <windows.h>

#include <shlwapi.h>

#include <string>
#include <string_view>
#include <vector>

#include "zorp/CError.h"
#include "zorp/CURI.h"
#include "zorp/stringConv.h"
#include "zorp/win32/WideText.h"
#include "zorp/win32/resources.h"
#include "zorp/win32/windowsVersion.h"

namespace zorp::win32 {
namespace {

constexpr DWORD kEnvironmentBuffer = 32000;
constexpr std::wstring_view kLongPathPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongUncPrefix = L"\\\\?\\UNC\\";

String fromWide(const std::wstring& text) { return toWCharString(text.c_str(), static_cast<int32_t>(text.size())); }

void replaceAll(std::wstring& text, wchar_t from, wchar_t to) {
  for (wchar_t& c : text) {
    if (c == from) c = to;
  }
}

}  // namespace

String CPathes::uriToLocalPath(const IURI* uri, bool keepOtherSchemes) {
  if (uri->isEmpty()) return String::getEmpty();
  const auto otherwise = [&] { return keepOtherSchemes ? uri->toString() : String(); };
  if (!uri->isScheme("file") && uri->hasScheme()) return otherwise();
  std::wstring path = toStdWString(uri->getPath());
  // Windows would end the path at a zero character and open another file than the one named.
  if (path.find(L'\0') != std::wstring::npos) return otherwise();
  if (path.starts_with(L'/')) path.erase(0, 1);
  const String host = uri->getHost();
  if (!host->isEmpty()) path = L"\\\\" + toStdWString(host) + L"\\" + path;
  replaceAll(path, L'/', L'\\');
  return withLongPathPrefix(fromWide(path), isWindowsNT());
}

String CPathes::withLongPathPrefix(const String& path, bool isNT) {
  if (path->getLength() < kLongPath) return path;
  const std::wstring text = toStdWString(path);
  if (isNT && text.starts_with(L"\\\\")) return fromWide(std::wstring(kLongUncPrefix) + text.substr(2));
  if (isNT && text.size() > 1 && text[1] == L':') return fromWide(std::wstring(kLongPathPrefix) + text);
  throw CError("Error: Windows path is longer than MAX_PATH and the limit cannot be circumvented (path='" + path +
               "').");
}

P<IURI> CPathes::localPathToURI(const String& path) {
  std::wstring text = toStdWString(path);
  if (text.starts_with(kLongPathPrefix)) {
    text.erase(0, kLongPathPrefix.size());
    if (text.starts_with(L"UNC\\")) text = L"\\\\" + text.substr(4);
  }
  replaceAll(text, L'\\', L'/');
  const String file = String::borrow("file");
  if (text.starts_with(L"//")) {
    const size_t slash = text.find(L'/', 2);
    if (slash == std::wstring::npos) {
      return makeObject<CURI>(file, String(), fromWide(text.substr(2)), String(), String(), String(), String());
    }
    return makeObject<CURI>(file, fromWide(L"/" + text.substr(slash + 1)), fromWide(text.substr(2, slash - 2)),
                            String(), String(), String(), String());
  }
  if (text.size() > 1 && text[1] == L':') {
    return makeObject<CURI>(file, fromWide(L"/" + text), String::getEmpty(), String(), String(), String(), String());
  }
  return makeObject<CURI>(String(), fromWide(text), String(), String(), String(), String(), String());
}

bool CPathes::isRelative(const String& path) { return ::PathIsRelativeW(WideText(path)) != FALSE; }

String CPathes::getSeparator() { return String::borrow(L"\\"); }

bool CPathes::fileExists(const IURI* uri) {
  String path;
  try {
    path = uriToLocalPath(uri, false);
  } catch (const CException&) {
    return false;
  }
  if (path->isNull()) return false;
  const DWORD share =
      isWindowsNT() ? FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE : FILE_SHARE_READ | FILE_SHARE_WRITE;
  const UniqueHandle file(
      ::CreateFileW(WideText(path), 0, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return static_cast<bool>(file);
}

bool CPathes::isValidFileName(const String& name, String& invalidChars) {
  static constexpr std::wstring_view kInvalid = L"\"*/:<>?\\|";
  bool valid = true;
  for (const wchar_t c : toStdWString(name)) {
    if (kInvalid.find(c) == std::wstring_view::npos) continue;
    valid = false;
    const wchar_t character[] = {c, 0};
    if (!invalidChars->isEmpty()) invalidChars += ", ";
    invalidChars += character;
  }
  return valid;
}

// A query takes no part: the paths of URIs hold none.
bool CPathes::isSameLocation(const IURI* uri, const IURI* other) {
  if (!uri->getScheme()->equalsAt(*other->getScheme())) return false;
  if (uri->getScheme()->isNull() != other->getScheme()->isNull()) return false;
  if (uri->isRelative() || other->isRelative()) return false;
  const String path = uri->getPathEncoded();
  const String otherPath = other->getPathEncoded();
  if (other->hasTrailingSlash()) return path->startsWithIgnoreCase(*otherPath);
  return path->equalsAtIgnoreCase(*otherPath);
}

String CPathes::expandEnvironmentStrings(const String& text) {
  std::vector<wchar_t> buffer(kEnvironmentBuffer);
  const DWORD length = ::ExpandEnvironmentStringsW(WideText(text), buffer.data(), kEnvironmentBuffer);
  if (length == 0 || length > kEnvironmentBuffer) throw CError("error expanding environmental string");
  return String(buffer.data());
}

String CPathes::unexpandEnvironmentStrings(const String& text) {
  std::vector<wchar_t> buffer(kEnvironmentBuffer);
  if (!::PathUnExpandEnvStringsW(WideText(text), buffer.data(), kEnvironmentBuffer)) {
    throw CError("error unexpanding environmental string");
  }
  return String(buffer.data());
}

}  // namespace zorp::win32
