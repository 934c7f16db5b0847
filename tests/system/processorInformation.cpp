/*
 * Tests how CPUID registers are decoded into a ProcessorIdentity. processor() builds a
 * FakeProcessor with a basic set of leaves, a test adds or replaces some, and
 * readProcessorIdentity then questions it through std::ref. The reference matters: the counts of
 * the questions end up in the test's own object, where a test can see that a leaf was not asked
 * for. The last test describes the real processor and checks only what does not depend on its
 * model.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "support/text.h"
#include "zorp/win32/CProcessorInformation.h"
#include "zorp/win32/processorIdentity.h"

namespace zorp::win32 {
namespace {

using test::text;

/// A processor made of a table of leaves; a leaf that is not in the table answers zeros, and every question is
/// counted.
struct FakeProcessor {
  std::map<std::pair<uint32_t, uint32_t>, CpuidRegisters> leaves;
  // Mutable because asking is const: tests also pass a const FakeProcessor and still read the
  // counts afterwards.
  mutable std::map<std::pair<uint32_t, uint32_t>, int> asked;

  CpuidRegisters operator()(uint32_t leaf, uint32_t subLeaf) const {
    ++asked[{leaf, subLeaf}];
    const auto found = leaves.find({leaf, subLeaf});
    return found == leaves.end() ? CpuidRegisters{} : found->second;
  }

  // The array type admits only literals of exactly 16 characters plus the terminator, which is not
  // copied. The 16 bytes fill EAX, EBX, ECX and EDX in that order.
  void setText(uint32_t leaf, const char (&bytes)[17]) {
    uint32_t words[4];
    std::memcpy(words, bytes, 16);
    leaves[{leaf, 0}] = {words[0], words[1], words[2], words[3]};
  }
};

uint32_t word(const char* four) {
  uint32_t value;
  std::memcpy(&value, four, 4);
  return value;
}

/// Leaf 0 of a processor with that highest basic leaf and vendor "GenuineIntel".
FakeProcessor processor(uint32_t highestBasicLeaf, uint32_t highestExtendedLeaf) {
  FakeProcessor fake;
  // CPUID spells the vendor in the order EBX, EDX, ECX, while the registers are listed here as
  // EAX, EBX, ECX, EDX. "ntel" therefore stands before "ineI".
  fake.leaves[{0, 0}] = {highestBasicLeaf, word("Genu"), word("ntel"), word("ineI")};
  fake.leaves[{0x80000000, 0}] = {highestExtendedLeaf, 0, 0, 0};
  // The brand is 48 bytes from three leaves, padded here with blanks in front and with blanks and
  // nulls behind. The padding must go, but the blank between "Model" and "3000" must stay.
  fake.setText(0x80000002, "  Test CPU Model");
  fake.setText(0x80000003, " 3000 @ 2.00GHz ");
  fake.setText(0x80000004, "  \0\0\0\0\0\0\0\0\0\0\0\0\0\0");
  // ECX holds the cache size in KB from bit 16 up, the associativity code in bits 12 to 15 and the
  // line size in the low 8 bits.
  fake.leaves[{0x80000006, 0}] = {0, 0, (512u << 16) | (0x6u << 12) | 64u, 0};
  return fake;
}

TEST(ProcessorInformation, DecodesTheSignatureAndTheVendor) {
  FakeProcessor fake = processor(1, 0);
  // stepping 10, model 14, family 6, type 2, extended model 9, extended family 0x1A; brand index 7; 8 logical
  fake.leaves[{1, 0}] = {0x01A926EA, (8u << 16) | 7u, 0, 0};
  const ProcessorIdentity identity = readProcessorIdentity(std::ref(fake));
  EXPECT_EQ(text(identity.vendor), "GenuineIntel");
  EXPECT_EQ(identity.stepping, 10);
  EXPECT_EQ(identity.model, 14);
  EXPECT_EQ(identity.family, 6);
  EXPECT_EQ(identity.processorType, 2);
  EXPECT_EQ(identity.extendedModel, 9);
  EXPECT_EQ(identity.extendedFamily, 0x1A);
  EXPECT_EQ(identity.brandIndex, 7);
  EXPECT_EQ(identity.logicalProcessors, 8);
}

TEST(ProcessorInformation, ReadsTheBrandAndCacheOnlyFromLeavesThatExist) {
  const struct {
    // The brand needs leaves up to 0x80000004 and the cache needs 0x80000006. The fake has all of
    // them filled in, so the empty brand and the zeros come from respecting this limit and not
    // from missing data.
    uint32_t highestExtendedLeaf;
    const char* brand;
    int32_t l2Size, l2Line, l2Associativity;
  } cases[] = {
      {0x80000008, "Test CPU Model 3000 @ 2.00GHz", 512, 64, 6},
      {0x80000006, "Test CPU Model 3000 @ 2.00GHz", 512, 64, 6},
      {0x80000005, "Test CPU Model 3000 @ 2.00GHz", 0, 0, 0},
      {0x80000003, "", 0, 0, 0},
      {0x7FFFFFFF, "", 0, 0, 0},
  };
  for (const auto& c : cases) {
    const FakeProcessor fake = processor(1, c.highestExtendedLeaf);
    const ProcessorIdentity identity = readProcessorIdentity(std::ref(fake));
    EXPECT_EQ(text(identity.brand), c.brand) << std::hex << c.highestExtendedLeaf;
    EXPECT_EQ(identity.l2CacheSize, c.l2Size) << std::hex << c.highestExtendedLeaf;
    EXPECT_EQ(identity.l2CacheLineSize, c.l2Line);
    EXPECT_EQ(identity.l2CacheAssociativity, c.l2Associativity);
    if (c.highestExtendedLeaf < 0x80000006) {
      EXPECT_EQ(fake.asked.count({0x80000006, 0}), 0u);
    }
  }
}

TEST(ProcessorInformation, CountsCoresFromTheFirstCacheOfLeafFourWhenItExists) {
  const struct {
    const char* name;
    uint32_t highestBasicLeaf;
    // The top 6 bits hold the number of cores minus one, so 7 means 8 and 63 means 64. The low 5
    // bits are the cache type; 0 there means that no cache is described, and the core count is
    // then 0 in spite of the 7.
    uint32_t leaf4Eax;
    int32_t expected;
  } cases[] = {
      {"a level-1 data cache, 8 cores", 4, (7u << 26) | (1u << 5) | 1u, 8},
      {"all 63: 64 cores", 0x16, (63u << 26) | (1u << 5) | 1u, 64},
      {"no cache described", 4, (7u << 26), 0},
      {"leaf 4 absent, whatever it would say", 3, (7u << 26) | (1u << 5) | 1u, 0},
  };
  for (const auto& c : cases) {
    FakeProcessor fake = processor(c.highestBasicLeaf, 0);
    fake.leaves[{4, 0}] = {c.leaf4Eax, 0, 0, 0};
    const ProcessorIdentity identity = readProcessorIdentity(std::ref(fake));
    EXPECT_EQ(identity.coresPerPackage, c.expected) << c.name;
    if (c.highestBasicLeaf < 4) {
      EXPECT_EQ(fake.asked.count({4, 0}), 0u) << c.name;
    }
  }
}

TEST(ProcessorInformation, NamesTheNativeArchitecture) {
  // 0 is the code of Intel's 32-bit architecture and also the answer for those without a code of
  // their own, ARM64 and IA64 among them.
  const struct {
    WORD windows;
    int32_t expected;
  } cases[] = {{PROCESSOR_ARCHITECTURE_INTEL, 0}, {PROCESSOR_ARCHITECTURE_AMD64, 1},
               {PROCESSOR_ARCHITECTURE_ARM, 2},   {PROCESSOR_ARCHITECTURE_IA64, 0},
               {PROCESSOR_ARCHITECTURE_ARM64, 0}, {PROCESSOR_ARCHITECTURE_UNKNOWN, 0}};
  for (const auto& c : cases) EXPECT_EQ(architectureCode(c.windows), c.expected) << c.windows;
}

TEST(ProcessorInformation, DescribesTheProcessorThatRunsTheTests) {
  const P<CProcessorInformation> info = makeObject<CProcessorInformation>();
  // A vendor is three registers of four characters each, so its length is 12 whoever made the
  // processor.
  EXPECT_EQ(info->getVendor()->getLength(), 12);
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  EXPECT_EQ(info->getProcessorCount(), static_cast<int32_t>(system.dwNumberOfProcessors));
  EXPECT_GE(info->getFamily(), 1);
  // The brand may be empty on a processor without those leaves, but it must not be null.
  EXPECT_FALSE(info->getBrandString()->isNull());
}

}  // namespace
}  // namespace zorp::win32
