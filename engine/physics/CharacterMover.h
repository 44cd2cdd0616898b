#pragma once
// Moves an upright capsule through the world with collision: Move(displacement) sweeps the
// capsule, stops it at solid colliders and slides it along them. While it stood on the ground at
// its last move it climbs steps up to `stepOffset` high; surfaces steeper than `slopeLimit`
// count as walls. It keeps `skinWidth` away from what it touches. Trigger volumes do not block
// it; it is the collider that trips them.
//
// The capsule is `height` tall end to end and `radius` wide, centred at `center` in the object's
// own space; its size follows the object's scale. The object's transform is the truth: a
// position set from outside (a teleport) is where the next move starts.

#include <cstdint>

#include "engine/physics/Collider.h"

namespace engine {

enum CollisionFlags : uint32_t {
  kCollidedNone = 0,
  kCollidedSides = 1u << 0,
  kCollidedAbove = 1u << 1,
  kCollidedBelow = 1u << 2,
};

class CharacterMover : public Collider {
  MV_COMPONENT(CharacterMover)
 public:
  CharacterMover() { center = {0.0f, 1.0f, 0.0f}; }

  float radius = 0.5f;
  float height = 2.0f;
  float stepOffset = 0.3f;
  float slopeLimit = 45.0f;  // degrees
  float skinWidth = 0.02f;

  template <class B>
  static void Describe(B& t) {
    t.Field("center", &CharacterMover::center)
        .Field("radius", &CharacterMover::radius)
        .Field("height", &CharacterMover::height)
        .Field("stepOffset", &CharacterMover::stepOffset)
        .Field("slopeLimit", &CharacterMover::slopeLimit)
        .Field("skinWidth", &CharacterMover::skinWidth);
  }

  // Moves by the displacement (metres, world space) and returns what it touched on the way.
  uint32_t Move(Vec3 displacement);

  // The movement the last Move achieved divided by the frame time (zero when no time passed).
  Vec3 Velocity() const { return velocity_; }
  // Whether the last Move ended standing on a walkable surface.
  bool IsGrounded() const { return grounded_; }
  uint32_t LastCollisionFlags() const { return flags_; }

  ColliderShape WorldShape() const override;
  bool IsCharacterMover() const override { return true; }

 private:
  struct Attempt;
  Vec3 velocity_{0.0f, 0.0f, 0.0f};
  bool grounded_ = false;
  uint32_t flags_ = kCollidedNone;
};

}  // namespace engine
