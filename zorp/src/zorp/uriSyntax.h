#pragma once

// The URI grammar over plain UTF-16 text, apart from the string objects that CURI keeps. The delimiters are all
// ASCII, so working on UTF-16 units finds what working on code points would.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorp::uri {

using Text = std::wstring;
using TextView = std::wstring_view;
/// A component that may be absent, as distinct from empty.
using Component = std::optional<Text>;

inline constexpr TextView kUserInfoKept = L";:,&=+$";
inline constexpr TextView kPathKept = L";:,/@&=+$";
inline constexpr TextView kQueryKept = L";:,/?@&=+$";

Text escape(TextView text, TextView kept);
Text unescape(TextView text, int32_t minimum);
Text escapeNonASCII(TextView text);
/// The percent escapes of the code point's UTF-8 bytes; empty above U+10FFFF.
std::string percentEncodeUTF8(int32_t codePoint);
void removeDotSegments(Text& path);

struct Authority {
  Component userInfo;
  Component host;
  Component portText;
  int32_t port = -1;
};
/// `portNumber` gives the number of a port text, -1 when it is too large, or nothing when the text is no number.
Authority parseAuthority(TextView authority, std::optional<int32_t> (*portNumber)(TextView text));

struct DerivedParts {
  Component fileName;
  Component name;
  Component extension;
  Component parentPath;
};
DerivedParts deriveParts(const Component& path);

/// What the scheme-specific part holds.
struct SchemeSpecificParts {
  bool hierarchical = true;
  Component authority;
  Component path;
  Component query;
  Component fragment;
};
SchemeSpecificParts parseSchemeSpecificPart(TextView part, bool relative);

/// "//" + authority, path, "?" + query and "#" + fragment, each where present.
Text composeSchemeSpecificPart(const Component& authority, const Component& path, const Component& query,
                               const Component& fragment);

/// The directory of `basePath` followed by `path`, without dot segments.
Text mergePaths(const Component& basePath, const Component& path);

/// The parts between the separators: consecutive separators give empty parts, a final one no empty last part.
std::vector<Text> split(TextView text, wchar_t separator);
/// The segments of a path without its one leading "/".
std::vector<Text> splitPathSegments(const Component& path);

}  // namespace zorp::uri
