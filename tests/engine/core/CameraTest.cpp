// Cameras: projection between world and viewport, the main camera, and the follow rig.

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/FollowCamera.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"

namespace engine::test {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

struct CameraTest : ::testing::Test {
  VirtualClock clock;
  World world{clock};
  Camera* Make(bool orthographic, Vec3 position, Vec3 euler) {
    GameObject* o = world.CreateObject("camera");
    o->GetTransform().SetPosition(position);
    o->GetTransform().SetEulerAngles(euler);
    auto* c = o->AddComponent<Camera>();
    c->orthographic = orthographic;
    // A fixed aspect keeps the expected numbers independent of the screen size, which is shared
    // state.
    c->aspect = 2.0f;
    return c;
  }
};

TEST_F(CameraTest, PerspectiveMapsTheViewOntoZeroToOne) {
  Camera* cam = Make(false, {0, 0, 0}, {0, 0, 0});
  cam->fieldOfView = 90;  // at distance d the view is 2d high and 4d wide
  ExpectNear(cam->WorldToViewportPoint({0, 0, 5}), {0.5f, 0.5f, 5});
  // At distance 5 the view reaches 5 up and 10 to the side, so this is the top right corner. The
  // third value is the distance along the view, not a depth scaled to 0..1.
  ExpectNear(cam->WorldToViewportPoint({10, 5, 5}), {1, 1, 5});
  ExpectNear(cam->WorldToViewportPoint({-10, -5, 5}), {0, 0, 5});
  // x is -30 / 10 = -3 half widths from the middle, and (-3 + 1) / 2 = -1. Points outside are not
  // clamped, so a caller can tell on which side they lie.
  ExpectNear(cam->WorldToViewportPoint({-30, 0, 5}), {-1, 0.5f, 5});  // outside, on its side
  // A point behind the camera is known by its negative z; x and y alone would not show it.
  EXPECT_LT(cam->WorldToViewportPoint({0, 0, -5}).z, 0);
}

TEST_F(CameraTest, OrthographicIgnoresDistance) {
  Camera* cam = Make(true, {0, 10, 0}, {90, 0, 0});  // looking straight down, +z at the top
  // Half the height of the view: 5 up and, with the aspect of 2, 10 to the side. Raising a point
  // from y 0 to 3 changes only its distance, from 10 to 7.
  cam->orthographicSize = 5;
  ExpectNear(cam->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 10});
  ExpectNear(cam->WorldToViewportPoint({10, 0, 5}), {1, 1, 10});
  ExpectNear(cam->WorldToViewportPoint({10, 3, 5}), {1, 1, 7});
}

TEST_F(CameraTest, ViewportToWorldUndoesTheProjection) {
  const Vec3 points[] = {{1, 2, 3}, {-4, 0.5f, 9}, {30, -2, 40}, {0, 0, 0.5f}};
  for (bool ortho : {false, true}) {
    Camera* cam = Make(ortho, {1, 2, -3}, {20, 35, 10});
    for (Vec3 p : points) {
      Vec3 v = cam->WorldToViewportPoint(p);
      // The distance in v.z is what makes the way back possible, since x and y alone describe a
      // whole line of points. The tolerance is wider than the default because rounding adds up
      // over both conversions.
      ExpectNear(cam->ViewportToWorldPoint(v), p, 1e-3f);
    }
  }
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessSet) {
  Camera* cam = Make(false, {0, 0, 0}, {0, 0, 0});
  // Zero stands for "not set": the aspect then comes from the screen, 1000 / 500 = 2.
  cam->aspect = 0;
  Screen::SetSize(1000, 500);
  EXPECT_FLOAT_EQ(cam->Aspect(), 2.0f);
  // The size is shared and outlives this test, so it must not stay at 1000 by 500 for the tests
  // after it.
  Screen::SetSize(1280, 720);
}

TEST_F(CameraTest, MainIsTheEnabledCameraOnAnActiveObjectTaggedMainCamera) {
  EXPECT_EQ(Camera::Main(), nullptr);
  // Each of the first two cameras misses one condition: this one has no tag, and the next has the
  // tag but sits on an inactive object. The hidden one is made before the main one, so taking the
  // first tagged camera would give the wrong answer.
  Camera* other = Make(false, {}, {});
  Camera* hidden = Make(false, {}, {});
  hidden->GetGameObject().SetTag("MainCamera");
  hidden->GetGameObject().SetActive(false);
  Camera* main = Make(false, {}, {});
  main->GetGameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(), main);
  main->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  (void)other;
}

// Turns the target late in the frame, as the player's camera step does.
struct LateTurner : Component {
  MV_COMPONENT(LateTurner)
 public:
  float yaw = 0;

 protected:
  void LateUpdate() override {
    yaw += 90;
    GetTransform().SetEulerAngles({0, yaw, 0});
  }
};

// The rig comes before its target in the scene, so following in its own turn of the late updates
// would use last frame's yaw. The numbers hold only if the camera is placed after the target has
// turned.
TEST_F(CameraTest, TheRigFollowsATargetTurnedLateInTheSameFrame) {
  GameObject* cam = world.CreateObject("main camera");
  GameObject* rig = world.CreateObject("rig");  // before the target in the scene order
  auto* follow = rig->AddComponent<FollowCamera>();
  GameObject* target = world.CreateObject("target");
  target->GetTransform().SetPosition({0, 1.5f, 0});
  target->AddComponent<LateTurner>();
  follow->target = &target->GetTransform();
  follow->camera = &cam->GetTransform();
  follow->distance = 4;
  follow->shoulderOffset = {1, 0, 0};
  world.Frame();  // the target now faces +x
  // With a yaw of 90 the target faces +x and its right is -z. Four behind and one to the right of
  // (0, 1.5, 0) is (-4, 1.5, -1).
  ExpectNear(cam->GetTransform().Position(), {-4, 1.5f, -1});
  ExpectNear(cam->GetTransform().Forward(), {1, 0, 0});
  rig->SetActive(false);
  world.Frame();
  ExpectNear(cam->GetTransform().Position(), {-4, 1.5f, -1});  // hidden: the camera stays
  rig->SetActive(true);
  world.Frame();
  // The target went on turning while the rig was hidden, so the yaw is now 270: it faces -x with
  // +z on its right, which mirrors the first position.
  ExpectNear(cam->GetTransform().Position(), {4, 1.5f, 1});
}

}  // namespace
}  // namespace engine::test
