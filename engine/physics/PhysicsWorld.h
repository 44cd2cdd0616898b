#pragma once
// The physics of one world: its colliders in a collision world, the trigger phase, and queries.
//
// Colliders follow their transforms: each frame's trigger phase places every collider where its
// object now is (a character mover also at each of its moves).
//
// Trigger rules:
// - A trigger volume reports character movers, nothing else: level geometry that a volume
//   happens to overlap never trips it.
// - Entries and exits are found at the trigger phase and delivered there, exits before entries,
//   each group ordered by the trigger's place in the scene order, then the mover's. Every
//   component of the trigger's object (enabled or not) hears OnTriggerEnter / OnTriggerExit with
//   the mover as the other collider.
// - Disabling a collider, or deactivating or destroying its object, ends its overlaps silently:
//   no exit is sent, and events still due for it in the same phase are dropped.
// - A trigger activated around a standing mover sends an entry at the next trigger phase, and so
//   does a mover that reappears inside a volume. A mover moved across the map (its position set)
//   leaves the old volume and enters the new one at the next trigger phase.

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/WorldService.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class Collider;
class CharacterMover;
class World;

enum class QueryTriggers { Ignore, Collide };

class PhysicsWorld : public WorldService<PhysicsWorld> {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();

  // Whether any collider on a layer in the mask overlaps the sphere.
  bool CheckSphere(Vec3 center, float radius, LayerMask mask, QueryTriggers triggers = QueryTriggers::Ignore) const;
  // Moves a sphere from `origin` along the unit `direction` up to `maxDistance`: true when a
  // collider on a layer in the mask stops it, with `distance` how far its centre got.
  bool SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, float& distance, LayerMask mask,
                  QueryTriggers triggers = QueryTriggers::Ignore) const;

  // Places every collider where its transform now is.
  void SyncTransforms();
  // The trigger phase; the world runs it each frame.
  void UpdateTriggers();

  size_t ColliderCount() const;
  // Trigger/mover pairs overlapping as of the last trigger phase.
  size_t OverlapCount() const;

 private:
  friend class Collider;
  friend class CharacterMover;

  struct Hit {
    float fraction = 1.0f;
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec3 point{0.0f, 0.0f, 0.0f};
  };

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Place(Collider& collider);
  // Sweeps the collider's shape from one centre to another against solid colliders; only
  // surfaces that face the motion stop it.
  bool Sweep(const Collider& self, Vec3 from, Vec3 to, Hit& hit) const;
  // The normal of the first solid surface on the segment, if any.
  bool Ray(const Collider& self, Vec3 from, Vec3 to, Vec3& normal) const;
  // Pushes a centre out of the solid colliders it starts inside.
  Vec3 Depenetrate(Collider& self, Vec3 centre);
  void Deliver();

  // The cast with which the world's cameras keep their line of sight (SightCaster).
  class Sight;
  bool Cast(Vec3 origin, float radius, Vec3 direction, float maxDistance, float& distance, LayerMask mask,
            bool withTriggers, bool withMovers) const;

  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::unique_ptr<Sight> sight_;
  int hook_ = 0;
};

// Queries on the physics of the world that is running.
struct Physics {
  static bool CheckSphere(Vec3 center, float radius, LayerMask mask, QueryTriggers triggers = QueryTriggers::Ignore);
};

}  // namespace engine
