/*
 * Builds the library's basic errors, each passing a description and a name down to CException.
 */
#include "zorp/CError.h"

namespace zorp {
namespace {

// Only a null text is replaced; an empty text that is not null stays.
String orDefault(const String& text, const char* fallback) { return text->isNull() ? String(fallback) : text; }

}  // namespace

CError::CError(const String& description, const String& name)
    : CException(orDefault(description, "Unspecified error"), orDefault(name, "Error")) {}

CParseError::CParseError(const String& description) : CError(description, "Parse error") {}

CJsonParserError::CJsonParserError(const String& description) : CError(description, "JSONParser Error") {}

CInvalidVolumeIDError::CInvalidVolumeIDError(const String& volumeId)
    : CError("Invalid volume id: " + volumeId, "Invalid Volume ID Error") {}

// The fallback is put in before CError sees the text, which would otherwise become "Unspecified
// error".
CNoSuchObjectError::CNoSuchObjectError(const String& text) : CError(orDefault(text, "No such object.")) {}

CReadOnlyError::CReadOnlyError(const String& objectName)
    : CError("The object " + objectName + " is read-only and cannot be changed.") {}

// Derives from CException directly, so a handler for CError lets it pass.
COutOfmemoryException::COutOfmemoryException(const String& description, uint64_t requestedSize)
    : CException(orDefault(description, "Unspecified error"), "OutOfMemory"), requestedSize_(requestedSize) {}

}  // namespace zorp
