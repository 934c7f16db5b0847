#pragma once

#include <cstdint>

#include "zorp/CException.h"

// The errors that carry nothing but their texts.
namespace zorp {

class CError : public CException {
 public:
  /// A null description becomes "Unspecified error", a null name "Error".
  explicit CError(const String& description = {}, const String& name = {});
};

/// Text that is not what its reader expects.
class CParseError : public CError {
 public:
  explicit CParseError(const String& description = {});
};

class CJsonParserError : public CError {
 public:
  explicit CJsonParserError(const String& description = {});
};

class CInvalidVolumeIDError : public CError {
 public:
  explicit CInvalidVolumeIDError(const String& volumeId);
};

class CNoSuchObjectError : public CError {
 public:
  /// A null text becomes "No such object.".
  explicit CNoSuchObjectError(const String& text = {});
};

class CReadOnlyError : public CError {
 public:
  explicit CReadOnlyError(const String& objectName);
};

/// Not a CError, so that handlers of ordinary failures let it pass.
class COutOfmemoryException : public CException {
 public:
  explicit COutOfmemoryException(const String& description = {}, uint64_t requestedSize = 0);

 protected:
  uint64_t requestedSize_;
};

}  // namespace zorp
