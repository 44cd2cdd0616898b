// The minimap's icons and the direction hint's arrow.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/hud/DirectionalHintHandler.h"
#include "game/hud/MiniMapManager.h"
#include "tests/support/HeadlessGame.h"

namespace {

using engine::Vec3;

// A top-down orthographic minimap camera 50 m up, shown as the village shows it: in a square
// camera view inside a frame in the top-right corner of the HUD, so it sees x -10..10, z -10..10.
constexpr const char* kMinimapScene = R"({"objects": [
  {"id": "minimap", "name": "Minimap", "transform": {"position": [0, 50, 0], "rotation": [90, 0, 0]}, "components": [
    {"type": "Camera", "fields": {"orthographic": true, "orthographicSize": 10}},
    {"type": "MiniMapManager", "fields": {"_TargetObjects": ["#a"], "_IconObjects": ["#iconA"], "_Tracking": true}}]},
  {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}]},
  {"id": "frame", "name": "Frame", "parent": "#canvas", "components": [{"type": "RectTransform", "fields": {
    "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "anchoredPosition": [-24, -24], "sizeDelta": [200, 200]}}]},
  {"id": "view", "name": "View", "parent": "#frame", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-8, -8]}},
    {"type": "CameraView", "fields": {"camera": "#minimap/Camera"}}]},
  {"id": "a", "name": "A", "transform": {"position": [0, 0, 0]}},
  {"id": "b", "name": "B", "transform": {"position": [-100, 0, 3]}},
  {"id": "c", "name": "C", "transform": {"position": [5, 2, -4]}},
  {"id": "iconA", "name": "IconA", "transform": {"position": [0, 30, 0]}},
  {"id": "iconB", "name": "IconB", "transform": {"position": [0, 30, 0]}},
  {"id": "iconC", "name": "IconC", "transform": {"position": [0, 30, 0]}}
]})";

struct MiniMapTest : mvtest::HeadlessGame {
  MiniMapManager* map = nullptr;
  // No frame is stepped after loading, so a test sees the map as creation left it, and the icons
  // still wait at height 30.
  void SetUp() override {
    LoadObjects(kMinimapScene);
    map = MiniMapManager::Instance.GetOrNull();
  }
  Vec3 At(const char* name) { return Find(name)->GetTransform().Position(); }
  // Compares within a small tolerance, because icon positions pass through the camera's projection
  // and back in floats.
  void ExpectAt(const char* name, Vec3 p) {
    Vec3 a = At(name);
    EXPECT_NEAR(a.x, p.x, 1e-4f) << name;
    EXPECT_NEAR(a.y, p.y, 1e-4f) << name;
    EXPECT_NEAR(a.z, p.z, 1e-4f) << name;
  }
};

TEST_F(MiniMapTest, CreationTakesTheInstanceAndDiscardsWhatTheSceneListed) {
  ASSERT_EQ(map, Find("Minimap")->GetComponent<MiniMapManager>());
  // The scene lists A with IconA, yet both lists are empty after creation. In the tests below
  // every tracked pair therefore comes from SetTarget.
  EXPECT_TRUE(map->_TargetObjects.empty());
  EXPECT_TRUE(map->_IconObjects.empty());
  EXPECT_TRUE(map->_Tracking) << "the flag is the scene's";
}

TEST_F(MiniMapTest, IconsSitOnTheirTargetsOrOnTheInnerBorderAtTheSameDistance) {
  // Turned off first, to show that SetTarget turns tracking on by itself.
  map->_Tracking = false;
  map->SetTarget(Find("A"), Find("IconA"));
  // B at x -100 has the view coordinate (-100 + 10) / 20 = -4.5, which is held at 0.1, and that is
  // x -10 + 0.1 * 20 = -8. Its z of 3 is 13 / 20 = 0.65 and is kept. C lies at 0.75 and 0.3,
  // between the borders on both axes, so its icon is not moved off it.
  map->SetTarget(Find("B"), Find("IconB"));
  map->SetTarget(Find("C"), Find("IconC"));
  EXPECT_TRUE(map->_Tracking);
  StepFrames(1);
  ExpectAt("IconA", {0, 0, 0});       // in the middle: on the target
  ExpectAt("IconB", {-8, 0, 3});      // far left: x at 0.1 of the view, its own height and distance
  ExpectAt("IconC", {5, 2, -4});      // inside the inner part
  auto* camera = Find("Minimap")->GetComponent<engine::Camera>();
  Vec3 v = camera->WorldToViewportPoint(At("IconB"));
  EXPECT_NEAR(v.x, 0.1f, 1e-5f);
  // The third coordinate is the distance from the camera: 50 up, looking down on B at height 0.
  // The icon has taken its target's height and given up the 30 it started with.
  EXPECT_NEAR(v.z, 50, 1e-4f);
}

