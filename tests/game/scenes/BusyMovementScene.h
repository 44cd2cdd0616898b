#pragma once
// The movement scene made busy for timing and allocation checks: 100 more static colliders, 20
// trigger volumes around the player's path, the boat timeline kept running, and the player
// walking in circles (joystick held, the mouse turning the camera).

#include <string>

#include "engine/anim/TimelineDirector.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneBuilder.h"
#include "game/GameComponents.h"
#include "tests/support/GameRuntime.h"

namespace mvtest {

inline engine::Json BusyMovementDocument() {
  const std::string file = std::string(MV_TEST_DIR) + "/game/scenes/movement.json";
  engine::Json doc = engine::ReadJsonFile(file, "movement.json");
  auto& objects = doc["objects"];
  for (int i = 0; i < 100; ++i) {
    float x = -27.0f + 6.0f * static_cast<float>(i % 10), z = -27.0f + 6.0f * static_cast<float>(i / 10);
    objects.push_back({{"id", "static" + std::to_string(i)},
                       {"transform", {{"position", {x, 0.5f, z}}, {"rotation", {0, 7 * i, 0}}}},
                       {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {1, 1, 1}}}}}}}});
  }
  for (int i = 0; i < 20; ++i) {
    float x = -4.5f + 3.0f * static_cast<float>(i % 4), z = -6.0f + 3.0f * static_cast<float>(i / 4);
    objects.push_back({{"id", "trigger" + std::to_string(i)},
                       {"transform", {{"position", {x, 1, z}}}},
                       {"components", {{{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}, {"size", {2, 2, 2}}}}}}}});
  }
  return doc;
}

// Loads it into the game's world; throws LoadError when the scene does not load.
inline void LoadBusyMovementScene(GameRuntime& game) {
  engine::Runtime& runtime = game.runtime;
  runtime.GetWorld().DestroyAll();
  game.Load(BusyMovementDocument(), "busy movement scene");
  runtime.GetWorld().Find("BoatTimeline")->GetComponent<engine::TimelineDirector>()->duration = 1e9f;
  runtime.Input().TouchDown(1, {92, 180});  // the joystick, pushed fully left: west
}

// A runtime of its own (fresh data folder, the game's components) holding the busy scene.
struct BusyMovementGame : GameRuntime {
  BusyMovementGame() : GameRuntime("mv-busy") { LoadBusyMovementScene(*this); }
};

// One frame of play: the mouse turns the camera a little, so the walk goes round.
inline void BusyFrame(engine::Runtime& runtime) {
  runtime.Input().MouseMotion({640, 360}, {10, 0});
  runtime.Frame();
}

}  // namespace mvtest
