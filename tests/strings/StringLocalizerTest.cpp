/*
 * Checks where a localized text comes from: the localizer's own texts first, then its fallback,
 * and last the default the caller passes in. Pointer comparisons show that the default is handed
 * back as the same object.
 */
#include <gtest/gtest.h>

#include "support/text.h"
#include "zorp/CStringLocalizer.h"
#include "zorp/localize.h"

namespace zorp {
namespace {

using test::text;

TEST(StringLocalizer, AnswersWithTheDefaultObjectWhenItHasNoText) {
  const String key("zorp.CFileNotFoundError.GeneralDesc");
  const String english("The file could not be found.");
  EXPECT_EQ(localize(key, english).get(), english.get());
  // The shared localizer is one object, the same on each call.
  EXPECT_EQ(getStringLocalizer().get(), getStringLocalizer().get());

  CStringLocalizer localizer;
  EXPECT_EQ(localizer.localize(key, english).get(), english.get());
}

TEST(StringLocalizer, PrefersItsOwnTextsToTheFallback) {
  const String key("zorp.CFileNotFoundError.Desc");
  const String english("The file '%FILE%' was not found.");
  const P<CStringLocalizer> fallback = makeObject<CStringLocalizer>();
  fallback->setText(key, String("from the fallback"));
  CStringLocalizer localizer;
  localizer.setFallback(fallback);

  // Nothing is set in the localizer itself yet, so the fallback answers before the English
  // default.
  EXPECT_EQ(text(localizer.localize(key, english)), "from the fallback");
  localizer.setText(key, String("own"));
  EXPECT_EQ(text(localizer.localize(key, english)), "own");
  // Keys are compared exactly.
  EXPECT_EQ(text(localizer.localize(String("zorp.CFileNotFoundError.desc"), english)), text(english));

  // An empty text is a text; a null one is none.
  localizer.setText(key, String::getEmpty());
  EXPECT_EQ(text(localizer.localize(key, english)), "");
  // Setting a null text takes the own entry away, which lets the fallback show through again.
  localizer.setText(key, String());
  EXPECT_EQ(text(localizer.localize(key, english)), "from the fallback");

  // clear() keeps the fallback.
  localizer.setText(key, String("own"));
  localizer.clear();
  EXPECT_EQ(text(localizer.localize(key, english)), "from the fallback");
  // With neither own texts nor a fallback, the default is all that remains.
  localizer.setFallback(nullptr);
  EXPECT_EQ(text(localizer.localize(key, english)), text(english));
}

}  // namespace
}  // namespace zorp
