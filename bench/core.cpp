// How the core's recycling and lookup grow with the amount of work: each should take time in proportion.

#include <cstdio>
#include <string>
#include <vector>

#include "timing.h"
#include "zorp/CMemoryManager.h"
#include "zorp/String.h"
#include "zorp/TSimpleHashTable.h"

namespace {

constexpr int kRuns = 5;
constexpr int32_t kBlockSize = 4096;

/// Takes and gives back blocks of 4 KiB until `megabytes` have passed through the cache.
void cycleBlocks(zorp::IMemoryManager* manager, int megabytes) {
  const int blocks = megabytes * (1 << 20) / kBlockSize;
  for (int i = 0; i < blocks; ++i) {
    const zorp::P<zorp::IMemoryBlock> block = manager->getBlock(kBlockSize);
    block->getData()[i % kBlockSize] = static_cast<uint8_t>(i);
  }
}

/// Sets and finds keys of 16 characters, `megabytes` of them.
void fillTable(const std::vector<zorp::String>& keys) {
  zorp::TSimpleHashTable<zorp::String, int> table;
  int value = 0;
  for (const zorp::String& key : keys) table.set(key, value++);
  for (const zorp::String& key : keys) {
    if (!table.find(key)) std::printf("lost a key\n");
  }
}

std::vector<zorp::String> makeKeys(int megabytes) {
  std::vector<zorp::String> keys;
  const int count = megabytes * (1 << 20) / 16;
  keys.reserve(static_cast<size_t>(count));
  char text[32];
  for (int i = 0; i < count; ++i) {
    std::snprintf(text, sizeof text, "key.%012d", i);
    keys.emplace_back(text);
  }
  return keys;
}

}  // namespace

int main() {
  bool proportional = true;
  const zorp::P<zorp::IMemoryManager> manager = zorp::makeObject<zorp::CMemoryManager>(30);
  proportional &=
      bench::reportScaling("memory manager, 4 KiB blocks", bench::fastest(kRuns, [&] { cycleBlocks(manager, 1); }),
                           bench::fastest(kRuns, [&] { cycleBlocks(manager, 10); }));
  const std::vector<zorp::String> small = makeKeys(1), large = makeKeys(10);
  proportional &= bench::reportScaling("hash table, set and find", bench::fastest(kRuns, [&] { fillTable(small); }),
                                       bench::fastest(kRuns, [&] { fillTable(large); }));
  return proportional ? 0 : 1;
}
