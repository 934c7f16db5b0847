/*
 * Unpacks compressed tables for lower and upper case into memory and shares one set of them across
 * the process. Code points below the limit are divided into blocks, and each block points to a
 * page of signed deltas in a common pool, so blocks with equal contents can share a page. If build
 * fails, the tables are left empty with a limit of 0.
 */
#include "zorp/CUnicodeTables.h"

#include <new>
#include <vector>

namespace zorp {
namespace {

#include "unicodeCaseData.inc"

/// Unpacks runs of `width`-byte values into exactly `expected` values. False when the data ends early, overshoots
/// or has bytes left over.
bool unpack(const uint8_t* packed, int32_t size, int width, int32_t expected, std::vector<uint16_t>& out) {
  out.clear();
  int32_t at = 0;
  while (at < size) {
    const uint8_t head = packed[at];
    int32_t repeat = 1;
    int32_t valueAt = at;
    // The first byte selects the form. From 0xC0 it is a run of 1 to 64, from 0x80 a run of 65 to
    // 16448 with a second length byte, and below 0x80 it already belongs to a single value. With
    // width 1, C2 05 gives three fives and 80 00 07 gives 65 sevens.
    if (head >= 0xC0) {
      repeat = (head & 0x3F) + 1;
      valueAt = at + 1;
    } else if (head >= 0x80) {
      if (at + 1 >= size) return false;
      repeat = ((head & 0x3F) << 8) + packed[at + 1] + 65;
      valueAt = at + 2;
    }
    if (valueAt + width > size) return false;
    const uint16_t value =
        width == 1 ? packed[valueAt] : static_cast<uint16_t>(packed[valueAt] << 8 | packed[valueAt + 1]);
    // Checked before inserting, so a run cannot grow the output beyond the expected count.
    if (repeat > expected - static_cast<int32_t>(out.size())) return false;
    out.insert(out.end(), repeat, value);
    at = valueAt + width;
  }
  return static_cast<int32_t>(out.size()) == expected;
}

/// Bit 14 is the sign of a 15-bit delta; bit 15 is not part of it.
int16_t signed15(uint16_t value) { return static_cast<int16_t>((value & 0x3FFF) - (value & 0x4000)); }

class CProcessTables {
 public:
  CProcessTables() {
    tables.build(kCaseLimit, kLowerBlocks, sizeof kLowerBlocks, kUpperBlocks, sizeof kUpperBlocks, kCasePages,
                 sizeof kCasePages, kCasePageCount);
  }
  ~CProcessTables() { tables.clear(); }

  CUnicodeTables tables;
};

}  // namespace

const CUnicodeTables& CUnicodeTables::getInstance() {
  // Built on the first call; the language makes concurrent first calls wait for it.
  static const CProcessTables instance;
  return instance.tables;
}

bool CUnicodeTables::build(int32_t limit, const uint8_t* lowerBlocks, int32_t lowerSize, const uint8_t* upperBlocks,
                           int32_t upperSize, const uint8_t* pages, int32_t pagesSize, int32_t pageCount) {
  clear();
  if (limit <= 0 || pageCount <= 0) return false;
  try {
    // Rounded up, so a last block that is only partly used gets its entry too.
    const int32_t blocks = (limit + kPageSize - 1) / kPageSize;
    std::vector<uint16_t> lower, upper, pool;
    if (!unpack(lowerBlocks, lowerSize, 1, blocks, lower) || !unpack(upperBlocks, upperSize, 1, blocks, upper) ||
        !unpack(pages, pagesSize, 2, pageCount * kPageSize, pool)) {
      return false;
    }
    auto poolValues = std::make_unique<int16_t[]>(pool.size());
    // For example, 0x7FE0 becomes 0x3FE0 - 0x4000 = -32.
    for (size_t i = 0; i < pool.size(); ++i) poolValues[i] = signed15(pool[i]);
    auto lowerPages = std::make_unique<const int16_t*[]>(blocks);
    auto upperPages = std::make_unique<const int16_t*[]>(blocks);
    for (int32_t block = 0; block < blocks; ++block) {
      // Checked before the index is used to form an address in the pool.
      if (lower[block] >= pageCount || upper[block] >= pageCount) return false;
      lowerPages[block] = &poolValues[lower[block] * kPageSize];
      upperPages[block] = &poolValues[upper[block] * kPageSize];
    }
    // The members change only after all checks and allocations have succeeded. Moving the pool's
    // owner leaves the array in place, so the page pointers stay valid.
    pages_ = std::move(poolValues);
    lowerPages_ = std::move(lowerPages);
    upperPages_ = std::move(upperPages);
    limit_ = limit;
    return true;
  } catch (const std::bad_alloc&) {
    clear();
    return false;
  }
}

// The page pointers refer into pages_, so all of them are dropped together.
void CUnicodeTables::clear() {
  limit_ = 0;
  lowerPages_.reset();
  upperPages_.reset();
  pages_.reset();
}

}  // namespace zorp
