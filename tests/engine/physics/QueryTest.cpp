// The sphere overlap test and how colliders take their shape from scene fields and transforms.

#include <gtest/gtest.h>

#include "engine/core/FollowCamera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/physics/PhysicsComponents.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

using QueryTest = PhysicsFixture;

// A component with nothing but a layer mask, so that a mask written in a scene file can be read
// back as a LayerMask. Describe ties the field name "mask" to the member; the registry gets the
// type in SceneFilesSetShapesAndMasks.
struct Probe : Component {
  MV_COMPONENT(Probe)
 public:
  LayerMask mask;
  static void Describe(TypeBuilder<Probe>& t) { t.Field("mask", &Probe::mask); }
};

// The boxes stand 20 apart, so a sphere of radius 0.28 can reach only one of them in each case.
// The ground's top is at y 0 (centre -0.5 plus half of 1): from y 0.14 the sphere reaches down to
// -0.14 and touches, from 0.29 only to 0.01 and misses. The last case shows that an empty mask
// matches no layer, even from the middle of a solid box.
TEST_F(QueryTest, SphereTestHonoursTheMaskAndIgnoresTriggers) {
  Box("ground", {0, -0.5f, 0}, {10, 1, 10}, false, 0);
  Box("zone", {20, 0, 0}, {4, 4, 4}, true, 0);
  Box("wall", {-20, 0, 0}, {4, 4, 4}, false, 3);
  const LayerMask ground = LayerMask::Of({0});
  struct Case {
    Vec3 center;
    LayerMask mask;
    QueryTriggers triggers;
    bool expected;
  } cases[] = {
      {{0, 0.14f, 0}, ground, QueryTriggers::Ignore, true},    // dips 0.14 into the ground
      {{0, 0.29f, 0}, ground, QueryTriggers::Ignore, false},   // clear of it
      {{0, 0.14f, 0}, LayerMask::Of({3}), QueryTriggers::Ignore, false},
      {{20, 0, 0}, ground, QueryTriggers::Ignore, false},      // inside the trigger only
      {{20, 0, 0}, ground, QueryTriggers::Collide, true},
      {{-20, 0, 0}, LayerMask::Of({0, 3}), QueryTriggers::Ignore, true},
      {{-20, 0, 0}, LayerMask{}, QueryTriggers::Ignore, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(physics.CheckSphere(c.center, 0.28f, c.mask, c.triggers), c.expected)
        << "at " << c.center.x << "," << c.center.y << " mask " << c.mask.bits;
  }
}

// No frame and no SyncTransforms comes between SetLayer and the second query, so the new layer has
// to count without waiting for either.
TEST_F(QueryTest, ALayerChangeCountsAtOnce) {
  GameObject* wall = Box("wall", {0, 0, 0}, {1, 1, 1}, false, 0);
  EXPECT_TRUE(physics.CheckSphere({0, 0, 0}, 0.1f, LayerMask::Of({0})));
  wall->SetLayer(5);
  EXPECT_FALSE(physics.CheckSphere({0, 0, 0}, 0.1f, LayerMask::Of({0})));
}

TEST_F(QueryTest, ShapesFollowScaleOffsetAndRotationAfterTheTriggerPhase) {
  GameObject* box = Box("box", {0, 0, 0}, {1, 1, 1});
  // The collider and the transform change after Box has synced them, so a frame has to run before
  // the queries look at the new shape.
  box->GetComponent<BoxCollider>()->center = {0, 0, 5};
  box->GetTransform().SetLocalScale({2, 2, 2});
  world.Frame();
  // The centre offset is in the object's space: scaled to z 10.
  EXPECT_TRUE(physics.CheckSphere({0, 0, 10.9f}, 0.05f, LayerMask::Everything()));
  // The scaled box spans z 9 to 11. Had the offset been left unscaled, the box would be around z 5
  // and this query would hit.
  EXPECT_FALSE(physics.CheckSphere({0, 0, 5}, 0.05f, LayerMask::Everything()));
  box->GetTransform().SetLocalEulerAngles({0, 90, 0});  // forward turns to +x
  world.Frame();
  // The turn swings the offset as well as the box: the centre goes from (0, 0, 10) to (10, 0, 0).
  EXPECT_TRUE(physics.CheckSphere({10, 0, 0}, 0.05f, LayerMask::Everything()));

  GameObject* ball = world.CreateObject("ball");
  ball->GetTransform().SetPosition({0, 20, 0});
  ball->GetTransform().SetLocalScale({1, 3, 1});
  ball->AddComponent<SphereCollider>()->radius = 1;  // radius scales by the largest axis
  GameObject* pill = world.CreateObject("pill");
  pill->GetTransform().SetPosition({0, 40, 0});
  auto* capsule = pill->AddComponent<CapsuleCollider>();
  capsule->radius = 0.5f;
  capsule->height = 4;
  world.Frame();
  // Radius 1 times the y scale of 3 gives a sphere of radius 3, which reaches from y 20 up to 23.
  // Without the scale it would end at 21.
  EXPECT_TRUE(physics.CheckSphere({0, 22.9f, 0}, 0.05f, LayerMask::Everything()));
  // The height of 4 includes the round caps, so the capsule spans y 38 to 42. If the caps came on
  // top of it, the tip would be at 42.5 and the query at 42.1 would hit.
  EXPECT_TRUE(physics.CheckSphere({0, 41.9f, 0}, 0.05f, LayerMask::Everything()));
  EXPECT_FALSE(physics.CheckSphere({0, 42.1f, 0}, 0.05f, LayerMask::Everything()));
  // The sphere reaches in to x 0.55, just short of the capsule's side at 0.5.
  EXPECT_FALSE(physics.CheckSphere({0.6f, 40, 0}, 0.05f, LayerMask::Everything()));
}

TEST_F(QueryTest, SceneFilesSetShapesAndMasks) {
  ComponentRegistry registry;
  RegisterPhysicsComponents(registry);
  registry.Register<Probe>();
  AssetStore assets(MV_CONTENT_DIR);
  Json doc = Json::parse(R"({ "objects": [
    { "id": "wall", "layer": 2, "transform": { "position": [0, 0, 0] },
      "components": [ { "type": "BoxCollider", "fields": { "size": [4, 1, 1], "center": [0, 2, 0] } } ] },
    { "id": "probe", "components": [ { "type": "Probe", "fields": { "mask": [2, 4] } },
                                     { "type": "Probe", "fields": { "mask": 20 } } ] }
  ] })");
  Staging staging;
  LoadContext ctx("test.json", assets, registry);
  // The objects are built into the staging area first and join the world with Commit, which is why
  // Find comes after it.
  BuildObjects(world, staging, doc, ctx);
  world.Commit(staging);
  auto probes = world.Find("probe")->GetComponents<Probe>();
  // Layers 2 and 4 set bits 2 and 4, 4 + 16 = 20, so the list in the first probe and the plain
  // number in the second mean the same mask.
  EXPECT_EQ(probes[0]->mask.bits, 0b10100u);
  EXPECT_EQ(probes[1]->mask, probes[0]->mask);
  // The wall spans x -2 to 2 and y 1.5 to 2.5 on layer 2, which the probe's mask includes. The
  // query at y 0 misses because the centre field lifts the box by 2.
  EXPECT_TRUE(physics.CheckSphere({1.9f, 2, 0}, 0.05f, probes[0]->mask));
  EXPECT_FALSE(physics.CheckSphere({1.9f, 0, 0}, 0.05f, probes[0]->mask));

  Json bad = Json::parse(R"({ "objects": [ { "id": "p", "components": [ { "type": "Probe", "fields": { "mask": [40] } } ] } ] })");
  Staging rejected;
  LoadContext badCtx("bad.json", assets, registry);
  try {
    BuildObjects(world, rejected, bad, badCtx);
    // Reached only if BuildObjects does not throw. The catch below then checks the whole text,
    // which leads from the file through object, component and field to the reason.
    FAIL() << "a layer out of range loads";
  } catch (const LoadError& e) {
    EXPECT_STREQ(e.what(), "bad.json: object 'p': component 'Probe': field 'mask': layer must be 0 to 31");
  }
}

