// What a URI answers, and the two operations that turn it into another one: resolve and makeRelative.

#include "CURIText.h"
#include "uriSyntax.h"
#include "zorp/CArray.h"
#include "zorp/CURI.h"
#include "zorp/stringConv.h"

namespace zorp {

using namespace uri;

namespace {

constexpr const char* kSourceFile = "zorp/src/zorp/CURI";

// An absent component is the null string, while a present one may be empty: a URI that ends in "?"
// can have a query of length 0.
bool present(const String& text) { return !text->isNull(); }

bool isRoot(const String& text) { return present(text) && text->equalsAt(L"/"); }

/// Both present and equal, with the library's lower-case mapping.
bool equalIgnoringCase(const String& a, const String& b) {
  return present(a) && present(b) && a->equalsAtIgnoreCase(*b);
}

}  // namespace

// The path is tested for emptiness, not for presence, so an empty path still counts as nothing. An
// empty but present query or fragment makes the URI non-empty.
bool CURI::isEmpty() const {
  return !present(scheme_) && !present(userInfo_) && !present(host_) && !present(portText_) && !present(query_) &&
         !present(fragment_) && path_->isEmpty();
}

bool CURI::isRelative() const { return relative_; }
bool CURI::isHierarchical() const { return hierarchical_; }
bool CURI::hasTrailingSlash() const { return path_->endsWith(L"/"); }
bool CURI::hasScheme() const { return present(scheme_); }
bool CURI::isScheme(const String& name) const { return equalIgnoringCase(scheme_, name); }
String CURI::getScheme() const { return scheme_; }
String CURI::getSchemeSpecificPart() const { return schemeSpecificPart_; }
String CURI::getSchemeSpecificPartEncoded() const { return schemeSpecificPartEncoded_; }
bool CURI::hasAuthority() const { return present(authority_); }
String CURI::getAuthority() const { return authority_; }
String CURI::getAuthorityEncoded() const { return authorityEncoded_; }
bool CURI::hasUserInfo() const { return present(userInfo_); }
String CURI::getUserInfo() const { return userInfo_; }
String CURI::getUserInfoEncoded() const { return userInfoEncoded_; }
bool CURI::hasHost() const { return present(host_); }
String CURI::getHost() const { return host_; }
bool CURI::hasPort() const { return present(portText_); }
String CURI::getPortString() const { return portText_; }
int32_t CURI::getPort() const { return port_; }
bool CURI::hasPath() const { return present(path_); }
String CURI::getPath() const { return path_; }
String CURI::getPathEncoded() const { return pathEncoded_; }
bool CURI::hasFileName() const { return present(fileName_); }
String CURI::getFileName() const { return fileName_; }
String CURI::getFileNameEncoded() const { return fileNameEncoded_; }
bool CURI::hasName() const { return present(name_); }
String CURI::getName() const { return name_; }
String CURI::getNameEncoded() const { return nameEncoded_; }

// Without an extension only an empty argument matches.
bool CURI::isExtension(const String& extension) const {
  return present(extension_) ? equalIgnoringCase(extension_, extension) : extension->isEmpty();
}

bool CURI::hasExtension() const { return present(extension_); }
String CURI::getExtension() const { return extension_; }
String CURI::getExtensionEncoded() const { return extensionEncoded_; }
bool CURI::hasParentPath() const { return present(parentPath_); }
String CURI::getParentPath() const { return parentPath_; }
String CURI::getParentPathEncoded() const { return parentPathEncoded_; }

// Keeps query and fragment and swaps only the path for the parent path; null when there is no
// parent path.
P<IURI> CURI::getParentURI() const {
  if (!present(parentPath_)) return nullptr;
  return makeObject<CURI>(scheme_, parentPath_, host_, portText_, userInfo_, query_, fragment_);
}

// A path that ends in "/" already names a folder, so the answer is a copy of this URI. Otherwise
// it is the parent, which can be null.
P<IURI> CURI::getFolderURI() const {
  if (hasTrailingSlash()) return clone();
  return getParentURI();
}

bool CURI::hasQuery() const { return present(query_); }
String CURI::getQuery() const { return query_; }
String CURI::getQueryEncoded() const { return queryEncoded_; }

P<IEnum> CURI::getQueryParameterNames() const {
  P<IArray> names;
  CArray::create(names, kSourceFile, __LINE__, 10);
  for (const Text& parameter : split(wideOf(query_), L'&')) {
    const String name = toText(TextView(parameter).substr(0, parameter.find(L'=')));
    names->add(name.get());
  }
  return names->getEnum();
}

// Tries the name at the start of each "&"-separated parameter, ignoring case, and wants "=" right
// after it. In "ab=1&a=2" the name "a" fails at 0, where "b" follows, then matches at 5, and the
// value starts at 5 + 1 + 1 = 7. A missing name, or one without "=", gives the null string.
String CURI::getQueryParameter(const String& name) const {
  if (!present(query_)) return String();
  const int32_t nameLength = name->getLength();
  for (int32_t at = 0;;) {
    if (query_->startsWithIgnoreCase(*name, at) && query_->charAtChecked(at + nameLength) == L'=') {
      const int32_t start = at + nameLength + 1;
      // What the decoded query still holds as escapes is decoded as well.
      return unescape(query_.slice(start, query_->indexOf(L'&', start).index), 0);
    }
    const int32_t next = query_->indexOf(L'&', at).index;
    if (next < 0) return String();
    at = next + 1;
  }
}

bool CURI::hasFragment() const { return present(fragment_); }
String CURI::getFragment() const { return fragment_; }
String CURI::getFragmentEncoded() const { return fragmentEncoded_; }
bool CURI::isPathAbsolute() const { return isRoot(path_); }
bool CURI::isParentPathAbsolute() const { return isRoot(parentPath_); }

// Completes a relative reference from the base, in place; a URI that is not relative stays
// unchanged. The work is done on the encoded members, and the decoded ones are refreshed from them
// at the end, so the order of the calls below matters.
void CURI::resolve(const IURI* base) {
  if (!relative_) return;
  if (!present(scheme_) && !present(authority_) && !present(path_) && !present(query_)) {
    // A reference to the current document: the base with the reference's own fragment, or none.
    const String fragmentEncoded = fragmentEncoded_;
    // Saved first, because the assignment below overwrites every member with those of the base.
    const String fragment = fragment_;
    *this = *base;
    fragmentEncoded_ = fragmentEncoded;
    fragment_ = fragment;
  } else {
    if (base->hasScheme()) scheme_ = base->getScheme();
    // A reference with its own authority keeps its authority and path and takes only the scheme.
    if (!present(authority_)) {
      if (base->hasAuthority()) authorityEncoded_ = base->getAuthorityEncoded();
      if (!present(pathEncoded_) || !wideOf(pathEncoded_).starts_with(L'/')) {
        const String basePath = base->getPathEncoded();
        if (present(basePath)) {
          pathEncoded_ = toText(mergePaths(wideOf(basePath), componentOf(pathEncoded_)));
        } else if (present(authorityEncoded_) && present(pathEncoded_)) {
          // Without a "/" the path would run into the authority.
          pathEncoded_ = toText(L"/" + wideOf(pathEncoded_));
        }
        // The path has changed, so the parts taken from it have to be derived again.
        deriveParts();
      }
      composeSchemeSpecificPart();
      // Cleared before parsing, which is skipped when there is no authority; values from before
      // would otherwise survive. A port of -1 stands for no port.
      userInfoEncoded_ = host_ = portText_ = String();
      port_ = -1;
      if (present(authorityEncoded_)) parseAuthority();
      decodeComponents();
    }
  }
  // Without a scheme from either side the result is still relative and can be resolved again.
  if (present(scheme_)) relative_ = false;
}

// Turns this URI into a path relative to the base, in place. It stays as it is when it is already
// relative, when either scheme is missing or when the schemes differ.
void CURI::makeRelative(const IURI* base) {
  if (relative_ || !present(scheme_)) return;
  const String baseScheme = base->getScheme();
  if (!present(baseScheme) || wideOf(scheme_) != wideOf(baseScheme)) return;
  const std::vector<Text> segments = splitPathSegments(componentOf(pathEncoded_));
  const std::vector<Text> baseSegments = splitPathSegments(componentOf(base->getPathEncoded()));
  const size_t shared = std::min(segments.size(), baseSegments.size());
  // Whole segments are compared, not characters, so "ab" and "abc" have nothing in common.
  size_t common = 0;  // the number of leading segments that both have
  while (common < shared && segments[common] == baseSegments[common]) ++common;
  if (common == 0 && !base->isPathAbsolute()) return;
  // Every segment of the base counts as a folder.
  Text path;
  // One step up for each base segment beyond the common ones. With segments a, b, c and base
  // segments a, x, common is 1, which gives "../" and then "b/c".
  for (size_t up = common; up < baseSegments.size(); ++up) path += L"../";
  Text rest;
  for (size_t i = common; i < segments.size(); ++i) rest += segments[i] + L"/";
  // The loop ends each segment with "/", so the last one goes unless the path had it.
  // hasTrailingSlash still sees the old path here, since path_ is refreshed only by
  // decodeComponents below.
  if (!rest.empty() && !hasTrailingSlash()) rest.pop_back();
  pathEncoded_ = toText(path + rest);
  // A relative result carries neither scheme nor authority; query and fragment stay.
  scheme_ = authorityEncoded_ = userInfoEncoded_ = host_ = portText_ = String();
  port_ = -1;
  relative_ = true;
  deriveParts();
  // Composed without an authority, to match the members just cleared.
  schemeSpecificPartEncoded_ = toText(uri::composeSchemeSpecificPart(
      std::nullopt, componentOf(pathEncoded_), componentOf(queryEncoded_), componentOf(fragmentEncoded_)));
  decodeComponents();
}

P<IURI> CURI::clone() const {
  P<CURI> copy;
  CURI::create(copy, kSourceFile, __LINE__, *this);
  return copy;
}

String CURI::toASCIIString() const { return escapeNonASCII(toString()); }
String CURI::toUTF8String() const { return zorp::toUTF8String(toString()); }
bool CURI::equals(const IURI* other) const { return other && isEqual(*other); }
// Compares the complete texts exactly, so a difference in letter case makes two URIs unequal,
// unlike isScheme.
bool CURI::isEqual(const IURI& other) const { return wideOf(toString()) == wideOf(other.toString()); }
bool CURI::operator==(const IURI& other) const { return isEqual(other); }

}  // namespace zorp
