#pragma once

#include "zorp/IStringLocalizer.h"
#include "zorp/P.h"
#include "zorp/String.h"

// How every message for people is made:
//   String text = localize("zorp.CFileNotFoundError.Desc", "The file '%FILE%' was not found.").replace("%FILE%", path);
// Placeholders are filled after the lookup, so a translated text keeps them. Nothing in the library stores texts, so
// the English defaults are what people see.
namespace zorp {

/// The process-wide localizer, made on the first request.
const P<IStringLocalizer>& getStringLocalizer();

/// The text of the key in the process-wide localizer; `defaultText` itself when it has none.
String localize(const String& key, const String& defaultText);

}  // namespace zorp