// The distance is how far the sphere's centre travels, so each expected value is the x of the face
// minus the radius of 0.5: 4 gives 3.5, 1.5 gives 1.0, 9 gives 8.5 and the character's 6.5 gives
// 6.0. The mover stands at y -1 so that its capsule of height 2 is centred on the path. It is on
// layer 8, which is why a mask of layer 0 alone passes through it.
TEST_F(QueryTest, SphereCastStopsAtTheNearestColliderTheMaskAndTriggersAllow) {
  Box("near", {5, 0, 0}, {2, 2, 2}, false, 3);    // faces -x at x 4
  Box("far", {10, 0, 0}, {2, 2, 2}, false, 0);    // faces -x at x 9
  Box("zone", {2, 0, 0}, {1, 4, 4}, true, 0);     // a trigger, faces -x at x 1.5
  Mover({7, -1, 0});                              // a character, its capsule from x 6.5
  struct Case {
    Vec3 direction;
    float maxDistance;
    LayerMask mask;
    QueryTriggers triggers;
    bool hit;
    float distance;  // of the centre, radius 0.5
  } cases[] = {
      {{1, 0, 0}, 20, LayerMask::Everything(), QueryTriggers::Ignore, true, 3.5f},
      {{1, 0, 0}, 20, LayerMask::Everything(), QueryTriggers::Collide, true, 1.0f},
      {{1, 0, 0}, 20, LayerMask::Of({0}), QueryTriggers::Ignore, true, 8.5f},  // past the character too
      {{1, 0, 0}, 20, LayerMask::Of({0, 8}), QueryTriggers::Ignore, true, 6.0f},
      {{1, 0, 0}, 3, LayerMask::Everything(), QueryTriggers::Ignore, false, 0},  // short of it
      {{-1, 0, 0}, 20, LayerMask::Everything(), QueryTriggers::Collide, false, 0},
      {{1, 0, 0}, 0, LayerMask::Everything(), QueryTriggers::Ignore, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dir " << c.direction.x << " max " << c.maxDistance << " mask " << c.mask.bits);
    float distance = -1;
    EXPECT_EQ(physics.SphereCast({0, 0, 0}, 0.5f, c.direction, c.maxDistance, distance, c.mask, c.triggers), c.hit);
    // On a miss only the return value is checked; the 0 in those rows of the table is a filler.
    if (c.hit) {
      EXPECT_NEAR(distance, c.distance, 0.05f);
    }
  }
}

TEST_F(QueryTest, AFollowCameraComesInFrontOfAWallAtOnceAndGoesBackOutSmoothly) {
  GameObject* cam = world.CreateObject("camera");
  GameObject* target = world.CreateObject("target");
  target->GetTransform().SetPosition({0, 1.5f, 0});
  auto* follow = world.CreateObject("rig")->AddComponent<FollowCamera>();
  follow->target = &target->GetTransform();
  follow->camera = &cam->GetTransform();
  follow->distance = 6;
  // The capsule spans y 0.5 to 2.5 around the target at y 1.5, so every line of sight starts
  // inside it. If it counted as an obstacle, the camera would not get out to z -6.
  Mover({0, 0.5f, 0});  // the player the target stands in: it never blocks the view
  world.Frame();
  const auto cameraZ = [&] { return cam->GetTransform().Position().z; };
  EXPECT_NEAR(cameraZ(), -6, 1e-3f);

  GameObject* wall = Box("wall", {0, 1.5f, -3.5f}, {4, 4, 1});  // its near face at z -3
  world.Frame();
  // The camera keeps its sight radius between itself and the near face, and it gets there in a
  // single frame.
  EXPECT_NEAR(cameraZ(), -3 + FollowCamera::kSightRadius, 0.05f) << "in at once";
  EXPECT_FALSE(physics.CheckSphere(cam->GetTransform().Position(), 0.2f, LayerMask::Everything()))
      << "not inside the wall";

  wall->SetActive(false);
  world.Frame();
  // Going out is limited to the return speed times the frame time of 0.02 s, so the first frame
  // after the wall is gone covers just one such step.
  const float step = FollowCamera::kReturnSpeed * clock.DeltaTime();
  EXPECT_NEAR(cameraZ(), -3 + FollowCamera::kSightRadius - step, 0.05f) << "out a step a frame";
  // A hundred frames are 2 s of virtual time, enough to cover the rest of the way; the camera must
  // then stop at its full distance and not overshoot.
  for (int i = 0; i < 100; ++i) world.Frame();
  EXPECT_NEAR(cameraZ(), -6, 1e-3f);
}

}  // namespace
}  // namespace engine::test
