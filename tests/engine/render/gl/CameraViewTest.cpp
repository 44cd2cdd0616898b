// A camera view draws what its camera's viewport points say: a marker lands where the camera
// projects it, in a view twice as wide as tall, and a map seen from 100 m up shows the ground at
// every quality level, though the lowest draws the screen's view only 60 m out.

#include "engine/core/Camera.h"
#include "tests/engine/render/gl/GlScene.h"

namespace engine::test {
namespace {

// A map camera 100 m above green ground with red markers near the edges of what it sees (20 m
// either side, 10 m up and down), shown in a 400x200 view; the screen looks at the sky.
constexpr const char* kScene = R"({"objects": [
  {"id": "sun", "transform": {"rotation": [50, 30, 0]}, "components": [{"type": "RenderSettings"}]},
  {"id": "main", "tag": "MainCamera", "transform": {"position": [0, 2, -30], "rotation": [-30, 0, 0]},
   "components": [{"type": "Camera"}]},
  {"id": "map", "name": "Map", "transform": {"position": [0, 100, 0], "rotation": [90, 0, 0]},
   "components": [{"type": "Camera", "fields": {"orthographic": true, "orthographicSize": 10}}]},
  {"id": "ground", "transform": {"scale": [10, 1, 10]}, "components": [{"type": "MeshRenderer",
   "fields": {"mesh": "plane", "color": "#3c963c"}}]},
  {"id": "east", "name": "East", "transform": {"position": [17, 0.5, 2], "scale": [2, 1, 2]},
   "components": [{"type": "MeshRenderer", "fields": {"color": "#ff0000"}}]},
  {"id": "west", "name": "West", "transform": {"position": [-17, 0.5, -3], "scale": [2, 1, 2]},
   "components": [{"type": "MeshRenderer", "fields": {"color": "#ff0000"}}]},
  {"id": "north", "name": "North", "transform": {"position": [6, 0.5, 8], "scale": [2, 1, 2]},
   "components": [{"type": "MeshRenderer", "fields": {"color": "#ff0000"}}]},
  {"id": "canvas", "components": [{"type": "Canvas"}]},
  {"id": "view", "name": "View", "parent": "#canvas", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                         "anchoredPosition": [40, 40], "sizeDelta": [400, 200]}},
    {"type": "CameraView", "fields": {"camera": "#map/Camera"}}]}
]})";

struct CameraViewTest : GlScene {
  void SetUp() override {
    GlScene::SetUp();
    Load(kScene);
  }
  // The pixel of the view where the map camera sees a world point.
  Rgb Seen(Vec3 world) {
    Vec3 v = Find("Map")->GetComponent<Camera>()->WorldToViewportPoint(world);
    const UiNode* n = GetRenderer().GetLayout().Find(Find("View"));
    return At(n->rect.min + Vec2(v) * n->rect.Size());
  }
};

TEST_F(CameraViewTest, MarkersAppearWhereTheCameraProjectsThem) {
  Draw(2);
  // The view's shape, not the screen's: 20 m either side of the camera.
  EXPECT_NEAR(Find("Map")->GetComponent<Camera>()->WorldToViewportPoint({20, 0, 0}).x, 1, 1e-5f);
  for (int quality = 0; quality < QualitySettings::kLevelCount; ++quality) {
    Draw(quality, 2);
    for (const char* marker : {"East", "West", "North"}) {
      Rgb c = Seen(Find(marker)->GetTransform().Position());
      EXPECT_TRUE(c.r > 150 && c.g < 90 && c.b < 90) << marker << " at quality " << quality << ": " << c.r << "," << c.g << "," << c.b;
    }
    Rgb ground = Seen({10, 0, -5});
    EXPECT_TRUE(ground.g > ground.r + 30 && ground.g > ground.b + 30) << "quality " << quality;
  }
}

TEST_F(CameraViewTest, TheMapKeepsItsColoursAtEveryQuality) {
  Draw(2, 2);
  const Rgb high = Seen({-8, 0, 4});
  for (int quality = 0; quality < 2; ++quality) {
    Draw(quality, 2);
    Rgb c = Seen({-8, 0, 4});
    EXPECT_NEAR(c.r, high.r, 8) << "quality " << quality;
    EXPECT_NEAR(c.g, high.g, 8) << "quality " << quality;
    EXPECT_NEAR(c.b, high.b, 8) << "quality " << quality;
  }
}

}  // namespace
}  // namespace engine::test
