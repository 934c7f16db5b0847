#pragma once

#include <cstdint>

#include "zorp/CObject.h"
#include "zorp/IURI.h"

namespace zorp {

/// The library's URI. Parsing never fails: any text gives a URI, text that does not fit the syntax ends up in the
/// path, and malformed escapes stay as written. Escapes of characters from U+0080 up are decoded in the text itself,
/// so the text form shows them as characters; toASCIIString() writes them as escapes again.
///
/// Percent-encoding keeps letters, digits, - _ . ! ~ * ' ( ), every character from U+0080 up and the delimiters that
/// the component allows: ";:,&=+$" in user info, ";:,/@&=+$" in a path, ";:,/?@&=+$" in a query or fragment.
class CURI : public CObject, public IURI {
 public:
  /// The empty relative reference, with every component absent.
  CURI();
  /// Parses `text`, which may be null.
  explicit CURI(const String& text);
  /// Builds a URI from plain (not encoded) components, each absent where null. Scheme, host and port text are taken
  /// as they are; a path given with a host gets a leading "/". Throws CParseError when the port text is not an
  /// unsigned decimal number.
  CURI(const String& scheme, const String& path, const String& host, const String& port, const String& userInfo,
       const String& query, const String& fragment);
  /// `reference` resolved against `base`.
  CURI(const IURI* base, const IURI* reference);
  CURI(const CURI& other);
  explicit CURI(const IURI& other);
  ~CURI() override;

  /// Takes every component from the other URI's getters, whatever its implementation.
  CURI& operator=(const IURI& other);
  CURI& operator=(const CURI& other);

  /// A new copy of `source`.
  static void create(P<CURI>& out, const char* file, int line, const CURI& source);

  /// Replaces the query with `text`, encoded; null removes it. The scheme-specific part keeps the earlier query.
  void setQuery(const String& text);

  /// Percent-encodes every character below U+0080 that is neither one of those that are always kept nor in `kept`.
  static String escape(const String& text, const wchar_t* kept);
  /// Decodes the escapes whose value is at least `minimum`. An escape of a byte from 0x80 up, together with the escapes
  /// that follow it, becomes one character when they spell it in UTF-8, and the character of the byte's own number
  /// otherwise. Decoded text is not looked at again, so "%2541" gives "%41". Null gives null.
  static String unescape(const String& text, int32_t minimum);
  /// Writes every character from U+0080 up as the percent escapes of its UTF-8 bytes.
  static String escapeNonASCII(const String& text);
  /// Removes the "." segments, and each ".." segment with the segment before it; a ".." with nothing before it stays.
  static void removeDotSegments(String& path);

  // IBase
  /// The text form: the scheme with ":", "//" and the authority, the path, "?" and the query, "#" and the fragment,
  /// each as written and where present.
  String toString() const override;

  // IURI
  bool isEmpty() const override;
  bool isRelative() const override;
  bool isHierarchical() const override;
  bool hasTrailingSlash() const override;
  bool hasScheme() const override;
  bool isScheme(const String& name) const override;
  String getScheme() const override;
  String getSchemeSpecificPart() const override;
  String getSchemeSpecificPartEncoded() const override;
  bool hasAuthority() const override;
  String getAuthority() const override;
  String getAuthorityEncoded() const override;
  bool hasUserInfo() const override;
  String getUserInfo() const override;
  String getUserInfoEncoded() const override;
  bool hasHost() const override;
  String getHost() const override;
  bool hasPort() const override;
  String getPortString() const override;
  int32_t getPort() const override;
  bool hasPath() const override;
  String getPath() const override;
  String getPathEncoded() const override;
  bool hasFileName() const override;
  String getFileName() const override;
  String getFileNameEncoded() const override;
  bool hasName() const override;
  String getName() const override;
  String getNameEncoded() const override;
  bool isExtension(const String& extension) const override;
  bool hasExtension() const override;
  String getExtension() const override;
  String getExtensionEncoded() const override;
  bool hasParentPath() const override;
  String getParentPath() const override;
  String getParentPathEncoded() const override;
  P<IURI> getParentURI() const override;
  P<IURI> getFolderURI() const override;
  bool hasQuery() const override;
  String getQuery() const override;
  String getQueryEncoded() const override;
  P<IEnum> getQueryParameterNames() const override;
  String getQueryParameter(const String& name) const override;
  bool hasFragment() const override;
  String getFragment() const override;
  String getFragmentEncoded() const override;
  bool isPathAbsolute() const override;
  bool isParentPathAbsolute() const override;
  void resolve(const IURI* base) override;
  void makeRelative(const IURI* base) override;
  P<IURI> clone() const override;
  String toASCIIString() const override;
  String toUTF8String() const override;
  bool equals(const IURI* other) const override;
  bool isEqual(const IURI& other) const override;
  bool operator==(const IURI& other) const override;

 private:
  void parseSchemeSpecificPart();
  /// Fills user info, host and port from the encoded authority; they are absent when the port is unusable.
  void parseAuthority();
  /// Every decoded field from its encoded twin.
  void decodeComponents();
  /// File name, name, extension and parent path, encoded, from the encoded path.
  void deriveParts();
  /// The scheme-specific part, encoded, from the authority, path, query and fragment.
  void composeSchemeSpecificPart();

  String scheme_;
  String schemeSpecificPartEncoded_;
  String schemeSpecificPart_;
  String authorityEncoded_;
  String authority_;
  String userInfoEncoded_;
  String userInfo_;
  String host_;
  String portText_;
  int32_t port_ = -1;
  String pathEncoded_;
  String path_;
  String fileNameEncoded_;
  String fileName_;
  String nameEncoded_;
  String name_;
  String extensionEncoded_;
  String extension_;
  String parentPathEncoded_;
  String parentPath_;
  String queryEncoded_;
  String query_;
  String fragmentEncoded_;
  String fragment_;
  bool relative_ = true;
  bool hierarchical_ = true;
};

/// The percent escapes of the code point's UTF-8 bytes, upper-case, as a Latin-1 string; empty for a value that is
/// no code point.
String percentEncodeUTF8(int32_t codePoint);

}  // namespace zorp
