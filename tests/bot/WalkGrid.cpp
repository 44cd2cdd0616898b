/*
 * Samples the physics world once per cell and keeps the answers, so that later queries read arrays
 * and not colliders. The constructor tests the cells and then numbers the regions, which depend on
 * them; Retest repeats both after a change in the scene. The physics world is held by reference
 * and must outlive the grid.
 */
#include "tests/bot/WalkGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/PhysicsWorld.h"

namespace bot {

WalkGrid::WalkGrid(const engine::PhysicsWorld& physics, MapArea area, Body body, engine::LayerMask solids,
                   engine::LayerMask ground)
    : physics_(physics), area_(area), body_(body), solids_(solids), ground_(ground) {
  // Rounded up so that a part cell at the edge is covered: 10.2 m in cells of 0.5 m gives 21. The
  // area's y holds the world's z.
  width_ = std::max(1, static_cast<int>(std::ceil((area.max.x - area.min.x) / area.cellSize)));
  depth_ = std::max(1, static_cast<int>(std::ceil((area.max.y - area.min.y) / area.cellSize)));
  walkable_.assign(static_cast<size_t>(width_) * static_cast<size_t>(depth_), 0);
  for (int z = 0; z < depth_; ++z)
    for (int x = 0; x < width_; ++x) walkable_[Index({x, z})] = Test({x, z}) ? 1 : 0;
  FindRegions();
}

Cell WalkGrid::CellOf(engine::Vec3 p) const {
  // Floor, not a plain cast, which would round towards zero and put points just outside the
  // minimum edge into cell 0.
  return {static_cast<int>(std::floor((p.x - area_.min.x) / area_.cellSize)),
          static_cast<int>(std::floor((p.z - area_.min.y) / area_.cellSize))};
}

engine::Vec3 WalkGrid::Centre(Cell c) const {
  return {area_.min.x + (static_cast<float>(c.x) + 0.5f) * area_.cellSize, body_.groundY,
          area_.min.y + (static_cast<float>(c.z) + 0.5f) * area_.cellSize};
}

bool WalkGrid::Test(Cell c) const {
  const engine::Vec3 feet = Centre(c);
  // Ground under the feet, as the controller's own ground check finds it.
  if (!physics_.CheckSphere(feet, 0.1f, ground_)) return false;
  // The body from just above what it can step onto to its head, in overlapping spheres.
  const float r = body_.radius;
  // With the default body the centres run from 0.58 to 1.52 m: 0.58, 0.86, 1.14, 1.42, then 1.52,
  // where the clamp ends the loop. The lowest sphere's bottom is at the step height, 0.3 m. A body
  // too short for this gets a single sphere.
  const float lowest = body_.stepOffset + r, highest = std::max(lowest, body_.height - r);
  for (float y = lowest;; y = std::min(highest, y + r)) {
    if (physics_.CheckSphere(feet + engine::Vec3(0.0f, y, 0.0f), r, solids_)) return false;
    if (y >= highest) return true;
  }
}

// Flood fill over the four side neighbours, so cells that touch only at a corner are not joined. A
// cell is numbered when it is pushed, which keeps it from being pushed twice. Every run numbers
// afresh, so a region number kept from before a Retest may no longer fit.
void WalkGrid::FindRegions() {
  region_.assign(walkable_.size(), -1);
  std::vector<Cell> open;
  int next = 0;
  for (int z = 0; z < depth_; ++z) {
    for (int x = 0; x < width_; ++x) {
      if (!Walkable({x, z}) || region_[Index({x, z})] >= 0) continue;
      region_[Index({x, z})] = next;
      open.assign(1, {x, z});
      while (!open.empty()) {
        Cell c = open.back();
        open.pop_back();
        for (Cell n : {Cell{c.x + 1, c.z}, Cell{c.x - 1, c.z}, Cell{c.x, c.z + 1}, Cell{c.x, c.z - 1}}) {
          if (!Walkable(n) || region_[Index(n)] >= 0) continue;
          region_[Index(n)] = next;
          open.push_back(n);
        }
      }
      ++next;
    }
  }
}

std::optional<Cell> WalkGrid::NearestWalkable(engine::Vec3 p, int region) const {
  const Cell home = CellOf(p);
  std::optional<Cell> best;
  float bestDistance = std::numeric_limits<float>::max();
  // Enough rings to cover the whole grid even when p lies outside it.
  const int reach = std::max(width_, depth_) + std::abs(home.x) + std::abs(home.z);
  // The first hit need not be the nearest, as a ring's corners lie farther off than its sides.
  // With 0.5 m cells and a best of 0.6 m, ring 2 is still searched (0.5 m) and ring 3 is not (1.0
  // m).
  for (int ring = 0; ring <= reach; ++ring) {
    // Nothing in this ring can be nearer than the ring's inner edge.
    if (best && (static_cast<float>(ring) - 1.0f) * area_.cellSize > bestDistance) break;
    for (int dz = -ring; dz <= ring; ++dz) {
      for (int dx = -ring; dx <= ring; ++dx) {
        if (std::max(std::abs(dx), std::abs(dz)) != ring) continue;
        const Cell c{home.x + dx, home.z + dz};
        if (!Walkable(c) || (region >= 0 && Region(c) != region)) continue;
        const engine::Vec3 centre = Centre(c);
        const float d = std::hypot(centre.x - p.x, centre.z - p.z);
        if (d < bestDistance) {
          bestDistance = d;
          best = c;
        }
      }
    }
  }
  return best;
}

bool WalkGrid::Clear(engine::Vec3 a, engine::Vec3 b) const {
  const engine::Vec2 from{a.x, a.z}, to{b.x, b.z};
  const float length = glm::length(to - from);
  // Samples at most a quarter of a cell apart: 1 m over 0.5 m cells takes 8 steps and 9 samples.
  // Equal ends still get one step, so the division holds.
  const int steps = std::max(1, static_cast<int>(std::ceil(length / (area_.cellSize * 0.25f))));
  for (int i = 0; i <= steps; ++i) {
    const engine::Vec2 q = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
    if (!Walkable(CellOf({q.x, 0.0f, q.y}))) return false;
  }
  return true;
}

void WalkGrid::Retest(engine::Vec3 p, float radius) {
  const int span = static_cast<int>(std::ceil(radius / area_.cellSize));
  const Cell home = CellOf(p);
  for (int z = home.z - span; z <= home.z + span; ++z)
    for (int x = home.x - span; x <= home.x + span; ++x)
      if (Inside({x, z})) walkable_[Index({x, z})] = Test({x, z}) ? 1 : 0;
  // The whole grid is numbered again, since one changed cell can join two regions or split one far
  // beyond the radius.
  FindRegions();
}

}  // namespace bot
