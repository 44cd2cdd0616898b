/*
 * Hands out slots that tell whether an object still exists. Acquire reuses a freed slot or adds
 * one, Release empties it and raises its generation, and Get returns an object only while the
 * handle's generation matches.
 */
#include "engine/core/Handle.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
  void* object = nullptr;
  uint32_t generation = 1;
};

struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never handed out
  std::vector<uint32_t> free;
};

Table& TheTable() {
  static Table* table = new Table();  // outlives every static that might hold a handle
  return *table;
}

}  // namespace

Handle HandleTable::Acquire(void* object) {
  Table& t = TheTable();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  t.slots[index].object = object;
  // If slot 5 was released at generation 1, its next handle is {5, 2}, and the old {5, 1} stays
  // dead.
  return {index, t.slots[index].generation};
}

void HandleTable::Release(Handle handle) {
  // A second release does nothing, so a slot cannot enter the free list twice.
  if (!IsAlive(handle)) return;
  Slot& s = TheTable().slots[handle.index];
  s.object = nullptr;
  // On wrap-around 0 is skipped, because it marks a handle that names nothing.
  if (++s.generation == 0) s.generation = 1;
  TheTable().free.push_back(handle.index);
}

bool HandleTable::IsAlive(Handle handle) {
  const Table& t = TheTable();
  return handle.generation != 0 && handle.index < t.slots.size() &&
         t.slots[handle.index].generation == handle.generation && t.slots[handle.index].object;
}

void* HandleTable::Get(Handle handle) {
  return IsAlive(handle) ? TheTable().slots[handle.index].object : nullptr;
}

}  // namespace engine
