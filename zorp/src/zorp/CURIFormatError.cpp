/*
 * Describes a URI of invalid format, quoting its text if there is one, without attaching it.
 */
#include "zorp/CURIError.h"

namespace zorp {

CURIFormatError::CURIFormatError(OptionalURI uri)
    : CURIError(nullptr, Details{uri.uri ? "The URI ('" + uri.uri->toString() + "') has an invalid format."
                                         : String("The URI has an invalid format.")}) {}

}  // namespace zorp
