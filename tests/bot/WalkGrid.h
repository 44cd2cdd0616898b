#pragma once
// Where the player can stand: square cells over an area of the map, each tested against the
// scene's solid colliders (trigger volumes do not count) for the player's capsule widened by a
// clearance, and for ground under it. Cells that reach each other share a region number, so two
// banks of a river are two regions.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class PhysicsWorld;
}

namespace bot {

struct Cell {
  int x = 0, z = 0;
  bool operator==(const Cell&) const = default;
};

// The player's capsule as the cells are tested for it.
struct Body {
  float radius = 0.28f;     // the capsule's, plus the clearance kept from walls
  float height = 1.8f;
  float stepOffset = 0.3f;  // anything lower is stepped onto, not walked round
  float groundY = 0.0f;     // the height of the player's feet on flat ground
};

struct MapArea {
  engine::Vec2 min{0.0f, 0.0f};  // x, z
  engine::Vec2 max{0.0f, 0.0f};
  float cellSize = 0.5f;
};

class WalkGrid {
 public:
  // solids: what blocks the body; ground: what it can stand on.
  WalkGrid(const engine::PhysicsWorld& physics, MapArea area, Body body, engine::LayerMask solids,
           engine::LayerMask ground);

  int Width() const { return width_; }
  int Depth() const { return depth_; }
  float CellSize() const { return area_.cellSize; }
  bool Inside(Cell c) const { return c.x >= 0 && c.z >= 0 && c.x < width_ && c.z < depth_; }
  bool Walkable(Cell c) const { return Inside(c) && walkable_[Index(c)] != 0; }
  Cell CellOf(engine::Vec3 p) const;
  engine::Vec3 Centre(Cell c) const;
  // The region of a walkable cell; -1 for any other.
  int Region(Cell c) const { return Walkable(c) ? region_[Index(c)] : -1; }

  // The walkable cell of the region nearest to p (any region when region is -1).
  std::optional<Cell> NearestWalkable(engine::Vec3 p, int region = -1) const;
  // Whether the body goes straight from a to b over walkable cells only.
  bool Clear(engine::Vec3 a, engine::Vec3 b) const;
  // Tests the cells within radius of p again: something appeared, moved or went away there.
  void Retest(engine::Vec3 p, float radius);

 private:
  size_t Index(Cell c) const { return static_cast<size_t>(c.z) * static_cast<size_t>(width_) + static_cast<size_t>(c.x); }
  bool Test(Cell c) const;
  void FindRegions();

  const engine::PhysicsWorld& physics_;
  MapArea area_;
  Body body_;
  engine::LayerMask solids_, ground_;
  int width_ = 0, depth_ = 0;
  std::vector<uint8_t> walkable_;
  std::vector<int> region_;
};

}  // namespace bot