TEST_F(MiniMapTest, ClearingOrStoppingLeavesIconsWhereTheyWere) {
  map->SetTarget(Find("B"), Find("IconB"));
  StepFrames(1);
  map->ClearTargets();
  EXPECT_TRUE(map->_Tracking);
  // Moved to the middle of the view, where a pair still being tracked would pull the icon to the
  // origin on the next frame.
  Find("B")->GetTransform().SetPosition({0, 0, 0});
  StepFrames(1);
  ExpectAt("IconB", {-8, 0, 3});

  map->SetTarget(Find("A"), Find("IconA"));
  StepFrames(1);
  // Unlike ClearTargets this keeps the pairs and only halts the pass, which is why A's icon
  // catches up below as soon as another SetTarget resumes tracking.
  map->StopTracking();
  Find("A")->GetTransform().SetPosition({1, 0, 1});
  StepFrames(1);
  ExpectAt("IconA", {0, 0, 0});
  map->SetTarget(Find("C"), Find("IconC"));  // tracking resumes, the old pair moves again too
  StepFrames(1);
  ExpectAt("IconA", {1, 0, 1});
  ExpectAt("IconC", {5, 2, -4});
}

TEST_F(MiniMapTest, AMissingPairLogsEachFrameAndSkipsTheRestOfThePass) {
  map->SetTarget(Find("A"), Find("IconA"));
  map->SetTarget(Find("C"), Find("IconC"));
  // A's pair comes first and its target is now gone. C's pair is complete, but it comes later in
  // the list, so it shows whether the pass goes on after the broken one.
  World().Destroy(Find("A"));
  StepFrames(3);
  EXPECT_EQ(log.Count("Target object or icon object is null"), 3u);
  ExpectAt("IconC", {0, 30, 0});  // the pairs after it are not moved
  // With the list empty there is no broken pair left to report, so the count stays at 3 over two
  // more frames.
  map->ClearTargets();
  StepFrames(2);
  EXPECT_EQ(log.Count("Target object or icon object is null"), 3u);

  map->SetTarget(nullptr, Find("IconC"));  // never set
  StepFrames(1);
  EXPECT_EQ(log.Count("Target object or icon object is null"), 4u);
}

// The minimap shows what its widget's shape shows: an icon held at the left edge sits a tenth of
// the drawn width in, whatever the shape, after a resize of the window in that same frame, and
// at the screen's shape once the view is off.
TEST_F(MiniMapTest, IconsAtTheEdgeStayInsideWhatTheViewShowsWhateverItsShape) {
  // The screen size is global and outlives this test's world. Restoring it in a destructor puts it
  // back however the test ends, so later tests find the size they expect.
  struct ScreenSize {
    ~ScreenSize() { engine::Screen::SetSize(1280, 720); }
  } restore;
  map->SetTarget(Find("B"), Find("IconB"));
  auto* frame = Get<engine::RectTransform>("Frame");
  struct Case {
    const char* what;
    engine::Vec2 anchorMin, anchorMax, size;
    int screenWidth;
    bool viewOn;
  } cases[] = {
      {"square, as in the village", {1, 1}, {1, 1}, {200, 200}, 1280, true},
      {"twice as wide", {1, 1}, {1, 1}, {400, 200}, 1280, true},
      {"a strip across the window", {0, 1}, {1, 1}, {0, 200}, 1280, true},
      {"the strip after the window widened", {0, 1}, {1, 1}, {0, 200}, 2560, true},
      {"the view off: the screen's shape", {1, 1}, {1, 1}, {200, 200}, 1280, false},
  };
  for (const Case& c : cases) {
    frame->anchorMin = c.anchorMin;
    frame->anchorMax = c.anchorMax;
    frame->sizeDelta = c.size;
    // The frame, the window and the view are all changed before the single step below, so the icon
    // has to follow the shapes of this frame and not those of the case before.
    engine::Screen::SetSize(c.screenWidth, 720);
    Find("View")->SetActive(c.viewOn);
    StepFrames(1);
    // The shape the renderer draws the view in: the whole layout, as a frame lays it out.
    engine::UiLayout layout;
    layout.Update(World(), {static_cast<float>(c.screenWidth), 720});
    // The view's node is looked up only while the view is on; with it off, the window's 1280 by
    // 720 gives a half width of about 17.8.
    engine::Vec2 shown = c.viewOn ? layout.Find(Find("View"))->rect.Size() : engine::Vec2(c.screenWidth, 720);
    float halfWidth = 10 * shown.x / shown.y;
    // A tenth of the full width in from the left edge is -h + 0.1 * 2h = -0.8h, with h the half
    // width.
    EXPECT_NEAR(At("IconB").x, -0.8f * halfWidth, 1e-3f) << c.what;
    // The camera's size fixes the height it sees, so a change of width must not move the icon
    // along z.
    EXPECT_NEAR(At("IconB").z, 3, 1e-4f) << c.what;
  }
}

