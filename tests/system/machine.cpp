#include <gtest/gtest.h>

#include <windows.h>

#include "support/text.h"
#include "zorp/IArray.h"
#include "zorp/IEnum.h"
#include "zorp/IProcessorInformation.h"
#include "zorp/win32/CSystem.h"

namespace zorp::win32 {
namespace {

TEST(Machine, DescribesTheComputerItsUserAndThisProcess) {
  const P<CSystem> system = makeObject<CSystem>();
  EXPECT_FALSE(system->getComputerName()->isNull());
  EXPECT_FALSE(system->getUserName()->isEmpty());
  EXPECT_EQ(system->getCurrentProcessId(), static_cast<int32_t>(::GetCurrentProcessId()));
  MemoryStatus memory;
  system->getMemoryStatus(memory);
  EXPECT_GT(memory.totalPhysical, 0u);
  EXPECT_LE(memory.availableVirtual, memory.totalVirtual);
  EXPECT_GE(system->getNumberOfProcessors(), 1);
  EXPECT_NE(system->getProcessorInformation(), nullptr);
  // Every entry is of its kind; how many there are is the machine's business.
  for (int32_t i = 0, displays = system->getDisplayInformation()->getCount(); i < displays; ++i) {
    EXPECT_NE(system->getDisplayInformation()->get(i), nullptr);
  }
  EXPECT_NE(system->getGraphicsAdapters(), nullptr);
  EXPECT_NE(system->getNetworkAdapters(), nullptr);
}

}  // namespace
}  // namespace zorp::win32
