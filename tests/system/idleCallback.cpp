#include <gtest/gtest.h>

#include "support/Probe.h"
#include "zorp/IdleCallback.h"

namespace zorp {
namespace {

struct Counter {
  int calls = 0;
  void bump() { ++calls; }
};

TEST(IdleCallback, CallsItsMethodAndReleasesOnlyStrongOwnersWhenFreed) {
  Counter counter;
  const P<test::Probe> strongOwner = makeObject<test::Probe>();
  const P<test::Probe> weakOwner = makeObject<test::Probe>();
  IdleCallback* head = IdleCallback::create<&Counter::bump>(&counter, strongOwner, true);
  head->next = IdleCallback::create<&Counter::bump>(&counter, weakOwner, false);
  EXPECT_EQ(strongOwner->references(), 2);
  EXPECT_EQ(weakOwner->references(), 1);

  for (const IdleCallback* node = head; node; node = node->next) node->run();
  EXPECT_EQ(counter.calls, 2);

  IdleCallback::freeList(head);
  EXPECT_EQ(strongOwner->references(), 1);
  EXPECT_EQ(weakOwner->references(), 1);
}

}  // namespace
}  // namespace zorp
