/*
 * Takes URIs apart and puts them together, on wide text. parseSchemeSpecificPart cuts the text
 * into authority, path, query and fragment; parseAuthority, deriveParts and splitPathSegments
 * refine those pieces, and composeSchemeSpecificPart joins them again. A component that is absent
 * differs from one that is empty, and the functions preserve that difference. mergePaths resolves
 * a relative path through removeDotSegments, and the escape functions convert between characters
 * and percent escapes of their UTF-8 bytes.
 */
#include "uriSyntax.h"

#include <algorithm>
#include <array>

#include "zorp/CUTF8CharEncoding.h"
#include "zorp/unicodeUnits.h"

namespace zorp::uri {
namespace {

constexpr TextView kAlwaysKept = L"-_.!~*'()";
constexpr char kHexDigits[] = "0123456789ABCDEF";

bool isAlphaNumeric(wchar_t c) {
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9');
}

/// The byte that the escape at `at` spells, or -1 when there is no complete escape there.
int escapedByte(TextView text, size_t at) {
  // All three characters must exist. unescape relies on this test when it probes for continuation
  // bytes beyond the end of the text.
  if (at + 2 >= text.size() || text[at] != L'%') return -1;
  const int32_t high = unicode::hexDigitValue(text[at + 1]);
  const int32_t low = unicode::hexDigitValue(text[at + 2]);
  return high < 0 || low < 0 ? -1 : high * 16 + low;
}

void appendEscape(std::string& out, uint8_t byte) {
  out += '%';
  out += kHexDigits[byte >> 4];
  out += kHexDigits[byte & 0xF];
}

/// The code point that starts at `at`, and the units it takes: a lone surrogate stands for itself.
std::pair<char32_t, size_t> codePointAt(TextView text, size_t at) {
  const wchar_t unit = text[at];
  if (unicode::isHighSurrogate(unit) && at + 1 < text.size() && unicode::isLowSurrogate(text[at + 1])) {
    // For example, D83D and DE00 combine to U+1F600.
    return {unicode::combineSurrogates(unit, text[at + 1]), 2};
  }
  return {unit, 1};
}

/// Calls `visit` with each segment of the path between its "/" characters, and whether a "/" follows it.
template <class Visit>
void forEachSegment(TextView path, Visit visit) {
  // A path of n slashes gives n + 1 visits: "a/b/" yields "a", "b" and an empty last segment with
  // no slash after it. An empty path yields one empty segment.
  for (size_t at = 0;;) {
    const size_t end = std::min(path.find(L'/', at), path.size());
    const bool slashFollows = end < path.size();
    visit(path.substr(at, end - at), slashFollows);
    if (!slashFollows) return;
    at = end + 1;
  }
}

Text slice(TextView text, size_t from, size_t to = TextView::npos) {
  return Text(text.substr(from, to == TextView::npos ? TextView::npos : to - from));
}

}  // namespace

Text escape(TextView text, TextView kept) {
  Text out;
  out.reserve(text.size());
  for (const wchar_t c : text) {
    // Characters from 0x80 up pass through unchanged, so two hex digits are enough below;
    // escapeNonASCII handles the others. A '%' becomes "%25" unless `kept` lists it.
    if (c >= 0x80 || isAlphaNumeric(c) || kAlwaysKept.find(c) != TextView::npos || kept.find(c) != TextView::npos) {
      out += c;
    } else {
      out += L'%';
      out += static_cast<wchar_t>(kHexDigits[c >> 4]);
      out += static_cast<wchar_t>(kHexDigits[c & 0xF]);
    }
  }
  return out;
}

Text unescape(TextView text, int32_t minimum) {
  Text out;
  out.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    const int lead = escapedByte(text, at);
    if (lead < 0) {
      out += text[at++];
      continue;
    }
    // Starts with the single byte as its own code point, and keeps that if no full UTF-8 sequence
    // follows: "%E9" alone gives U+00E9.
    char32_t value = static_cast<char32_t>(lead);
    size_t covered = 3;
    const int length = lead < 0x80 ? 1 : utf8SequenceLength(static_cast<uint8_t>(lead));
    if (length >= 2) {
      std::array<uint8_t, 4> bytes{static_cast<uint8_t>(lead)};
      int have = 1;
      while (have < length) {
        const int byte = escapedByte(text, at + 3 * have);
        if (byte < 0) break;
        bytes[have++] = static_cast<uint8_t>(byte);
      }
      int32_t codePoint = 0;
      // Taken only if every byte of the sequence is escaped and the decoder consumes them all:
      // "%C3%A9" gives U+00E9 and covers 6 characters.
      if (have == length && utf8DecodeChar(codePoint, bytes.data(), length, 0) == length) {
        value = static_cast<char32_t>(codePoint);
        covered = 3 * static_cast<size_t>(length);
      }
    }
    // Code points below `minimum` stay escaped: with 0x80, "%2F" is left as it is.
    if (static_cast<int64_t>(value) >= minimum) {
      unicode::appendUTF16(out, value);
      at += covered;
    } else {
      // Copies just the '%'; the two hex digits follow as ordinary characters in the next rounds.
      out += text[at++];
    }
  }
  return out;
}

