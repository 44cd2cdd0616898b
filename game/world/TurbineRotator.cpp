/*
 * Turns the object a little on each update, scaled by the clock's time step.
 */
#include "game/world/TurbineRotator.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"

namespace {
constexpr float kDegreesPerSecond = 30.0f;
}

void TurbineRotator::Update() {
  // A step of 0.02 seconds turns it 0.6 degrees.
  GetTransform().RotateLocal(axis, kDegreesPerSecond * GetGameObject().GetWorld().GetClock().DeltaTime());
}

void TurbineRotator::Describe(engine::TypeBuilder<TurbineRotator>& t) { MV_FIELDS(t, axis); }
