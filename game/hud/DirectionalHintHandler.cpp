/*
 * The angle is taken in world axes, from +x towards +z, so which way the player faces does not
 * change the arrow.
 */
#include "game/hud/DirectionalHintHandler.h"

#include <cmath>
#include "engine/scene/ComponentRegistry.h"

void DirectionalHintHandler::Update() {
  if (!player || !target || !arrow) return;
  engine::Vec3 to = target->Position();
  engine::Vec3 from = player->Position();
  // A target straight along +z gives 90 degrees, and so an arrow rotation of -90.
  float angle = std::atan2(to.z - from.z, to.x - from.x) * 57.29578f;
  arrow->SetRotation(engine::QuatFromEuler(0.0f, 0.0f, -angle));
}

void DirectionalHintHandler::Describe(engine::TypeBuilder<DirectionalHintHandler>& t) {
  MV_FIELDS(t, player, target, arrow);
}