std::string percentEncodeUTF8(int32_t codePoint) {
  std::string out;
  if (codePoint < 0) return out;
  std::array<uint8_t, 4> bytes{};
  const int size = utf8EncodeChar(codePoint, bytes.data(), static_cast<int32_t>(bytes.size()), 0);
  for (int i = 0; i < size; ++i) appendEscape(out, bytes[i]);
  return out;
}

Text escapeNonASCII(TextView text) {
  Text out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const auto [codePoint, units] = codePointAt(text, at);
    // ASCII, including '%', is copied, so escapes already in the text are not escaped twice.
    if (codePoint < 0x80) {
      out += text[at];
    } else {
      for (const char c : percentEncodeUTF8(static_cast<int32_t>(codePoint))) out += static_cast<wchar_t>(c);
    }
    // Steps over both halves of a surrogate pair, which were encoded as one code point.
    at += units;
  }
  return out;
}

void removeDotSegments(Text& path) {
  // Two passes over the segments, each in one sweep. Removing a "." segment never makes or unmakes another one.
  Text out;
  out.reserve(path.size());
  forEachSegment(path, [&](TextView segment, bool slashFollows) {
    // The slash after a "." goes with it: "a/./b" becomes "a/b" and "a/." becomes "a/".
    if (segment != L".") {
      out += segment;
      if (slashFollows) out += L'/';
    }
  });
  path.swap(out);
  out.clear();
  // A ".." cancels the segment before it. Everything before the mark is a run of ".." that had nothing to cancel.
  size_t mark = 0;
  forEachSegment(path, [&](TextView segment, bool slashFollows) {
    const size_t at = out.size();
    // A ".." is kept when nothing after the mark can be cancelled, or only a root slash stands
    // there.
    if (segment != L".." || at == mark || (at == mark + 1 && out[mark] == L'/')) {
      out += segment;
      if (slashFollows) out += L'/';
      // The mark lies after the two dots and before their slash. In "../../a" the second ".."
      // therefore finds just that slash after the mark, and is kept too.
      if (segment == L"..") mark = at + 2;
      return;
    }
    size_t start = mark;
    if (at > 1) {
      // Starts at `at - 2` to skip the slash that ends the segment being cancelled. For
      // "a/b/../c", `out` is "a/b/" and the slash at 1 is found, so it shrinks to "a/" and the
      // result is "a/c".
      const size_t slash = out.rfind(L'/', at - 2);
      if (slash != Text::npos && slash >= mark) start = slash + 1;
    }
    out.resize(start);
  });
  path.swap(out);
}

Authority parseAuthority(TextView authority, std::optional<int32_t> (*portNumber)(TextView text)) {
  Authority parts;
  size_t hostStart = 0;
  if (const size_t at = authority.find(L'@'); at != TextView::npos) {
    parts.userInfo = slice(authority, 0, at);
    hostStart = at + 1;
  }
  // A ']' found last means that the colons belong to a bracketed host: "[::1]" has no port,
  // "[::1]:80" has one. A colon before `hostStart` is part of the user info, as in "u:p@h".
  const size_t last = authority.find_last_of(L":]");
  if (last != TextView::npos && authority[last] == L':' && last >= hostStart) {
    parts.host = slice(authority, hostStart, last);
    parts.portText = slice(authority, last + 1);
  } else {
    parts.host = slice(authority, hostStart);
  }
  if (parts.portText) {
    if (const std::optional<int32_t> port = portNumber(*parts.portText)) {
      parts.port = *port;
    } else {
      // A port text that `portNumber` refuses voids the whole authority, user info and host
      // included.
      parts = Authority{};
    }
  }
  return parts;
}

