// Making URIs: parsing, building from components, copying, the text form and the escaping rules.

#include "zorp/CURI.h"

#include <limits>

#include "CURIText.h"
#include "uriSyntax.h"
#include "zorp/numberText.h"
#include "zorp/stringConv.h"

namespace zorp {

using namespace uri;

CURI::CURI() = default;

CURI::CURI(const String& text) {
  if (text->isNull()) return;
  // Escapes of non-ASCII characters become characters in the text itself; ASCII escapes stay as written.
  const Text whole = uri::unescape(wideOf(text), 0x80);
  TextView part = whole;
  if (const size_t colon = whole.find_first_of(L":/?#"); colon != Text::npos && whole[colon] == L':') {
    scheme_ = toText(TextView(whole).substr(0, colon));
    part = TextView(whole).substr(colon + 1);
    relative_ = false;
  }
  schemeSpecificPartEncoded_ = toText(part);
  parseSchemeSpecificPart();
  decodeComponents();
  if (!path_->isNull()) {
    Text path = wideOf(path_);
    uri::removeDotSegments(path);
    path_ = toText(path);
    deriveParts();
    fileName_ = decodedText(fileNameEncoded_);
    name_ = decodedText(nameEncoded_);
    extension_ = decodedText(extensionEncoded_);
    parentPath_ = decodedText(parentPathEncoded_);
  }
}

CURI::CURI(const String& scheme, const String& path, const String& host, const String& port, const String& userInfo,
           const String& query, const String& fragment)
    : scheme_(scheme), host_(host), portText_(port), relative_(scheme->isNull()) {
  if (!userInfo->isNull()) userInfoEncoded_ = toText(uri::escape(wideOf(userInfo), kUserInfoKept));
  if (!port->isNull()) {
    // A number too large for a port is no usable port, as when it is parsed from text.
    const uint32_t number = parseUInt(port, 10);
    port_ = number <= static_cast<uint32_t>(std::numeric_limits<int32_t>::max()) ? static_cast<int32_t>(number) : -1;
  }
  if (!userInfo->isNull() || !host->isNull() || !port->isNull()) {
    Text authority;
    if (!userInfo->isNull()) authority += wideOf(userInfoEncoded_) + L"@";
    if (!host->isNull()) authority += wideOf(host);
    if (!port->isNull()) authority += L":" + wideOf(port);
    authorityEncoded_ = toText(authority);
  }
  if (!path->isNull()) {
    Text plain = wideOf(path);
    if (!host->isNull() && !plain.starts_with(L'/')) plain.insert(0, 1, L'/');
    Text encoded = uri::escape(plain, kPathKept);
    uri::removeDotSegments(encoded);
    pathEncoded_ = toText(encoded);
    deriveParts();
  }
  if (!query->isNull()) queryEncoded_ = toText(uri::escape(wideOf(query), kQueryKept));
  if (!fragment->isNull()) fragmentEncoded_ = toText(uri::escape(wideOf(fragment), kQueryKept));
  composeSchemeSpecificPart();
  decodeComponents();
}

CURI::CURI(const IURI* base, const IURI* reference) : CURI(*reference) { CURI::resolve(base); }

CURI::CURI(const CURI& other) : CObject(), IURI() { *this = other; }

CURI::CURI(const IURI& other) { *this = other; }

CURI::~CURI() = default;

CURI& CURI::operator=(const CURI& other) { return *this = static_cast<const IURI&>(other); }

CURI& CURI::operator=(const IURI& other) {
  scheme_ = other.getScheme();
  schemeSpecificPartEncoded_ = other.getSchemeSpecificPartEncoded();
  schemeSpecificPart_ = other.getSchemeSpecificPart();
  authorityEncoded_ = other.getAuthorityEncoded();
  authority_ = other.getAuthority();
  userInfoEncoded_ = other.getUserInfoEncoded();
  userInfo_ = other.getUserInfo();
  host_ = other.getHost();
  portText_ = other.getPortString();
  port_ = other.getPort();
  pathEncoded_ = other.getPathEncoded();
  path_ = other.getPath();
  fileNameEncoded_ = other.getFileNameEncoded();
  fileName_ = other.getFileName();
  nameEncoded_ = other.getNameEncoded();
  name_ = other.getName();
  extensionEncoded_ = other.getExtensionEncoded();
  extension_ = other.getExtension();
  parentPathEncoded_ = other.getParentPathEncoded();
  parentPath_ = other.getParentPath();
  queryEncoded_ = other.getQueryEncoded();
  query_ = other.getQuery();
  fragmentEncoded_ = other.getFragmentEncoded();
  fragment_ = other.getFragment();
  relative_ = other.isRelative();
  hierarchical_ = other.isHierarchical();
  return *this;
}

void CURI::create(P<CURI>& out, const char* file, int line, const CURI& source) {
  TCreatable<CURI>::create(out, file, line, source);
}

void CURI::setQuery(const String& text) {
  if (text->isNull()) {
    query_ = queryEncoded_ = String();
  } else {
    query_ = text;
    queryEncoded_ = toText(uri::escape(wideOf(text), kQueryKept));
  }
}

void CURI::parseSchemeSpecificPart() {
  SchemeSpecificParts parts = uri::parseSchemeSpecificPart(wideOf(schemeSpecificPartEncoded_), relative_);
  hierarchical_ = parts.hierarchical;
  authorityEncoded_ = toOptionalText(parts.authority);
  pathEncoded_ = toOptionalText(parts.path);
  queryEncoded_ = toOptionalText(parts.query);
  fragmentEncoded_ = toOptionalText(parts.fragment);
  if (parts.authority) parseAuthority();
}

void CURI::parseAuthority() {
  const Authority parts = uri::parseAuthority(wideOf(authorityEncoded_), [](TextView text) -> std::optional<int32_t> {
    const String port = toText(text);
    if (!isAllDigits(port)) return std::nullopt;
    // Digits alone read as a negative number only past the largest int: no usable port, as in the component
    // constructor.
    const int32_t number = parseInt(port, -1, 10);
    return number < 0 ? -1 : number;
  });
  userInfoEncoded_ = toOptionalText(parts.userInfo);
  host_ = toOptionalText(parts.host);
  portText_ = toOptionalText(parts.portText);
  port_ = parts.port;
}

void CURI::decodeComponents() {
  schemeSpecificPart_ = decodedText(schemeSpecificPartEncoded_);
  authority_ = decodedText(authorityEncoded_);
  userInfo_ = decodedText(userInfoEncoded_);
  path_ = decodedText(pathEncoded_);
  fileName_ = decodedText(fileNameEncoded_);
  name_ = decodedText(nameEncoded_);
  extension_ = decodedText(extensionEncoded_);
  parentPath_ = decodedText(parentPathEncoded_);
  query_ = decodedText(queryEncoded_);
  fragment_ = decodedText(fragmentEncoded_);
}

void CURI::deriveParts() {
  const DerivedParts parts = uri::deriveParts(componentOf(pathEncoded_));
  fileNameEncoded_ = toOptionalText(parts.fileName);
  nameEncoded_ = toOptionalText(parts.name);
  extensionEncoded_ = toOptionalText(parts.extension);
  parentPathEncoded_ = toOptionalText(parts.parentPath);
}

void CURI::composeSchemeSpecificPart() {
  schemeSpecificPartEncoded_ =
      toText(uri::composeSchemeSpecificPart(componentOf(authorityEncoded_), componentOf(pathEncoded_),
                                            componentOf(queryEncoded_), componentOf(fragmentEncoded_)));
}

String CURI::toString() const {
  Text text;
  if (!scheme_->isNull()) text += wideOf(scheme_) + L":";
  text += uri::composeSchemeSpecificPart(componentOf(authorityEncoded_), componentOf(pathEncoded_),
                                         componentOf(queryEncoded_), componentOf(fragmentEncoded_));
  return text.empty() ? String::getEmpty() : toText(text);
}

String CURI::escape(const String& text, const wchar_t* kept) {
  return toText(uri::escape(wideOf(text), kept ? TextView(kept) : TextView()));
}

String CURI::unescape(const String& text, int32_t minimum) {
  return text->isNull() ? String() : toText(uri::unescape(wideOf(text), minimum));
}

String CURI::escapeNonASCII(const String& text) { return toText(uri::escapeNonASCII(wideOf(text))); }

void CURI::removeDotSegments(String& path) {
  Text text = wideOf(path);
  uri::removeDotSegments(text);
  path = toText(text);
}

String percentEncodeUTF8(int32_t codePoint) {
  const std::string escapes = uri::percentEncodeUTF8(codePoint);
  return toLatin1String(escapes.c_str(), static_cast<int32_t>(escapes.size()));
}

}  // namespace zorp
