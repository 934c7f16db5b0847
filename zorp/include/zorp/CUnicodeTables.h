#pragma once

#include <cstdint>
#include <memory>

namespace zorp {

/// The simple one-to-one case mappings of Unicode 4.0. The lower-case map is also the case fold of every IgnoreCase
/// operation. A table holds a delta per code point below its limit, in pages of 512 shared by both maps; everything
/// else maps to itself, as does every code point while the tables are empty.
class CUnicodeTables {
 public:
  static constexpr int32_t kPageSize = 512;

  CUnicodeTables() = default;
  CUnicodeTables(const CUnicodeTables&) = delete;
  CUnicodeTables& operator=(const CUnicodeTables&) = delete;

  /// The process-wide tables, filled with the module's data on first use and emptied at unload.
  static const CUnicodeTables& getInstance();

  /// Unpacks the two block indexes (a page number per block of 512 code points) and the page pool (`pageCount`
  /// pages of 15-bit signed deltas). False, with the tables left empty, when the packed data is damaged.
  bool build(int32_t limit, const uint8_t* lowerBlocks, int32_t lowerSize, const uint8_t* upperBlocks,
             int32_t upperSize, const uint8_t* pages, int32_t pagesSize, int32_t pageCount);
  void clear();

  int32_t toLower(int32_t codePoint) const { return map(lowerPages_.get(), codePoint); }
  int32_t toUpper(int32_t codePoint) const { return map(upperPages_.get(), codePoint); }

 private:
  int32_t map(const int16_t* const* pages, int32_t codePoint) const {
    if (codePoint < 0 || codePoint >= limit_) return codePoint;
    return codePoint + pages[codePoint >> 9][codePoint & (kPageSize - 1)];
  }

  int32_t limit_ = 0;
  std::unique_ptr<int16_t[]> pages_;
  std::unique_ptr<const int16_t*[]> lowerPages_;
  std::unique_ptr<const int16_t*[]> upperPages_;
};

}  // namespace zorp
