// The minimap's icons and the direction hint's arrow.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "game/DirectionalHintHandler.h"
#include "game/MiniMapManager.h"
#include "tests/support/HeadlessGame.h"

namespace {

using engine::Vec3;

// A top-down orthographic minimap camera 50 m up, seeing x -10..10 and z -10..10.
constexpr const char* kMinimapScene = R"({"objects": [
  {"id": "minimap", "name": "Minimap", "transform": {"position": [0, 50, 0], "rotation": [90, 0, 0]}, "components": [
    {"type": "Camera", "fields": {"orthographic": true, "orthographicSize": 10, "aspect": 1}},
    {"type": "MiniMapManager", "fields": {"_TargetObjects": ["#a"], "_IconObjects": ["#iconA"], "_Tracking": true}}]},
  {"id": "a", "name": "A", "transform": {"position": [0, 0, 0]}},
  {"id": "b", "name": "B", "transform": {"position": [-100, 0, 3]}},
  {"id": "c", "name": "C", "transform": {"position": [5, 2, -4]}},
  {"id": "iconA", "name": "IconA", "transform": {"position": [0, 30, 0]}},
  {"id": "iconB", "name": "IconB", "transform": {"position": [0, 30, 0]}},
  {"id": "iconC", "name": "IconC", "transform": {"position": [0, 30, 0]}}
]})";

// Loads the scene afresh for each test but runs no frame, so a test sees the manager as creation
// left it and decides itself when icons move. The icons start at height 30, away from the targets,
// so an icon that no pass has touched is told from one that was placed.
struct MiniMapTest : mvtest::HeadlessGame {
  MiniMapManager* map = nullptr;
  void SetUp() override {
    LoadObjects(kMinimapScene);
    // The pointer comes from the instance, not from the scene object, so the manager must have
    // registered itself during loading.
    map = MiniMapManager::Instance.GetOrNull();
  }
  Vec3 At(const char* name) { return Find(name)->GetTransform().Position(); }
  // Compares axis by axis with a tolerance, as a position worked out through the camera's view
  // carries rounding errors.
  void ExpectAt(const char* name, Vec3 p) {
    Vec3 a = At(name);
    EXPECT_NEAR(a.x, p.x, 1e-4f) << name;
    EXPECT_NEAR(a.y, p.y, 1e-4f) << name;
    EXPECT_NEAR(a.z, p.z, 1e-4f) << name;
  }
};

// The scene lists the pair A and IconA, yet both lists are empty after loading: pairs have to come
// through SetTarget. The assertion on the pointer comes first because the next lines dereference
// it.
TEST_F(MiniMapTest, CreationTakesTheInstanceAndDiscardsWhatTheSceneListed) {
  ASSERT_EQ(map, Find("Minimap")->GetComponent<MiniMapManager>());
  EXPECT_TRUE(map->_TargetObjects.empty());
  EXPECT_TRUE(map->_IconObjects.empty());
  EXPECT_TRUE(map->_Tracking) << "the flag is the scene's";
}

TEST_F(MiniMapTest, IconsSitOnTheirTargetsOrOnTheInnerBorderAtTheSameDistance) {
  // The scene sets the flag to true, so it is lowered here; otherwise the check after SetTarget
  // would prove nothing.
  map->_Tracking = false;
  map->SetTarget(Find("A"), Find("IconA"));
  map->SetTarget(Find("B"), Find("IconB"));
  map->SetTarget(Find("C"), Find("IconC"));
  EXPECT_TRUE(map->_Tracking);
  StepFrames(1);
  ExpectAt("IconA", {0, 0, 0});       // in the middle: on the target
  // The view is 20 wide from x = -10, so 0.1 of it is -10 + 0.1 * 20 = -8. B's own x of -100 would
  // be at (-100 + 10) / 20 = -4.5, far outside.
  ExpectAt("IconB", {-8, 0, 3});      // far left: x at 0.1 of the view, its own height and distance
  ExpectAt("IconC", {5, 2, -4});      // inside the inner part
  auto* camera = Find("Minimap")->GetComponent<engine::Camera>();
  Vec3 v = camera->WorldToViewportPoint(At("IconB"));
  EXPECT_NEAR(v.x, 0.1f, 1e-5f);
  // The viewport's z is the distance from the camera: 50 up, less B's height of 0.
  EXPECT_NEAR(v.z, 50, 1e-4f);
}

