/*
 * Builds the errors for failed URI, file and stream operations: a description, sometimes a name
 * and sometimes a copy of the URI concerned. The description comes either from fromTemplate, which
 * fills in %URI% and attaches a clone, or ready-made in a Details that has no URI. Both ways end
 * in the CURIError constructor that takes a Details, which hands text and name to CError and keeps
 * the URI for getURI.
 */
#include "zorp/CURIError.h"

#include "zorp/localize.h"
#include "zorp/uriToLocalPath.h"

namespace zorp {
namespace {

constexpr char kUnknownURI[] = "<uri unknown>";

/// A message with "%FILE%" for the URI's local path, or its text where it has none.
String describeFile(const char* key, const char* english, const IURI* uri) {
  // The placeholder is filled after localize, so a translation can put %FILE% wherever its grammar
  // needs it.
  return localize(key, english).replace("%FILE%", uriToLocalPath(uri, true));
}

String describeFileNotFound(const IURI* uri) {
  return describeFile("zorp.CFileNotFoundError.Desc", "The file '%FILE%' was not found.", uri);
}

}  // namespace

CURIError::Details CURIError::fromTemplate(const String& descriptionTemplate, OptionalURI uri) {
  // A null template yields empty Details, and a URI passed along with it is dropped.
  if (descriptionTemplate->isNull()) return {};
  if (!uri.uri) return {descriptionTemplate.replace("%URI%", kUnknownURI)};
  // The clone keeps the error's URI as it was even if the caller later changes its own object, for
  // instance with resolve.
  return {descriptionTemplate.replace("%URI%", uri.uri->toString()), uri.uri->clone()};
}

CURIError::CURIError(const String& descriptionTemplate, OptionalURI uri)
    : CURIError(nullptr, fromTemplate(descriptionTemplate, uri)) {}

CURIError::CURIError(const char* name, const Details& details)
    : CError(details.description, name ? String(name) : String()), uri_(details.uri) {}

P<IURI> CURIError::getURI() const { return uri_; }

CFileError::CFileError(const String& descriptionTemplate, OptionalURI uri)
    : CFileError("FileError", fromTemplate(descriptionTemplate, uri)) {}

CFileNotFoundError::CFileNotFoundError()
    : CFileError("FileNotFoundError",
                 fromTemplate(localize("zorp.CFileNotFoundError.GeneralDesc", "The file could not be found."), {})) {}

CFileNotFoundError::CFileNotFoundError(const IURI* uri)
    : CFileError("FileNotFoundError", {describeFileNotFound(uri)}) {}

// The description is a template here too: with no URI passed, a %URI% in it becomes kUnknownURI.
CFileNotFoundError::CFileNotFoundError(const String& description)
    : CFileError("FileNotFoundError", fromTemplate(description, {})) {}

CFileNotFoundError::CFileNotFoundError(const String& detail, const IURI* uri)
    : CFileError("FileNotFoundError", {describeFileNotFound(uri) + " " + detail}) {}

CFileAccessDeniedError::CFileAccessDeniedError(const IURI* uri)
    : CFileError("FileAccessDeniedError",
                 {describeFile("zorp.CFileAccessDeniedError.Desc", "Access to the file '%FILE%' was denied.", uri)}) {}

CFileAccessDeniedError::CFileAccessDeniedError(const String& descriptionTemplate, OptionalURI uri)
    : CFileError("FileAccessDeniedError", fromTemplate(descriptionTemplate, uri)) {}

CStreamError::CStreamError(const String& descriptionTemplate, OptionalURI uri) : CURIError(descriptionTemplate, uri) {}

// The text has a placeholder only when there is a URI to fill it, so kUnknownURI does not show up
// here. With none set, a URI passed along is ignored.
CEndOfStreamError::CEndOfStreamError(const OptionalURI& uri)
    : CStreamError(uri.none || !uri.uri ? String("Unexpected end of data stream.")
                                        : "Unexpected end of data stream (uri: '%URI%').",
                   uri.none ? OptionalURI() : uri) {}

CStreamClosedError::CStreamClosedError() : CStreamError("The stream has been closed.") {}

CURITypeNotSupportedError::CURITypeNotSupportedError(OptionalURI uri)
    : CURIError(nullptr, {uri.uri ? "This type of URI ('" + uri.uri->toString() + "') is not supported."
                                  : String("This type URI is not supported.")}) {}

}  // namespace zorp
