#pragma once
// Liveness of engine objects. Every scene object and component takes a slot in one process-wide
// table; destroying it bumps the slot's generation, so any handle taken earlier tests dead
// instead of dangling. Main thread only.

#include <cstdint>

namespace engine {

struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live slot

  bool operator==(const Handle&) const = default;
};

class HandleTable {
 public:
  static Handle Acquire(void* object);
  static void Release(Handle handle);
  static bool IsAlive(Handle handle);
  static void* Get(Handle handle);  // nullptr when dead
};

}  // namespace engine