using VillageMiniMapTest = mvtest::HeadlessGame;

TEST_F(VillageMiniMapTest, AnIconHeldAtTheEdgeLiesInsideTheMapTheHudShows) {
  LoadScene(2);
  LoadObjects(R"({"objects": [{"id": "far", "name": "Far", "transform": {"position": [-300, 0, 4]}},
                               {"id": "icon", "name": "Icon"}]})");
  // 300 to the left, meant to lie well outside the map, so that the icon is held at the edge.
  MiniMapManager::Instance->SetTarget(Find("Far"), Find("Icon"));
  StepFrames(1);
  engine::UiLayout layout;
  layout.Update(World(), {1280, 720});
  const engine::UiNode* view = layout.Find(Find("MiniMapView"));
  ASSERT_NE(view, nullptr) << "the minimap is shown";
  engine::Vec2 shown = view->rect.Size();
  // orthographicSize is half the height seen; multiplied by the drawn width over the drawn height
  // it gives half the width.
  float halfWidth = Get<engine::Camera>("Minimap Camera")->orthographicSize * shown.x / shown.y;
  // Measured from the camera, because the village's minimap camera need not stand at x 0.
  float offset = Find("Icon")->GetTransform().Position().x - Find("Minimap Camera")->GetTransform().Position().x;
  EXPECT_NEAR(offset, -0.8f * halfWidth, 1e-3f) << "a tenth of the shown width in from the left edge";
}

using DirectionHintTest = mvtest::HeadlessGame;

TEST_F(DirectionHintTest, TheArrowTurnsByTheGroundDirectionFromPlayerToTarget) {
  LoadObjects(R"({"objects": [
    {"id": "player", "name": "Player", "transform": {"position": [0, 5, 0]}},
    {"id": "target", "name": "Target"},
    {"id": "canvas", "components": [{"type": "Canvas"}]},
    {"id": "arrow", "name": "Arrow", "parent": "#canvas", "transform": {"rotation": [0, 0, 33]},
     "components": [{"type": "RectTransform", "fields": {"sizeDelta": [80, 20]}}, {"type": "Image"}]},
    {"id": "hint", "name": "Hint", "components": [{"type": "DirectionalHintHandler",
      "fields": {"player": "#player", "target": "#target", "arrow": "#arrow"}}]}]})");
  // The angle is the negative of the ground direction, with +x as 0: a target toward +z turns the
  // arrow to -90. The player stands at height 5 and the targets at 0 or 7, so a height that leaked
  // into the angle would show. The arrow starts at 33 degrees, so even the first case has to turn
  // it.
  struct Case {
    Vec3 target;
    float expected;  // about z, degrees
  } cases[] = {{{1, 0, 0}, 0}, {{0, 0, 1}, -90}, {{0, 0, -1}, 90}, {{-1, 7, 0}, -180}};
  for (const Case& c : cases) {
    Find("Target")->GetTransform().SetPosition(c.target);
    StepFrames(1);
    engine::Quat expected = engine::QuatFromEuler(0, 0, c.expected);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1 when
    // they agree; abs accepts both, which matters at -180 degrees.
    EXPECT_NEAR(std::abs(glm::dot(Find("Arrow")->GetTransform().Rotation(), expected)), 1, 1e-5f) << c.expected;
    // The HUD draws it turned so: its length points that way on screen.
    engine::UiLayout layout;
    layout.Update(World(), {1280, 720});
    // Turns a unit vector along the arrow's length as the layout would: at -90 degrees (1, 0)
    // becomes (0, -1).
    engine::Vec2 length = layout.Find(Find("Arrow"))->turn.rotation * engine::Vec2(1, 0);
    EXPECT_NEAR(length.x, std::cos(c.expected * engine::kDeg2Rad), 1e-5f) << c.expected;
    EXPECT_NEAR(length.y, std::sin(c.expected * engine::kDeg2Rad), 1e-5f) << c.expected;
  }
  Get<DirectionalHintHandler>("Hint")->target.Reset();
  // Set by hand after the target is taken away, so a handler that still turned the arrow would
  // overwrite the 33.
  Find("Arrow")->GetTransform().SetEulerAngles({0, 0, 33});
  StepFrames(1);
  EXPECT_NEAR(Find("Arrow")->GetTransform().EulerAngles().z, 33, 1e-3f) << "unset: nothing happens";
}

}  // namespace
