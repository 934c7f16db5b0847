/*
 * Checks reference counting, the pointers P and PFrail, the casts that consult the object, and
 * creation through an out pointer. Probes make the count readable and can run a callback when
 * destroyed, which shows when an object goes and how often. For casts, small classes return
 * whatever a test has set from queryCast(), so the order in which castTo() treats a refusal, a
 * delegate and a list of candidates becomes visible.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/Probe.h"
#include "support/text.h"
#include "zorp/CArray.h"
#include "zorp/CObjectError.h"
#include "zorp/IComparable.h"
#include "zorp/PFrail.h"
#include "zorp/atomic.h"

namespace zorp::test {
namespace {

struct Counter {
  int destroyed = 0;
  // The callback points to this counter, so the counter has to outlive the probes that got it.
  std::function<void()> onDestroy() {
    return [this] { ++destroyed; };
  }
};

TEST(Objects, TheLastReleaseDestroysOnce) {
  Counter counter;
  // A new object starts with one reference, which belongs to whoever made it. The raw pointer
  // leaves addRef() and release() to the test.
  auto* probe = new Probe(counter.onDestroy());
  EXPECT_EQ(probe->references(), 1);
  probe->addRef();
  probe->release();
  EXPECT_EQ(counter.destroyed, 0);
  probe->release();
  EXPECT_EQ(counter.destroyed, 1);
}

TEST(Objects, ADestructorThatTakesAndDropsItsOwnReferenceDoesNotDestroyAgain) {
  int destroyed = 0;
  // Declared before the object so that the callback can refer to the variable, which is set by the
  // time the destruction runs.
  Probe* probe = nullptr;
  probe = new Probe([&] {
    ++destroyed;
    const P<Probe> self = probe;  // taken and dropped during the destruction
  });
  // During the destruction self raises and lowers the count once more. Unless release() allows for
  // that, the count would reach zero again and the object would be deleted twice.
  probe->release();
  EXPECT_EQ(destroyed, 1);
}

TEST(Objects, ACopyIsANewObjectWithItsOwnCount) {
  const P<Probe> original = makeObject<Probe>();
  const P<Probe> another = original;
  Probe* copy = new Probe(*original);
  // The count belongs to the object and not to its value: the original has two references, yet the
  // copy starts at 1.
  EXPECT_EQ(copy->references(), 1);
  EXPECT_EQ(original->references(), 2);
  *copy = *original;  // assignment leaves the count alone
  EXPECT_EQ(copy->references(), 1);
  copy->release();
}

class ProbeInANamespace : public CObject {};

TEST(Objects, DescribeThemselvesByTheirReadableClassName) {
  EXPECT_EQ(text(makeObject<CArray>()->toString()), "class zorp::CArray object");
  EXPECT_EQ(text(makeObject<ProbeInANamespace>()->toString()),
            "class zorp::test::(anonymous namespace)::ProbeInANamespace object");
  const IBase* delegate = nullptr;
  const IBase::CastCandidate* candidates = nullptr;
  // A yes without delegate or candidates is no promise that the type fits, as a probe is no
  // IArray. It leaves the answer to the ordinary C++ cast.
  EXPECT_TRUE(makeObject<Probe>()->queryCast(typeid(IArray), delegate, candidates));
  EXPECT_EQ(delegate, nullptr);
  EXPECT_EQ(candidates, nullptr);
}

TEST(Objects, CountersChangeAtomically) {
  int32_t counter = 1;
  EXPECT_EQ(atomicDecrement(&counter), 0);
  EXPECT_EQ(counter, 0);
  counter = 2;
  EXPECT_EQ(atomicDecrement(&counter), 1);
  // Returns the value before the change, 1, and leaves 6, whereas atomicDecrement() above returns
  // the value after it.
  EXPECT_EQ(atomicAdd(&counter, 5), 1);
  EXPECT_EQ(counter, 6);
  atomicSubtract(&counter, 2);
  atomicIncrement(&counter);
  EXPECT_EQ(counter, 5);
}

// A list whose nodes own their successors, to take a pointer's value from the object that it owns.
class Node : public Probe {
 public:
  explicit Node(Counter& counter) : counter_(counter) {}
  ~Node() override { ++counter_.destroyed; }
  // Owns the successor, so destroying a node also drops its hold on the next one.
  P<Node> next;

 private:
  Counter& counter_;
};

TEST(Pointers, TakeTheNewValueBeforeTheyReleaseTheOld) {
  Counter counter;
  P<Node> head = makeObject<Node>(counter);
  head->next = makeObject<Node>(counter);
  head->next->next = makeObject<Node>(counter);
  // Releasing the old head destroys the very member that is being moved from. The pointer must
  // therefore take the new value first; the other order would read freed memory.
  head = std::move(head->next);  // the old head owned the new one
  EXPECT_EQ(counter.destroyed, 1);
  ASSERT_TRUE(head);
  EXPECT_TRUE(head->next);
  // The same hazard with a copy: the successor is counted up before the old head goes, so it
  // survives with one reference.
  head = head->next;
  EXPECT_EQ(counter.destroyed, 2);
  P<Node>& alias = head;
  // Moving a pointer onto itself must neither release the node nor lose it.
  head = std::move(alias);
  EXPECT_EQ(counter.destroyed, 2);
  EXPECT_EQ(head->references(), 1);
}

TEST(Pointers, NullPointersCountNothing) {
  const P<Probe> empty;
  const P<Probe> copy = empty;
  EXPECT_FALSE(copy);
  const P<Probe> probe = makeObject<Probe>();
  // The temporary adds one reference and the move passes it on, which makes 2 and not 3.
  P<IBase> moved = P<Probe>(probe);
  EXPECT_EQ(probe->references(), 2);
  moved = nullptr;
  EXPECT_EQ(probe->references(), 1);
}

TEST(Pointers, WeakFrailEntriesNeverCount) {
  const P<Probe> probe = makeObject<Probe>();
  {
    // The flag says whether this entry counts as a reference, and copies take it over.
    PFrail<Probe> weak(probe, false);
    PFrail<Probe> copy = weak;
    PFrail<Probe> assigned;
    assigned = copy;
    EXPECT_EQ(probe->references(), 1);
    PFrail<Probe> strong(probe, true);
    PFrail<Probe> strongCopy = strong;
    EXPECT_EQ(probe->references(), 3);
    // Assignment takes over the weak mode too, so strongCopy gives its reference back and the
    // count falls from 3 to 2.
    strongCopy = weak;
    EXPECT_EQ(probe->references(), 2);
    strong = strong;
    EXPECT_EQ(probe->references(), 2);
  }
  EXPECT_EQ(probe->references(), 1);
}

// An object that answers casts as a test tells it to.
class Caster : public CObject, public virtual IComparable {
 public:
  bool answer = true;
  const IBase* delegate = nullptr;
  const CastCandidate* candidates = nullptr;

  // Ignores the type asked for and hands out the settings as they are.
  bool queryCast(const std::type_info&, const IBase*& delegateOut, const CastCandidate*& candidatesOut) const override {
    delegateOut = delegate;
    candidatesOut = candidates;
    return answer;
  }
  int32_t compareTo(const IBase*) const override { return 0; }
};

TEST(Casts, AskTheObjectFirst) {
  const P<Caster> refusing = makeObject<Caster>();
  refusing->answer = false;
  // A refusal is final: the object does implement IComparable, and even IBase is denied on the
  // next line.
  EXPECT_EQ(castTo<IComparable>(refusing.get()), nullptr);
  EXPECT_EQ(castTo<IBase>(refusing.get()), nullptr);
  EXPECT_EQ(castTo<IComparable>(static_cast<IBase*>(nullptr)), nullptr);

  const P<Probe> plain = makeObject<Probe>();
  const P<Caster> delegating = makeObject<Caster>();
  delegating->delegate = plain;
  // The delegating object is itself an IComparable, but once a delegate is named the cast looks at
  // that one instead, and a probe does not fit.
  EXPECT_EQ(castTo<IComparable>(delegating.get()), nullptr) << "the delegate alone answers";
  EXPECT_EQ(castTo<IBase>(delegating.get()), static_cast<IBase*>(plain.get()));
}

TEST(Casts, TryTheCandidatesInOrderWithoutTheirDelegates) {
  const P<Caster> first = makeObject<Caster>();
  const P<Caster> second = makeObject<Caster>();
  const P<Caster> delegatingCandidate = makeObject<Caster>();
  delegatingCandidate->delegate = makeObject<Probe>().get();  // would give null if it were followed
  // The nodes are made from the back, because each holds the address of its successor. They must
  // stay in place while the list is in use.
  const IBase::CastCandidate third{second, nullptr, nullptr};
  const IBase::CastCandidate secondNode{first, nullptr, &third};
  const IBase::CastCandidate firstNode{delegatingCandidate, nullptr, &secondNode};

  const P<Probe> holder = makeObject<Probe>();
  class Aggregate : public CObject {
   public:
    const CastCandidate* chain = nullptr;
    // Sets the candidates alone, so the caller has to pass in a delegate that is already null.
    bool queryCast(const std::type_info&, const IBase*&, const CastCandidate*& candidates) const override {
      candidates = chain;
      return true;
    }
  };
  const P<Aggregate> aggregate = makeObject<Aggregate>();
  aggregate->chain = &firstNode;
  // All three candidates implement IComparable, so the result shows the order: the first that fits
  // wins.
  EXPECT_EQ(castTo<IComparable>(aggregate.get()), static_cast<IComparable*>(delegatingCandidate.get()));
  aggregate->chain = &secondNode;
  EXPECT_EQ(castTo<IComparable>(aggregate.get()), static_cast<IComparable*>(first.get()));
}

TEST(Casts, TheRaisingFormThrowsForObjectsOnly) {
  // Null is no failed cast. It comes back as null, and the error is kept for objects that do not
  // fit.
  EXPECT_EQ(castToOrThrow<IBase>(static_cast<IBase*>(nullptr)), nullptr);
  const P<Caster> refusing = makeObject<Caster>();
  refusing->answer = false;
  EXPECT_THROW(castToOrThrow<IBase>(refusing.get()), CCastError);
  const P<Probe> probe = makeObject<Probe>();
  EXPECT_EQ(thrownText<CCastError>([&] { castToOrThrow<IComparable>(probe.get()); }),
            "Error casting a 'class zorp::test::Probe' object to 'class zorp::IComparable'.");
}

class Fragile : public Probe, public TCreatable<Fragile> {
 public:
  // Throws after the Probe part has been built, so the language destroys that part again while
  // create() passes the exception on.
  explicit Fragile(bool fail) {
    if (fail) throw std::runtime_error("no");
  }
};

TEST(Creation, AFailingConstructorLeavesTheOutPointerNull) {
  // Starts with an object in it, so the check below shows that a failed create() clears the
  // pointer and does not leave the old value.
  P<IBase> out = makeObject<Probe>();
  EXPECT_THROW(Fragile::create(out, __FILE__, __LINE__, true), std::runtime_error);
  EXPECT_FALSE(out);
  Fragile::create(out, __FILE__, __LINE__, false);
  ASSERT_NE(castTo<Fragile>(out.get()), nullptr);
  // The cast returns a raw pointer and adds no reference, so the 1 is the out pointer's own.
  EXPECT_EQ(castTo<Fragile>(out.get())->references(), 1) << "the first reference goes to the out pointer";
}

}  // namespace
}  // namespace zorp::test
