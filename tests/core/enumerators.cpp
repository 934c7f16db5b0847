/*
 * Checks enumerators that are empty or that chain others. The fixture builds arrays of probes and
 * notes the probes' addresses in order of creation, so a test can compare what a chain yields with
 * that order, even across several arrays. Tests add the sub-enumerators first and enumerate
 * afterwards, because a chain refuses new members once an enumeration method has run.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/Probe.h"
#include "support/ReportingEnum.h"
#include "support/text.h"
#include "zorp/CArray.h"
#include "zorp/CConstMultiEnum.h"
#include "zorp/CEmptyEnum.h"
#include "zorp/CMultiEnum.h"

namespace zorp::test {
namespace {

class Enumerators : public ::testing::Test {
 protected:
  /// An array of `count` new probes whose enumerator the test takes.
  P<IArray> probes(int count) {
    const P<IArray> array = makeObject<CArray>(10);
    for (int i = 0; i < count; ++i) {
      const P<Probe> probe = makeObject<Probe>();
      array->add(probe);
      order.push_back(probe);
    }
    return array;
  }
  // Addresses for comparison, without a reference to the probes. The list grows with each call of
  // probes() in a test, in call order.
  std::vector<const IBase*> order;
};

TEST_F(Enumerators, EmptyOnesAreAtTheirEndForGood) {
  P<IEnum> empty;
  CEmptyEnum::create(empty, __FILE__, __LINE__);
  empty->reset();
  EXPECT_FALSE(empty->hasMore());
  EXPECT_EQ(empty->getCount(), 0);
  EXPECT_THROW(empty->next(), CEndOfEnumError);
  IConstEnum* asConst = empty;
  EXPECT_THROW(asConst->next(), CEndOfEnumError);
}

TEST_F(Enumerators, ChainYieldsEachSubEnumeratorInTurn) {
  const P<CMultiEnum> chain = makeObject<CMultiEnum>();
  // Initialised from left to right, so order holds the two probes of first and then the one of
  // last. The empty array between them makes the chain step over a member that yields nothing.
  const P<IArray> first = probes(2), none = probes(0), last = probes(1);
  chain->add(first->getEnum());
  chain->add(none->getEnum());
  chain->add(last->getEnum());
  EXPECT_EQ(chain->getCount(), 3);
  std::vector<const IBase*> yielded;
  while (chain->hasMore()) yielded.push_back(chain->next().get());
  EXPECT_EQ(yielded, order);
  EXPECT_THROW(chain->next(), CEndOfEnumError);
  chain->reset();
  EXPECT_FALSE(chain->hasMore()) << "its members stay at their ends";
}

TEST_F(Enumerators, ChainTakesNoMoreMembersOnceStarted) {
  const P<CMultiEnum> chain = makeObject<CMultiEnum>();
  // Asking hasMore() already counts as a start, even on a chain without members.
  EXPECT_FALSE(chain->hasMore());
  EXPECT_EQ(chain->getCount(), 0);
  EXPECT_EQ(thrownText<CInvalidObjectStateError>([&] { chain->add(probes(1)->getEnum()); }),
            "The object is in an invalid state (object: class zorp::CMultiEnum object): No more sub enums can be added "
            "to a multi enum after one of its IEnum methods has been called..");
  EXPECT_EQ(chain->getCount(), 0);
}

TEST_F(Enumerators, ChainOfUncountedMembersHasNoCount) {
  const P<CMultiEnum> chain = makeObject<CMultiEnum>();
  // One member without a count leaves the whole chain without one: the total is -1, not -1 + 2 =
  // 1.
  chain->add(makeObject<ReportingEnum>(probes(1)->getEnum(), -1));
  chain->add(probes(2)->getEnum());
  EXPECT_EQ(chain->getCount(), -1);
  // Both views share one position: the const next() takes the first probe, so the other next()
  // goes on with the second.
  IConstEnum* asConst = chain;
  EXPECT_EQ(asConst->next().get(), order[0]);
  EXPECT_EQ(chain->next().get(), order[1]);
}

TEST_F(Enumerators, ConstChainWorksTheSame) {
  const P<CConstMultiEnum> chain = makeObject<CConstMultiEnum>();
  chain->add(probes(1)->getConstEnum());
  chain->add(probes(1)->getReverseConstEnum());
  EXPECT_EQ(chain->getCount(), 2);
  EXPECT_EQ(chain->next().get(), order[0]);
  EXPECT_EQ(chain->next().get(), order[1]);
  EXPECT_FALSE(chain->hasMore());
  EXPECT_THROW(chain->add(probes(1)->getConstEnum()), CInvalidObjectStateError);
}

}  // namespace
}  // namespace zorp::test
