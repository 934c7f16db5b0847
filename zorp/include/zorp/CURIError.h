#pragma once

#include "zorp/CError.h"
#include "zorp/IURI.h"

// The errors about files, streams and URIs.
namespace zorp {

/// A borrowed URI, or none.
struct OptionalURI {
  OptionalURI() = default;
  OptionalURI(const IURI* given) : uri(given), none(false) {}
  template <class T>
  OptionalURI(const P<T>& given) : OptionalURI(given.get()) {}

  const IURI* uri = nullptr;
  bool none = true;
};

class CURIError : public CError {
 public:
  /// "%URI%" in the template stands for the URI's text, or "<uri unknown>". Given both a template and a URI, the error
  /// keeps a copy of the URI; the subclasses that take a template do the same.
  explicit CURIError(const String& descriptionTemplate = {}, OptionalURI uri = {});

  /// The copy that the error keeps, or null.
  virtual P<IURI> getURI() const;

 protected:
  /// What a subclass has worked out: a finished description, which is not searched for placeholders again.
  struct Details {
    String description;
    P<IURI> uri = nullptr;
  };
  static Details fromTemplate(const String& descriptionTemplate, OptionalURI uri);
  CURIError(const char* name, const Details& details);

 private:
  P<IURI> uri_;
};

class CFileError : public CURIError {
 public:
  explicit CFileError(const String& descriptionTemplate = {}, OptionalURI uri = {});

 protected:
  CFileError(const char* name, const Details& details) : CURIError(name, details) {}
};

/// The forms that take a URI name its local path and keep no copy of it.
class CFileNotFoundError : public CFileError {
 public:
  CFileNotFoundError();
  explicit CFileNotFoundError(const IURI* uri);
  explicit CFileNotFoundError(const String& description);
  CFileNotFoundError(const String& detail, const IURI* uri);
};

class CFileAccessDeniedError : public CFileError {
 public:
  /// Names the URI's local path and keeps no copy of it.
  explicit CFileAccessDeniedError(const IURI* uri);
  CFileAccessDeniedError(const String& descriptionTemplate, OptionalURI uri);
};

class CStreamError : public CURIError {
 public:
  explicit CStreamError(const String& descriptionTemplate = {}, OptionalURI uri = {});
};

/// The data ended before as much was read or skipped as the caller demanded.
class CEndOfStreamError : public CStreamError {
 public:
  explicit CEndOfStreamError(const OptionalURI& uri = {});
};

class CStreamClosedError : public CStreamError {
 public:
  CStreamClosedError();
};

/// Quotes the URI and keeps no copy of it.
class CURITypeNotSupportedError : public CURIError {
 public:
  explicit CURITypeNotSupportedError(OptionalURI uri = {});
};

/// Quotes the URI and keeps no copy of it.
class CURIFormatError : public CURIError {
 public:
  explicit CURIFormatError(OptionalURI uri = {});
};

}  // namespace zorp