TEST_F(MiniMapTest, ClearingOrStoppingLeavesIconsWhereTheyWere) {
  map->SetTarget(Find("B"), Find("IconB"));
  StepFrames(1);
  map->ClearTargets();
  EXPECT_TRUE(map->_Tracking);
  // B moves into the middle, so an icon still following it would leave the border for {0, 0, 0}.
  Find("B")->GetTransform().SetPosition({0, 0, 0});
  StepFrames(1);
  ExpectAt("IconB", {-8, 0, 3});

  map->SetTarget(Find("A"), Find("IconA"));
  StepFrames(1);
  map->StopTracking();
  Find("A")->GetTransform().SetPosition({1, 0, 1});
  StepFrames(1);
  ExpectAt("IconA", {0, 0, 0});
  // SetTarget appends to the list and raises the flag again. StopTracking had kept the pair of A,
  // so IconA now catches up with the move made while tracking was off.
  map->SetTarget(Find("C"), Find("IconC"));  // tracking resumes, the old pair moves again too
  StepFrames(1);
  ExpectAt("IconA", {1, 0, 1});
  ExpectAt("IconC", {5, 2, -4});
}

TEST_F(MiniMapTest, AMissingPairLogsEachFrameAndSkipsTheRestOfThePass) {
  map->SetTarget(Find("A"), Find("IconA"));
  map->SetTarget(Find("C"), Find("IconC"));
  // Destroyed before the first frame, so IconC has never been placed, and its starting height
  // shows that the pass ended at the first pair.
  World().Destroy(Find("A"));
  StepFrames(3);
  EXPECT_EQ(log.Count("Target object or icon object is null"), 3u);
  ExpectAt("IconC", {0, 30, 0});  // the pairs after it are not moved
  map->ClearTargets();
  StepFrames(2);
  EXPECT_EQ(log.Count("Target object or icon object is null"), 3u);

  // A null target is accepted into the list and reported on the next pass, which brings the count
  // from 3 to 4.
  map->SetTarget(nullptr, Find("IconC"));  // never set
  StepFrames(1);
  EXPECT_EQ(log.Count("Target object or icon object is null"), 4u);
}

using DirectionHintTest = mvtest::HeadlessGame;

// The angle about z is minus atan2(z, x) of the offset from player to target: {0, 0, 1} gives -90.
// The player stands at height 5 and the targets at 0 or 7, so any use of height would show. The
// arrow starts at 33 degrees, so even the first case, which expects 0, needs a real turn.
TEST_F(DirectionHintTest, TheArrowTurnsByTheGroundDirectionFromPlayerToTarget) {
  LoadObjects(R"({"objects": [
    {"id": "player", "name": "Player", "transform": {"position": [0, 5, 0]}},
    {"id": "target", "name": "Target"},
    {"id": "arrow", "name": "Arrow", "transform": {"rotation": [0, 0, 33]}},
    {"id": "hint", "name": "Hint", "components": [{"type": "DirectionalHintHandler",
      "fields": {"player": "#player", "target": "#target", "arrow": "#arrow"}}]}]})");
  struct Case {
    Vec3 target;
    float expected;  // about z, degrees
  } cases[] = {{{1, 0, 0}, 0}, {{0, 0, 1}, -90}, {{0, 0, -1}, 90}, {{-1, 7, 0}, -180}};
  for (const Case& c : cases) {
    Find("Target")->GetTransform().SetPosition(c.target);
    StepFrames(1);
    engine::Quat expected = engine::QuatFromEuler(0, 0, c.expected);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1; its
    // absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(Find("Arrow")->GetTransform().Rotation(), expected)), 1, 1e-5f) << c.expected;
  }
  Get<DirectionalHintHandler>("Hint")->target.Reset();
  // The last case left the arrow at -180, so it is set to a fresh angle that a handler still at
  // work would overwrite.
  Find("Arrow")->GetTransform().SetEulerAngles({0, 0, 33});
  StepFrames(1);
  EXPECT_NEAR(Find("Arrow")->GetTransform().EulerAngles().z, 33, 1e-3f) << "unset: nothing happens";
}

}  // namespace
