#pragma once

#include <cstdint>

#include "zorp/IBase.h"
#include "zorp/P.h"
#include "zorp/String.h"

namespace zorp {

class IEnum;

/// A URI or relative reference in the generic syntax: scheme, authority (user info, host, port), path, query and
/// fragment, each kept both as written (percent-encoded, the getters ending in Encoded) and decoded (the plain
/// getters). The file name, name, extension and parent path are worked out from the path. An absent component is the
/// null string, which differs from an empty one: "a?" has an empty query, "a" none.
///
/// The URI knows no scheme; the services that are handed one ("file", "registry", ...) interpret it. Getters only
/// hand out strings that the URI already holds. resolve() and makeRelative() change the URI they are called on, every
/// other operation leaves it as it is. A URI has no lock: any number of threads may read it while none changes it.
class IURI : public virtual IBase {
 public:
  /// No scheme, user info, host, port text, query or fragment, and the decoded path absent or empty.
  virtual bool isEmpty() const = 0;
  /// The URI has no scheme.
  virtual bool isRelative() const = 0;
  /// False only for an opaque URI: a scheme whose scheme-specific part does not begin with "/".
  virtual bool isHierarchical() const = 0;
  /// The decoded path ends with "/"; false without a path.
  virtual bool hasTrailingSlash() const = 0;
  /// The scheme is present; it may be empty (":x").
  virtual bool hasScheme() const = 0;
  /// The scheme is present and equals `name` ignoring case.
  virtual bool isScheme(const String& name) const = 0;
  /// The text before the first ":", as written.
  virtual String getScheme() const = 0;
  /// Everything after the scheme's ":" (for a relative reference the whole text), query and fragment included.
  virtual String getSchemeSpecificPart() const = 0;
  virtual String getSchemeSpecificPartEncoded() const = 0;

  /// The text after "//" up to the path. It stays when its port is unusable, while user info, host and port go.
  virtual bool hasAuthority() const = 0;
  virtual String getAuthority() const = 0;
  virtual String getAuthorityEncoded() const = 0;
  virtual bool hasUserInfo() const = 0;
  virtual String getUserInfo() const = 0;
  virtual String getUserInfoEncoded() const = 0;
  /// The host as written, never decoded; a literal in square brackets keeps them.
  virtual bool hasHost() const = 0;
  virtual String getHost() const = 0;
  /// The port as written.
  virtual bool hasPort() const = 0;
  virtual String getPortString() const = 0;
  /// The port number; -1 when there is none that can be used.
  virtual int32_t getPort() const = 0;

  /// The decoded path of a URI made from text is free of "." and ".." segments; the encoded one keeps them.
  virtual bool hasPath() const = 0;
  virtual String getPath() const = 0;
  virtual String getPathEncoded() const = 0;
  /// The last segment of a path that does not end in "/".
  virtual bool hasFileName() const = 0;
  virtual String getFileName() const = 0;
  virtual String getFileNameEncoded() const = 0;
  /// The last segment of the path, of a file or a folder, without a final "/".
  virtual bool hasName() const = 0;
  virtual String getName() const = 0;
  virtual String getNameEncoded() const = 0;
  /// With an extension: whether it equals `extension` (dot included) ignoring case. Without one: whether `extension`
  /// is empty.
  virtual bool isExtension(const String& extension) const = 0;
  /// From the last "." of the file name, the dot included.
  virtual bool hasExtension() const = 0;
  virtual String getExtension() const = 0;
  virtual String getExtensionEncoded() const = 0;
  /// The path up to and including its last "/" before the name.
  virtual bool hasParentPath() const = 0;
  virtual String getParentPath() const = 0;
  virtual String getParentPathEncoded() const = 0;
  /// A new URI with this one's scheme, authority, query and fragment and the parent path as its path; null without a
  /// parent path. Throws CParseError when the port text is not an unsigned decimal number.
  virtual P<IURI> getParentURI() const = 0;
  /// A copy of a URI with a trailing slash, else getParentURI().
  virtual P<IURI> getFolderURI() const = 0;

  /// The query, without "?".
  virtual bool hasQuery() const = 0;
  virtual String getQuery() const = 0;
  virtual String getQueryEncoded() const = 0;
  /// The names of the parameters of the decoded query, split at "&", as strings; duplicates and empty names stay.
  virtual P<IEnum> getQueryParameterNames() const = 0;
  /// The value of the first parameter whose name equals `name` ignoring case, decoded once more; the null string when
  /// there is none. A parameter without "=" has no value.
  virtual String getQueryParameter(const String& name) const = 0;
  /// The fragment, without "#".
  virtual bool hasFragment() const = 0;
  virtual String getFragment() const = 0;
  virtual String getFragmentEncoded() const = 0;

  /// The decoded path is exactly "/".
  virtual bool isPathAbsolute() const = 0;
  /// The decoded parent path is exactly "/".
  virtual bool isParentPathAbsolute() const = 0;

  /// Makes this relative reference the URI that it denotes against `base`; an absolute URI stays as it is.
  virtual void resolve(const IURI* base) = 0;
  /// Makes this absolute URI the reference to it from the folder `base` when both have the same scheme (compared
  /// case-sensitively) and share a leading path segment, or `base` is the root. Hosts are not compared. Otherwise the
  /// URI stays as it is.
  virtual void makeRelative(const IURI* base) = 0;
  virtual P<IURI> clone() const = 0;

  /// The text form with every character from U+0080 up as the percent escapes of its UTF-8 bytes.
  virtual String toASCIIString() const = 0;
  /// The text form as a UTF-8 string.
  virtual String toUTF8String() const = 0;
  /// False for null, else isEqual().
  virtual bool equals(const IURI* other) const = 0;
  /// The text forms are equal, case-sensitively: differently encoded equivalents are unequal.
  virtual bool isEqual(const IURI& other) const = 0;
  virtual bool operator==(const IURI& other) const = 0;
};

}  // namespace zorp
