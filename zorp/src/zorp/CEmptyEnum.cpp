/*
 * Throws whenever an element is asked for, as none exists.
 */
#include "zorp/CEmptyEnum.h"

#include "zorp/CObjectError.h"

namespace zorp {

P<IBase> CEmptyEnum::nextElement() { throw CEndOfEnumError(this); }

}  // namespace zorp
