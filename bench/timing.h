#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

namespace bench {

/// The shortest of `runs` runs, in seconds: the one that the rest of the machine disturbed least.
template <class Work>
double fastest(int runs, Work&& work) {
  double best = std::numeric_limits<double>::max();
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    work();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

/// Prints the times for 1 MB and for 10 MB of input, and tells whether they grew in proportion.
inline bool reportScaling(const char* name, double secondsFor1MB, double secondsFor10MB) {
  constexpr double kGreatestRatio = 15;
  const double ratio = secondsFor10MB / secondsFor1MB;
  const bool proportional = ratio <= kGreatestRatio;
  std::printf("%-28s 1 MB %7.2f ms   10 MB %8.2f ms   x%-5.1f %7.1f MB/s%s\n", name, secondsFor1MB * 1000,
              secondsFor10MB * 1000, ratio, 10 / secondsFor10MB, proportional ? "" : "   NOT IN PROPORTION");
  return proportional;
}

}  // namespace bench
