// Built with x87 arithmetic, which is what a 32-bit program gets unless it asks for SSE: there a double product
// keeps 80 bits, and 20 x 0.8 comes out just above 16. The table's growth must not depend on it.
#include <gtest/gtest.h>

#include <string>

#include "zorp/String.h"
#include "zorp/TSimpleHashTable.h"

namespace zorp::test {
namespace {

/// A value of this program's own, so that no other copy of the table's code can stand in for this one.
struct Slot {
  int number = 0;
};

TEST(HashTableWithX87Arithmetic, GrowsWithTheNodeThatReachesEightyPercent) {
  TSimpleHashTable<String, Slot> table;
  const struct {
    int node, before, after;
  } growths[] = {
      {1, 0, 10}, {8, 10, 20}, {16, 20, 40}, {32, 40, 80}, {64, 80, 160}, {128, 160, 320},
  };
  int added = 0;
  const auto add = [&] {
    table.set(String(std::to_string(added).c_str()), Slot{added});
    ++added;
  };
  for (const auto& growth : growths) {
    while (added < growth.node - 1) add();
    EXPECT_EQ(table.getBucketCount(), growth.before) << "before node " << growth.node;
    add();
    EXPECT_EQ(table.getBucketCount(), growth.after) << "with node " << growth.node;
  }
  EXPECT_EQ(table.getCount(), 128);
  EXPECT_EQ(table.find(String("127"))->value.number, 127);
}

}  // namespace
}  // namespace zorp::test
