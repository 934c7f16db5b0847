#pragma once

#include "zorp/IBase.h"
#include "zorp/P.h"
#include "zorp/String.h"

namespace zorp {

class IURI;

/// The one mapping between "file" URIs and local paths, and a few questions about paths. Stateless: any thread may
/// call.
class IPathes : public virtual IBase {
 public:
  /// The local path of a "file" URI or of a URI without scheme, with the system's separators and, for long paths,
  /// the system's long-path prefix; the empty string for an empty URI. Any other URI, and one whose path holds a
  /// zero character, names no local file: it gives its text when `keepOtherSchemes`, else the null string.
  /// Throws CError for a long path that no prefix can make usable.
  virtual String uriToLocalPath(const IURI* uri, bool keepOtherSchemes) = 0;
  /// The "file" URI of a drive or UNC path (long-path prefixes dropped), or a relative reference for any other
  /// text. A closing separator stays.
  virtual P<IURI> localPathToURI(const String& path) = 0;
  virtual bool isRelative(const String& path) = 0;
  virtual String getSeparator() = 0;
  /// Whether the URI names a file that can be opened; a folder and anything that is no local file give false.
  virtual bool fileExists(const IURI* uri) = 0;
  /// Whether `name` holds none of the characters that no file name may hold; each it holds is added to
  /// `invalidChars`, ", " between them.
  virtual bool isValidFileName(const String& name, String& invalidChars) = 0;
  /// Whether `uri` is `other`, or lies in it when `other` is a folder (ends in "/"): same scheme, paths compared
  /// ignoring case; hosts, ports, user information, queries and fragments do not count. Relative URIs give false.
  virtual bool isSameLocation(const IURI* uri, const IURI* other) = 0;
  /// Throws CError when the expansion fails or is longer than 32000 characters.
  virtual String expandEnvironmentStrings(const String& text) = 0;
  /// Throws CError when the system refuses.
  virtual String unexpandEnvironmentStrings(const String& text) = 0;
};

/// The process-wide path service.
const P<IPathes>& getPathes();

}  // namespace zorp
