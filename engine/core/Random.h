#pragma once
// The engine's shared pseudo-random numbers, seeded from the time at start-up. Main thread only.

#include <cstdint>

namespace engine {

class Random {
 public:
  // An integer from minInclusive up to, not including, maxExclusive; minInclusive when that range
  // is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Restarts the sequence (tests that want a known order).
  static void InitState(uint32_t seed);
};

}  // namespace engine