DerivedParts deriveParts(const Component& path) {
  DerivedParts parts;
  if (!path) return parts;
  const Text& p = *path;
  // The path names a file: "/a/b.txt" gives the file name "b.txt", the extension ".txt" with its
  // dot, and the parent "/a/".
  if (p.empty() || p.back() != L'/') {
    const size_t slash = p.rfind(L'/');
    parts.fileName = slash == Text::npos ? p : slice(p, slash + 1);
    parts.name = parts.fileName;
    if (const size_t dot = parts.fileName->rfind(L'.'); dot != Text::npos)
      parts.extension = slice(*parts.fileName, dot);
    if (slash != Text::npos) parts.parentPath = slice(p, 0, slash + 1);
  } else if (p.size() > 1) {
    // The path names a directory, so the search skips its closing slash: "/a/b/" gives the name
    // "b", the parent "/a/" and no file name. "a/" has no earlier slash and gives neither.
    if (const size_t slash = p.rfind(L'/', p.size() - 2); slash != Text::npos) {
      parts.name = slice(p, slash + 1, p.size() - 1);
      parts.parentPath = slice(p, 0, slash + 1);
    }
  } else {
    parts.parentPath = p;
  }
  return parts;
}

SchemeSpecificParts parseSchemeSpecificPart(TextView part, bool relative) {
  SchemeSpecificParts parts;
  const bool rooted = !part.empty() && part[0] == L'/';
  // Without a leading slash, a part that is not relative is opaque: all of it becomes the path,
  // any '?' or '#' included.
  if (!rooted && !relative) {
    parts.hierarchical = false;
    parts.path = Text(part);
    return parts;
  }
  size_t at = 0;
  bool takePath = false;
  if (part.starts_with(L"//")) {
    at = std::min(part.find_first_of(L"/?#", 2), part.size());
    parts.authority = slice(part, 2, at);
  } else {
    // A relative reference may begin its path without a slash, as "a/b?c" does.
    takePath = relative && !rooted;
  }
  // Gives a zero past the end, so the tests below need no bounds checks once `at` reaches it.
  const auto charAt = [&](size_t i) { return i < part.size() ? part[i] : L'\0'; };
  if (charAt(at) == L'/' || takePath) {
    const size_t end = std::min(part.find_first_of(L"?#", at), part.size());
    // An empty path stays absent, as for the relative reference "?q".
    if (end > at) parts.path = slice(part, at, end);
    at = end;
  }
  if (charAt(at) == L'?') {
    const size_t end = std::min(part.find(L'#', at + 1), part.size());
    parts.query = slice(part, at + 1, end);
    at = end;
  }
  if (charAt(at) == L'#') parts.fragment = slice(part, at + 1);
  return parts;
}

Text composeSchemeSpecificPart(const Component& authority, const Component& path, const Component& query,
                               const Component& fragment) {
  Text out;
  // Each delimiter is written if its component is present, even when empty, so a bare trailing "?"
  // or "#" survives a parse and a compose.
  if (authority) out += L"//" + *authority;
  if (path) out += *path;
  if (query) out += L"?" + *query;
  if (fragment) out += L"#" + *fragment;
  return out;
}

Text mergePaths(const Component& basePath, const Component& path) {
  Text merged;
  if (basePath) {
    // Drops what follows the base's last slash: "/a/b" with "../c" merges to "/a/../c", which
    // reduces to "/c".
    if (const size_t slash = basePath->rfind(L'/'); slash != Text::npos) merged = slice(*basePath, 0, slash + 1);
  }
  if (path) merged += *path;
  removeDotSegments(merged);
  return merged;
}

std::vector<Text> split(TextView text, wchar_t separator) {
  std::vector<Text> parts;
  size_t at = 0;
  // Empty parts between separators are kept, but a trailing separator adds none: "a,,b," gives
  // "a", "" and "b". Empty text gives no parts.
  while (at < text.size()) {
    const size_t end = std::min(text.find(separator, at), text.size());
    parts.push_back(slice(text, at, end));
    at = end < text.size() ? end + 1 : end;
  }
  return parts;
}

std::vector<Text> splitPathSegments(const Component& path) {
  if (!path) return {};
  TextView rest = *path;
  // The root slash would otherwise yield an empty first segment; only one is removed.
  if (!rest.empty() && rest[0] == L'/') rest.remove_prefix(1);
  return split(rest, L'/');
}

}  // namespace zorp::uri
