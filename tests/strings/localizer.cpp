/*
 * Tests the lookup of localized texts by key. A localizer answers with its own text first, then
 * with that of its fallback, and at last with the default object that the caller passed in.
 * Placeholders are filled in afterwards by a plain replace on the result, and the last test writes
 * and reads one localizer from four threads.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "support/text.h"
#include "zorp/CStringLocalizer.h"
#include "zorp/localize.h"

namespace zorp {
namespace {

using test::text;

TEST(StringLocalizer, AnswersWithTheDefaultObjectWhenItHasNoText) {
  const String key("zorp.CFileNotFoundError.GeneralDesc");
  const String english("The file could not be found.");
  // Compares objects, not text: without an entry the caller's own default comes back, not a copy.
  // The thread test relies on this to notice a miss.
  EXPECT_EQ(localize(key, english).get(), english.get());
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

  EXPECT_EQ(text(localizer.localize(key, english)), "from the fallback");
  localizer.setText(key, String("own"));
  EXPECT_EQ(text(localizer.localize(key, english)), "own");
  // Keys are compared exactly.
  EXPECT_EQ(text(localizer.localize(String("zorp.CFileNotFoundError.desc"), english)), text(english));

  // An empty text is a text; a null one is none.
  localizer.setText(key, String::getEmpty());
  EXPECT_EQ(text(localizer.localize(key, english)), "");
  // Setting a null text uncovers the fallback again, while the empty text set before hid it.
  localizer.setText(key, String());
  EXPECT_EQ(text(localizer.localize(key, english)), "from the fallback");

  // clear() keeps the fallback.
  localizer.setText(key, String("own"));
  localizer.clear();
  EXPECT_EQ(text(localizer.localize(key, english)), "from the fallback");
  localizer.setFallback(nullptr);
  EXPECT_EQ(text(localizer.localize(key, english)), text(english));
}

TEST(StringLocalizer, MessagesFillEveryPlaceholderAfterTheLookup) {
  const String placeholder("%FILE%");
  const String path(L"C:\\d\u00E9\\a.txt");
  const String message = localize(String("zorp.CFileNotFoundError.Desc"), String("The file '%FILE%' was not found."));
  // Replaces on a result of its own: message still shows its placeholder in the last check, so it
  // can be filled again with another path.
  EXPECT_EQ(text(message.replace(placeholder, path)), "The file 'C:\\d\u00E9\\a.txt' was not found.");
  EXPECT_EQ(text(String("%FILE% and %FILE%").replace(placeholder, path)), "C:\\d\u00E9\\a.txt and C:\\d\u00E9\\a.txt");
  EXPECT_EQ(text(message.replace(String("%DIR%"), path)), "The file '%FILE%' was not found.");
  EXPECT_EQ(text(message), "The file '%FILE%' was not found.");
}

TEST(StringLocalizer, ServesManyThreadsAtOnce) {
  CStringLocalizer localizer;
  const String fallbackText("none");
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // The thread number is captured by value because the loop changes t while threads run. All
    // else is shared by reference, which is why the threads are joined before those objects go
    // away.
    threads.emplace_back([&, t] {
      for (int i = 0; i < 10000; ++i) {
        // Each thread uses 50 keys of its own, so it must find at once what it has just set,
        // however the others interleave.
        const String key(("zorp.Test." + std::to_string(t) + "." + std::to_string(i % 50)).c_str());
        localizer.setText(key, key);
        if (localizer.localize(key, fallbackText).get() == fallbackText.get()) ADD_FAILURE() << "lost " << i;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  // Thread 3 wrote this key whenever i % 50 was 49, so it must still be there after the join.
  EXPECT_EQ(text(localizer.localize(String("zorp.Test.3.49"), fallbackText)), "zorp.Test.3.49");
}

}  // namespace
}  // namespace zorp
