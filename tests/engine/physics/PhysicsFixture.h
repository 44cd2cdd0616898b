#pragma once
// A world with physics and helpers to put colliders in it.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace engine::test {

struct PhysicsFixture : ::testing::Test {
  VirtualClock clock{0.02f};
  World world{clock};
  PhysicsWorld physics{world};

  GameObject* Box(const std::string& name, Vec3 position, Vec3 size, bool trigger = false, int layer = 0) {
    GameObject* o = world.CreateObject(name);
    o->SetLayer(layer);
    o->GetTransform().SetPosition(position);
    auto* b = o->AddComponent<BoxCollider>();
    b->size = size;
    b->isTrigger = trigger;
    physics.SyncTransforms();  // the size was set after the collider joined
    return o;
  }
  GameObject* Ground() { return Box("ground", {0, -0.5f, 0}, {100, 1, 100}); }
  // A mover whose capsule (radius 0.5, height 2) stands with its bottom at the position.
  CharacterMover* Mover(Vec3 position, const std::string& name = "player") {
    GameObject* o = world.CreateObject(name);
    o->SetTag("Player");
    o->SetLayer(8);
    o->GetTransform().SetPosition(position);
    return o->AddComponent<CharacterMover>();
  }
};

}  // namespace engine::test
