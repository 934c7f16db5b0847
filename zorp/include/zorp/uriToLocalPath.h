#pragma once

#include "zorp/String.h"

namespace zorp {

class IURI;

/// The local path of a file URI, as the system object gives it; see IPathes::uriToLocalPath(). With
/// `keepOtherSchemes`, a URI that names no local file gives its text, so that messages can quote it.
String uriToLocalPath(const IURI* uri, bool keepOtherSchemes = false);

}  // namespace zorp
