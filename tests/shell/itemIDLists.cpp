/*
 * Converts between shellid URIs and item ID lists, and checks how lists are split, joined,
 * shortened and copied. In memory a list is a run of items, each led by a 16-bit size, with a zero
 * size at the end; in the URI each item is the hexadecimal text of its data between slashes. The
 * helpers turn lists into text, so the tests compare readable values instead of raw memory.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/text.h"
#include "support/uris.h"
#include "zorp/CError.h"
#include "zorp/CURI.h"
#include "zorp/CURIError.h"
#include "zorp/win32/CItemIDList.h"
#include "zorp/win32/shellURI.h"

namespace zorp::win32 {
namespace {

using test::uriOf;

// The items' data in hexadecimal, one text per item.
std::vector<std::string> itemsOf(const CItemIDList* list) {
  std::vector<std::string> items;
  for (const SHITEMID* item = list->getFirstItem(); item; item = CItemIDList::getNextItem(item)) {
    std::string hex;
    // The size counts its own two bytes, so the data is two bytes shorter. An item of size 2 has
    // no data and gives an empty text.
    for (int i = 0; i < item->cb - 2; ++i) {
      char digits[3];
      std::snprintf(digits, sizeof digits, "%02x", item->abID[i]);
      hex += digits;
    }
    items.push_back(hex);
  }
  return items;
}

P<CItemIDList> listOf(const char* shellURI) { return shellURIToItemIDList(uriOf(shellURI)); }

std::string shellText(const CItemIDList* list, bool folder) {
  return test::text(itemIDListToShellURI(list ? list->get() : nullptr, folder)->toString());
}

TEST(ShellURIs, ReadAndWriteTheItemsOfAList) {
  // The scheme may be in capitals, and one slash at the end adds no item. Two slashes in a row
  // enclose an item without data.
  const struct {
    const char* uri;
    std::vector<std::string> items;
  } cases[] = {
      {"SHELLID:/ab", {"ab"}},
      {"shellid:/ab/", {"ab"}},
      {"shellid:/ab//cd", {"ab", "", "cd"}},
      {"shellid:/1f50/e04fd020", {"1f50", "e04fd020"}},
  };
  for (const auto& c : cases) EXPECT_EQ(itemsOf(listOf(c.uri)), c.items) << c.uri;
  EXPECT_EQ(shellText(listOf("shellid:/1f50/e04fd020"), false), "shellid:/1f50/e04fd020");
  EXPECT_EQ(shellText(listOf("shellid:/1f50/e04fd020"), true), "shellid:/1f50/e04fd020/");
}

TEST(ShellURIs, TheDesktopIsOneSlashWhateverItsListLooksLike) {
  const P<CItemIDList> desktop = listOf("shellid:/");
  EXPECT_TRUE(desktop->isNull());
  const P<CItemIDList> empty = makeObject<CItemIDList>();
  // Appending nothing leaves a list that has no items; it has to be written just like the null
  // list above.
  empty->appendList(nullptr);
  EXPECT_TRUE(empty->isEmpty());
  // The size 2 in little-endian order, which is an item holding nothing but its size, then the
  // terminator.
  const uint8_t itemWithoutData[] = {2, 0, 0, 0};
  const P<CItemIDList> blank = makeObject<CItemIDList>(reinterpret_cast<const ITEMIDLIST*>(itemWithoutData), true);
  for (const CItemIDList* list : {desktop.get(), empty.get()}) {
    EXPECT_EQ(shellText(list, false), "shellid:/");
    EXPECT_EQ(shellText(list, true), "shellid:/");
  }
  EXPECT_EQ(shellText(blank, false), "shellid:/");
}

TEST(ShellURIs, RefuseOtherSchemesPathsWithoutASlashNonHexAndOverLongItems) {
  EXPECT_THROW(listOf("file:/ab"), CURITypeNotSupportedError);
  EXPECT_THROW(listOf("shellid:ab"), CURIFormatError);
  EXPECT_THROW(listOf("shellid:"), CURIFormatError);
  EXPECT_THROW(listOf("shellid:/zz"), CParseError);
  // An item's size has 16 bits: more data would wrap it into a list of other items.
  const std::string longItem = "shellid:/" + std::string(2 * 0xFFFF, 'a');
  // 2 * 0xFFFF digits are 65535 bytes of data. With the two size bytes that makes 65537, which
  // would be stored as 1 in 16 bits.
  EXPECT_THROW(listOf(longItem.c_str()), CURIFormatError);
}

TEST(ItemIDLists, SplitRemoveAndAppendKeepTheItemsInOrder) {
  const P<CItemIDList> three = listOf("shellid:/01/02/03");
  P<CItemIDList> parent, child;
  // Splitting fills two new lists and leaves the source as it was.
  three->split(parent, child);
  EXPECT_EQ(itemsOf(parent), (std::vector<std::string>{"01", "02"}));
  EXPECT_EQ(itemsOf(child), (std::vector<std::string>{"03"}));
  EXPECT_EQ(itemsOf(three), (std::vector<std::string>{"01", "02", "03"}));

  const P<CItemIDList> empty = makeObject<CItemIDList>();
  empty->appendList(nullptr);
  // A list without items has no parent, so the list that the variable still held from the split
  // above is replaced by null.
  empty->split(parent, child);
  EXPECT_EQ(parent, nullptr);
  EXPECT_TRUE(child->isEmpty());

  const P<CItemIDList> one = listOf("shellid:/aa");
  EXPECT_TRUE(one->removeLastItem());
  EXPECT_TRUE(one->isEmpty());
  // The result tells whether there was an item to remove.
  EXPECT_FALSE(one->removeLastItem());

  const P<CItemIDList> joined = listOf("shellid:/01/02");
  // The first appended item must take the place of the old terminator, or a walk through the list
  // would end after "02".
  joined->appendList(listOf("shellid:/03/04"));
  EXPECT_EQ(itemsOf(joined), (std::vector<std::string>{"01", "02", "03", "04"}));
  const auto* bytes = reinterpret_cast<const uint8_t*>(joined->get());
  EXPECT_EQ(std::memcmp(bytes + 4 * 3, "\0\0", 2), 0);  // four items of three bytes, then the terminator
}

TEST(ItemIDLists, CopiesOwnTheirListsAndAssignmentReplacesTheOldOne) {
  const P<CItemIDList> original = listOf("shellid:/0102");
  const P<CItemIDList> copy = makeObject<CItemIDList>(*original);
  EXPECT_NE(copy->get(), original->get());
  // Changes the original after the copy was made; a copy sharing its memory would lose its item
  // too.
  original->removeLastItem();
  EXPECT_EQ(itemsOf(copy), (std::vector<std::string>{"0102"}));
  // Assigning null leaves no list at all, which differs from a list with no items.
  copy->assign(nullptr);
  EXPECT_TRUE(copy->isNull());
  P<CItemIDList> clone;
  CItemIDList::clone(clone, original);
  // The original lost its one item above, so its clone is empty as well.
  EXPECT_TRUE(clone->isEmpty());
}

}  // namespace
}  // namespace zorp::win32
