#pragma once

#include <atomic>
#include <cstdint>

// Interlocked, sequentially consistent changes of a plain counter.
namespace zorp {

inline void atomicIncrement(int32_t* counter) { std::atomic_ref(*counter).fetch_add(1); }

/// Gives 0 when the counter has reached 0, and 1 otherwise.
inline int32_t atomicDecrement(int32_t* counter) { return std::atomic_ref(*counter).fetch_sub(1) == 1 ? 0 : 1; }

/// Gives the value before the addition.
inline int32_t atomicAdd(int32_t* counter, int32_t n) { return std::atomic_ref(*counter).fetch_add(n); }

inline void atomicSubtract(int32_t* counter, int32_t n) { std::atomic_ref(*counter).fetch_sub(n); }

}  // namespace zorp
