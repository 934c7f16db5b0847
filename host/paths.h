#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ruk {

/// The local path (UTF-8, with "\") of a "file" URI (any case of the scheme; an empty or "localhost" authority
/// means this machine, another one a share) or of a reference without a scheme, percent escapes decoded, without
/// query and fragment. Nothing for another scheme, an escape that is not two hexadecimal digits, or "%00".
std::optional<std::string> uriToPath(std::string_view uri);

/// The UTF-16 form of UTF-8 text; empty when the text is not UTF-8.
std::wstring widen(std::string_view text);

}  // namespace ruk
