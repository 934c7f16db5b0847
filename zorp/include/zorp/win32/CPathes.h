#pragma once

#include "zorp/CObject.h"
#include "zorp/IPathes.h"

namespace zorp::win32 {

/// Local paths use "\"; paths from 240 characters on take the "\\?\" or "\\?\UNC\" prefix.
class CPathes : public CObject, public virtual IPathes {
 public:
  String uriToLocalPath(const IURI* uri, bool keepOtherSchemes) override;
  P<IURI> localPathToURI(const String& path) override;
  bool isRelative(const String& path) override;
  String getSeparator() override;
  bool fileExists(const IURI* uri) override;
  bool isValidFileName(const String& name, String& invalidChars) override;
  bool isSameLocation(const IURI* uri, const IURI* other) override;
  String expandEnvironmentStrings(const String& text) override;
  String unexpandEnvironmentStrings(const String& text) override;

  /// The first length at which a path needs a long-path prefix.
  static constexpr int kLongPath = 240;

  /// What uriToLocalPath() makes of the path it has built: `path` itself, or with a long-path prefix on NT.
  static String withLongPathPrefix(const String& path, bool isNT);
};

}  // namespace zorp::win32
