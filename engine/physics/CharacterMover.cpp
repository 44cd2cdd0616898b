#include "engine/physics/CharacterMover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
constexpr int kMaxSlides = 4;
constexpr float kTiny = 1e-6f;
constexpr float kProbe = 0.02f;  // how far past an edge the surface under it is looked for
}  // namespace

ColliderShape CharacterMover::WorldShape() const { return ScaledCapsule(radius, height, GetTransform().LossyScale()); }

// One try at a move: up (a jump's rise and, when stepping, the step height), across with
// sliding, then down (the fall and the step height again).
struct CharacterMover::Attempt {
  CharacterMover* mover;
  PhysicsWorld* physics;
  float skin;
  float walkable;  // cosine of the slope limit
  float footY;     // bottom of the capsule where the move began
  Vec3 at;
  uint32_t flags = kCollidedNone;
  PhysicsWorld::Hit hit;

  // Moves along `motion` until something stops it; returns the distance covered.
  float Sweep(Vec3 motion, bool& blocked) {
    float length = glm::length(motion);
    blocked = false;
    if (length < kTiny) return 0.0f;
    if (!physics->Sweep(*mover, at, at + motion, hit)) {
      at += motion;
      return length;
    }
    blocked = true;
    float covered = std::max(0.0f, hit.fraction * length - skin);
    at += motion * (covered / length);
    return covered;
  }

  // Standing on what the last sweep hit: a walkable surface, or the edge of one no higher than
  // a step above where the move began (the contact on an edge leans, the surface past it not).
  bool Supported() const {
    if (hit.normal.y >= walkable) return true;
    if (hit.point.y - footY > mover->stepOffset + 0.01f) return false;
    Vec3 out{hit.point.x - at.x, 0.0f, hit.point.z - at.z};
    if (glm::length(out) < kTiny) return false;
    Vec3 probe = hit.point + glm::normalize(out) * kProbe;
    Vec3 normal;
    return physics->Ray(*mover, probe + kUp * 0.1f, probe - kUp * 0.1f, normal) && normal.y >= walkable;
  }

  uint32_t Classify(Vec3 n) const {
    if (n.y >= walkable) return kCollidedBelow;
    if (n.y <= -walkable) return kCollidedAbove;
    return kCollidedSides;
  }

  // Returns the part of the step height it used.
  float Run(Vec3 displacement, float stepPart) {
    const Vec3 horizontal{displacement.x, 0.0f, displacement.z};
    const float vertical = displacement.y;
    bool blocked = false;

    const float rise = stepPart + std::max(vertical, 0.0f);
    float stepUsed = 0;
    if (rise > 0) {
      float covered = Sweep(kUp * rise, blocked);
      if (blocked && vertical > 0) flags |= kCollidedAbove;
      stepUsed = std::min(covered, stepPart);
    }

    // Walls (too steep to walk) do not lift the character.
    Vec3 remaining = horizontal;
    for (int i = 0; i < kMaxSlides && glm::length(remaining) > kTiny; ++i) {
      float length = glm::length(remaining);
      float covered = Sweep(remaining, blocked);
      if (!blocked) break;
      Vec3 n = hit.normal;
      flags |= Classify(n);
      if (n.y < walkable) {
        n.y = 0;
        if (glm::length(n) < kTiny) break;
        n = glm::normalize(n);
      }
      remaining *= (length - covered) / length;
      remaining -= n * glm::dot(remaining, n);
    }

    // Down; on a surface too steep to stand on it slides.
    Vec3 drop = -kUp * (stepUsed + std::max(-vertical, 0.0f));
    for (int i = 0; i < kMaxSlides && glm::length(drop) > kTiny; ++i) {
      float length = glm::length(drop);
      float covered = Sweep(drop, blocked);
      if (!blocked) break;
      if (Supported()) {
        flags |= kCollidedBelow;
        break;
      }
      flags |= Classify(hit.normal);
      drop *= (length - covered) / length;
      drop -= hit.normal * glm::dot(drop, hit.normal);
    }
    return stepUsed;
  }
};

uint32_t CharacterMover::Move(Vec3 displacement) {
  if (!IsRegistered()) {
    Console::Error("CharacterMover.Move called on an inactive mover on '" + GetGameObject().Name() + "'");
    return kCollidedNone;
  }
  PhysicsWorld& physics = *Physics();
  physics.Place(*this);  // a position set from outside counts from here
  const Vec3 start = WorldCenter();
  const Vec3 clear = physics.Depenetrate(*this, start);
  Attempt base{this,
               &physics,
               std::max(skinWidth, 0.001f),
               std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * kDeg2Rad),
               clear.y - WorldShape().height * 0.5f,
               clear,
               kCollidedNone,
               {}};

  const bool stepping = grounded_ && stepOffset > 0 && glm::length(Vec3(displacement.x, 0, displacement.z)) > kTiny;
  Attempt attempt = base;
  float stepUsed = attempt.Run(displacement, stepping ? stepOffset : 0.0f);
  // A step that does not end on the ground was a step onto something too high: walk instead.
  if (stepUsed > 0 && !(attempt.flags & kCollidedBelow)) {
    attempt = base;
    attempt.Run(displacement, 0.0f);
  }

  Vec3 moved = attempt.at - start;
  Transform& t = GetTransform();
  t.SetPosition(t.Position() + moved);
  physics.Place(*this);
  float dt = GetGameObject().GetWorld().GetClock().DeltaTime();
  velocity_ = dt > 0 ? moved / dt : Vec3(0.0f);
  grounded_ = (attempt.flags & kCollidedBelow) != 0;
  flags_ = attempt.flags;
  return flags_;
}

}  // namespace engine
