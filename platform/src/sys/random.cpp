// The 15-bit linear congruential generator.
#include "platform/sys/random.h"

#include <atomic>

namespace plat::sys {
namespace {
// The state starts at 1, so unseeded sequences repeat from run to run.
std::atomic<uint32_t> g_state{1};
}

void SeedRandom(uint32_t seed) { g_state.store(seed); }

// Each call computes state * 214013 + 2531011 modulo 2^32 and returns its bits 16 to 30, a value
// in 0..32767. From state 1 the first result is 41.
int Random() {
  uint32_t current = g_state.load(std::memory_order_relaxed);
  uint32_t next;
  do {
    next = current * 214013u + 2531011u;
  } while (!g_state.compare_exchange_weak(current, next, std::memory_order_relaxed));
  return static_cast<int>((next >> 16) & 0x7FFF);
}

}  // namespace plat::sys
