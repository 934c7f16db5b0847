#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "zorp/CException.h"
#include "zorp/String.h"
#include "zorp/stringConv.h"

namespace zorp {

inline void PrintTo(const String& string, std::ostream* out) { *out << '"' << toStdString(string) << '"'; }

}  // namespace zorp

namespace zorp::test {

/// The string as UTF-8, to compare with a literal; the null string is "<null>".
inline std::string text(const String& string) { return string->isNull() ? "<null>" : toStdString(string); }

/// The description of the Error that `action` throws, or "<nothing thrown>". Any other exception fails the test.
template <class Error = CException, class Action>
std::string thrownText(Action&& action) {
  try {
    action();
  } catch (const Error& error) {
    return text(error.getDescription());
  }
  return "<nothing thrown>";
}

}  // namespace zorp::test
