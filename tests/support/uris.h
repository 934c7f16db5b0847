#pragma once

#include <string>

#include "zorp/CURI.h"

namespace zorp::test {

/// The URI object of a text, for the many cases that hand the library a URI they spell out.
inline P<IURI> uriOf(const std::string& text) { return makeObject<CURI>(String(text.c_str())); }

}  // namespace zorp::test
