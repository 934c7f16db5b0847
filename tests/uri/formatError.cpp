#include <gtest/gtest.h>

#include "support/text.h"
#include "zorp/CURI.h"
#include "zorp/CURIError.h"

namespace zorp {
namespace {

using test::text;

TEST(URIFormatError, QuotesTheURIAndKeepsNoCopy) {
  const CURI uri(String("shellid:zz"));
  const CURIFormatError withURI(&uri);
  EXPECT_EQ(text(withURI.getDescription()), "The URI ('shellid:zz') has an invalid format.");
  EXPECT_EQ(text(withURI.getName()), "Error");
  EXPECT_EQ(withURI.getURI(), nullptr);

  const CURIFormatError without;
  EXPECT_EQ(text(without.getDescription()), "The URI has an invalid format.");
  EXPECT_EQ(without.getURI(), nullptr);
  EXPECT_EQ(std::string(without.what()), "The URI has an invalid format.");
}

}  // namespace
}  // namespace zorp
