#include <gtest/gtest.h>

#include "support/Probe.h"
#include "support/text.h"
#include "zorp/CError.h"
#include "zorp/IEnum.h"
#include "zorp/win32/CSystem.h"

namespace zorp::win32 {
namespace {

using test::Probe;

int count(const P<IEnum>& objects) {
  int n = 0;
  for (; objects->hasMore(); objects->next()) ++n;
  return n;
}

TEST(SubSystems, GivesTheFirstOfATypeUntilItIsUnregistered) {
  const P<CSystem> system = makeObject<CSystem>();
  const P<Probe> a = makeObject<Probe>(), b = makeObject<Probe>();
  system->registerSubSystem("Player", a);
  system->registerSubSystem("Player", b);
  EXPECT_EQ(system->getSubSystem("Player").get(), static_cast<IBase*>(a.get()));
  EXPECT_TRUE(system->unregisterSubSystem("Player", a));
  EXPECT_EQ(system->getSubSystem("Player").get(), static_cast<IBase*>(b.get()));
  EXPECT_TRUE(system->unregisterSubSystem("Player", b));
  EXPECT_EQ(system->findSubSystem("Player"), nullptr);
  try {
    system->getSubSystem("Player");
    ADD_FAILURE() << "nothing thrown";
  } catch (const CNoSuchObjectError& error) {
    EXPECT_EQ(test::text(error.getDescription()), "No sub system of type Player was found.");
  }
}

TEST(SubSystems, TellsTypesApartByCaseAndUnregistersOnlyUnderTheType) {
  const P<CSystem> system = makeObject<CSystem>();
  const P<Probe> a = makeObject<Probe>();
  system->registerSubSystem("Player", a);
  EXPECT_EQ(system->findSubSystem("player"), nullptr);
  EXPECT_FALSE(system->unregisterSubSystem("Recorder", a));
  EXPECT_FALSE(system->unregisterSubSystem("player", a));
  EXPECT_EQ(a->references(), 2);
  system->unregisterSubSystem("Player", a);
  EXPECT_EQ(a->references(), 1);
}

TEST(SubSystems, EnumeratesACopyThatLaterChangesLeaveAlone) {
  const P<CSystem> system = makeObject<CSystem>();
  const P<Probe> a = makeObject<Probe>(), b = makeObject<Probe>(), c = makeObject<Probe>();
  system->registerSubSystem("Player", a);
  system->registerSubSystem("Player", a);  // twice is allowed
  system->registerSubSystem("Recorder", b);
  const P<IEnum> players = system->getSubSystems("Player");
  system->registerSubSystem("Player", c);
  system->unregisterSubSystem("Player", a);
  system->unregisterSubSystem("Player", a);
  EXPECT_EQ(count(players), 2);
  EXPECT_EQ(count(system->getSubSystems("Player")), 1);
  EXPECT_EQ(count(system->getSubSystems(String())), 2);  // every type
  EXPECT_EQ(count(system->getSubSystems("Nobody")), 0);
}

}  // namespace
}  // namespace zorp::win32
