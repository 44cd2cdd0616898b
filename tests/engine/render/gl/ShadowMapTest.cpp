// The shadow map at the top quality: kept while nothing changes, drawn again when a caster moves
// or the sun turns, and its shadow moves with the caster. A caster that keeps moving is drawn into
// a map of its own each frame and leaves the kept map alone until it rests.

#include "engine/core/Camera.h"
#include "engine/render/ShadowCasterSplit.h"
#include "tests/engine/render/gl/GlScene.h"

namespace engine::test {
namespace {

// A 4 m post on ground that only receives, a box far outside the map, and a sun 45 degrees up
// behind the camera, so the post's shadow runs 4 m along +z. The camera looks straight down.
constexpr const char* kScene = R"({"objects": [
  {"id": "sun", "name": "Sun", "transform": {"rotation": [45, 0, 0]}, "components": [{"type": "RenderSettings"}]},
  {"id": "camera", "name": "Camera", "transform": {"position": [0, 20, 2], "rotation": [90, 0, 0]},
   "components": [{"type": "Camera"}]},
  {"id": "ground", "transform": {"scale": [10, 1, 10]}, "components": [{"type": "MeshRenderer",
   "fields": {"mesh": "plane", "color": "#c8c8c8", "castShadows": false}}]},
  {"id": "post", "name": "Post", "transform": {"position": [0, 2, 0], "scale": [1, 4, 1]},
   "components": [{"type": "MeshRenderer", "fields": {"color": "#4060c0"}}]},
  {"id": "far", "transform": {"position": [200, 0.5, 0]}, "components": [{"type": "MeshRenderer"}]}
]})";

struct ShadowMapTest : GlScene {
  void SetUp() override {
    GlScene::SetUp();
    Load(kScene);
  }
  // The brightness of the ground where the camera sees a world point.
  int Ground(Vec3 world) {
    Vec3 v = Find("Camera")->GetComponent<Camera>()->WorldToViewportPoint(world);
    Rgb c = At(Vec2(v) * Vec2(kWidth, kHeight));
    return c.r + c.g + c.b;
  }
  const SceneStats& Stats() { return GetRenderer().Stats().scene; }
};

TEST_F(ShadowMapTest, TheMapIsKeptUntilSomethingInItChangesAndTheShadowFollowsTheCaster) {
  const Vec3 behind{0, 0, 2.5f}, beside{3, 0, 2.5f}, besideBehind{3, 0, 5.5f};
  Draw(2);
  EXPECT_TRUE(Stats().shadowMapDrawn);
  EXPECT_EQ(Stats().shadowCasters, 1u) << "the post only: the ground receives, the far box is outside the map";
  Draw(2);
  EXPECT_FALSE(Stats().shadowMapDrawn) << "nothing changed";
  EXPECT_LT(Ground(behind) * 10, Ground(beside) * 8) << "the kept map still shades the ground behind the post";

  struct Step {
    const char* what;
    std::function<void()> change;
    bool drawn;
    Vec3 shaded, lit;
  } steps[] = {
      {"the post moves", [&] { Find("Post")->GetTransform().SetPosition({3, 2, 0}); }, true, beside, behind},
      {"nothing moves", [] {}, false, beside, behind},
      {"the camera moves a hair", [&] { Find("Camera")->GetTransform().SetPosition({0.001f, 20, 2}); }, false, beside, behind},
      {"the sun sinks", [&] { Find("Sun")->GetTransform().SetEulerAngles({30, 0, 0}); }, true, besideBehind, behind},
  };
  for (const Step& s : steps) {
    s.change();
    Draw(2);
    EXPECT_EQ(Stats().shadowMapDrawn, s.drawn) << s.what;
    EXPECT_LT(Ground(s.shaded) * 10, Ground(s.lit) * 8) << s.what;
  }
  // Away from the top quality and back: the map still holds the last frame's shadows.
  Draw(1);
  Draw(2);
  EXPECT_FALSE(Stats().shadowMapDrawn);
  EXPECT_LT(Ground(besideBehind) * 10, Ground(behind) * 8);
}

TEST_F(ShadowMapTest, AMovingCasterLeavesTheKeptMapAloneUntilItRests) {
  Draw(2);
  Transform& post = Find("Post")->GetTransform();
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    const float x = 0.75f * static_cast<float>(i);
    post.SetPosition({x, 2, 0});
    Draw(2);
    EXPECT_EQ(Stats().shadowMapDrawn, i == 1) << "drawn once, when the post left it";
    EXPECT_EQ(Stats().movingCasters, 1u);
    EXPECT_LT(Ground({x, 0, 2.5f}) * 10, Ground({x + 2.5f, 0, 2.5f}) * 8) << "the shadow follows the post";
    EXPECT_GT(Ground({x - 0.75f, 0, 2.5f}) * 8, Ground({x, 0, 2.5f}) * 10) << "and leaves where it was";
  }
  int drawn = 0;
  for (uint32_t i = 0; i < ShadowCasterSplit::kRestFrames; ++i) {
    Draw(2);
    drawn += Stats().shadowMapDrawn ? 1 : 0;
  }
  EXPECT_EQ(drawn, 1) << "at rest, the post joins the kept map";
  EXPECT_EQ(Stats().movingCasters, 0u);
  EXPECT_LT(Ground({3, 0, 2.5f}) * 10, Ground({0, 0, 2.5f}) * 8);
}

}  // namespace
}  // namespace engine::test
