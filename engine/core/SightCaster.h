#pragma once
// The line of sight a camera keeps: how far a sphere gets from one point towards another before
// a solid collider (a house, a tree, a tank) stops it. Character movers never block it, so a
// view of the player is not blocked by the player. The physics module provides it for the world
// it runs; a world without physics has none.

#include "engine/core/Math.h"
#include "engine/core/WorldService.h"

namespace engine {

class SightCaster : public WorldService<SightCaster> {
 public:
  // Metres the sphere's centre moves from `from` towards `to`: the whole way when nothing
  // stands between.
  virtual float Clearance(Vec3 from, Vec3 to, float radius) const = 0;

 protected:
  explicit SightCaster(World& world) : WorldService(world) {}
  ~SightCaster() = default;
};

}  // namespace engine
