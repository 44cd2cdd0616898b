/*
 * Ties a collider's place in the PhysicsWorld to its enabled state, with the destructor removing
 * one that is still registered. PhysicsWorld sets and clears physics_, so null means nothing to
 * remove.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/ColliderBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
  if (physics_) physics_->Remove(*this);
}

Vec3 Collider::WorldCenter() const { return GetTransform().TransformPoint(center); }

// Without a physics world physics_ stays null, so the later OnDisable and destructor do nothing.
void Collider::OnEnable() {
  PhysicsWorld* physics = PhysicsWorld::Of(GetGameObject().GetWorld());
  if (!physics) {
    Console::Error("No physics in this world: the collider on '" + GetGameObject().Name() + "' collides with nothing");
    return;
  }
  physics->Add(*this);
}

void Collider::OnDisable() {
  if (physics_) physics_->Remove(*this);
}

}  // namespace engine
