// The draw list: what is drawn, what is left out, and how draws are batched.

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/View.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/ui/CameraView.h"

namespace engine::test {
namespace {

// The fixture shared by the draw-list tests. The world is built from clock, so clock must stay
// declared before it. The queue is rebuilt by each Build call, and tests read its batches and
// instances afterwards.
struct RenderQueueTest : ::testing::Test {
  VirtualClock clock;
  World world{clock};
  RenderQueue queue;

  // Returns the renderer so that a test can go on to disable it, or reach its object to deactivate
  // or reparent it.
  MeshRenderer* Add(const char* mesh, Vec3 at, Color c = Color::White()) {
    GameObject* o = world.CreateObject(mesh);
    o->GetTransform().SetPosition(at);
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetModel(FindModel(mesh));
    r->SetColor(c);
    return r;
  }
  // Looks from the origin without a view matrix, so distance limits what is listed and direction
  // does not.
  void Build(float distance = 100) { queue.Build(world, {Vec3(0), distance, nullptr}); }
};

TEST_F(RenderQueueTest, InstancesOfOneMeshAndMaterialShareOneBatchWhateverTheirColour) {
  // Makes 20 spheres and 20 boxes in 40 different opaque colours. They must fall into two batches,
  // which shows that colour travels with the instance and does not split a batch.
  for (int i = 0; i < 40; ++i) Add(i % 2 ? "box" : "sphere", {float(i), 0, 0}, {i / 40.0f, 0.5f, 0.2f, 1});
  Add("box", {0, 0, 5}, {1, 1, 1, 0.5f});  // see-through: a material of its own, drawn last
  Build();
  ASSERT_EQ(queue.Batches().size(), 3u);
  EXPECT_EQ(queue.Batches()[0].count + queue.Batches()[1].count, 40u);
  EXPECT_EQ(queue.Batches()[2].material, Material::Transparent);
  EXPECT_EQ(queue.Instances().size(), 41u);
  // A composite model becomes one instance per part, each in its mesh's batch.
  world.DestroyAll();
  Add("house", {0, 0, 0});
  Add("house", {10, 0, 0});
  Build();
  EXPECT_EQ(queue.Instances().size(), 2 * FindModel("house")->parts.size());
  EXPECT_EQ(queue.Batches().size(), 2u);  // boxes and the pyramid roof
}

TEST_F(RenderQueueTest, HiddenDisabledAndFarRenderersAreLeftOut) {
  Add("box", {0, 0, 0});
  Add("box", {1, 0, 0})->SetEnabled(false);
  Add("box", {2, 0, 0})->GetGameObject().SetActive(false);
  Add("box", {0, 0, 500});
  GameObject* parent = world.CreateObject("parent");
  Add("sphere", {3, 0, 0})->GetGameObject().SetParent(parent);
  parent->SetActive(false);
  Build(100);
  // Only the first box remains. The disabled box, the inactive box and the sphere under an
  // inactive parent are skipped without being counted; the box at 500, beyond the limit of 100, is
  // the single culled one.
  EXPECT_EQ(queue.Instances().size(), 1u);
  EXPECT_EQ(queue.CulledRenderers(), 1u);
  // A layer kept to camera views (the minimap's icons) is left out of the screen's list.
  Add("disc", {0, 1, 0})->GetGameObject().SetLayer(8);
  // With the layer mask left at its default the disc is listed beside the first box, which makes
  // two. The mask 1u << 8 below keeps layer 8 alone, so just the disc remains.
  Build(100);
  EXPECT_EQ(queue.Instances().size(), 2u);
  queue.Build(world, {Vec3(0), 100, nullptr, 1u << 8});
  EXPECT_EQ(queue.Instances().size(), 1u);
}

TEST_F(RenderQueueTest, TheScreenShowsTheLatestActiveCameraThatNoViewShows) {
  auto camera = [&](const char* name, Vec3 at) {
    GameObject* o = world.CreateObject(name);
    o->GetTransform().SetPosition(at);
    return o->AddComponent<Camera>();
  };
  EXPECT_EQ(ScreenView(world).position, View{}.position);  // no camera: the default view
  Camera* main = camera("main", {1, 2, 3});
  main->fieldOfView = 40;
  Camera* minimap = camera("minimap", {0, 50, 0});
  minimap->orthographic = true;
  auto* view = world.CreateObject("minimap view")->AddComponent<CameraView>();
  view->camera = minimap;
  view->ownLayer = 8;
  // The minimap camera was added later than main, but a view shows it, so the screen falls back to
  // main.
  EXPECT_EQ(ScreenView(world).position, Vec3(1, 2, 3));
  EXPECT_EQ(ScreenView(world).fieldOfView, 40);
  EXPECT_EQ(CameraView::OwnLayers(world), 1u << 8);
  Camera* talk = camera("talk", {7, 1, 7});
  talk->GetGameObject().SetActive(false);
  EXPECT_EQ(ScreenView(world).position, Vec3(1, 2, 3));
  talk->GetGameObject().SetActive(true);  // a talk scene switches cameras by activation
  // The talk camera was added last, so once active it wins over main.
  EXPECT_EQ(ScreenView(world).position, Vec3(7, 1, 7));
  talk->GetGameObject().SetActive(false);
  EXPECT_EQ(ScreenView(world).position, Vec3(1, 2, 3));
  view->GetGameObject().SetActive(false);  // with its view hidden, the minimap is a camera like others
  // With the talk camera inactive and its view hidden, the minimap camera is the latest one left,
  // and being orthographic it is easy to tell from main.
  EXPECT_TRUE(ScreenView(world).orthographic);
  EXPECT_EQ(CameraView::OwnLayers(world), 0u);
}

TEST_F(RenderQueueTest, OnlyWhatTheViewSeesIsDrawn) {
  Add("box", {0, 0, 10});   // ahead
  Add("box", {0, 0, -10});  // behind
  View v;
  v.position = Vec3(0);
  // GLM's constructor takes w first, so this is the identity rotation and the view looks along
  // positive z.
  v.rotation = Quat(1, 0, 0, 0);
  Mat4 vp = v.Projection(16.0f / 9) * v.ViewMatrix();
  // Both boxes are 10 from the eye, well within 100, so only the matrix can rule one out. It is
  // passed by address and must stay alive during the call.
  queue.Build(world, {v.position, 100, &vp});
  ASSERT_EQ(queue.Instances().size(), 1u);
  // Column 3 of the model matrix holds the translation, so z = 10 proves that the box ahead is the
  // one kept.
  EXPECT_NEAR(queue.Instances()[0].model[3].z, 10, 1e-4f);
}

TEST_F(RenderQueueTest, TintedPartsTakeTheRenderersColourAndBlobsSitUnderCharacters) {
  auto* r = Add("person", {4, 0, 0}, Color::Red());
  r->SetBlobShadow(true);
  Build();
  size_t red = 0;
  // Adds 1 for each instance whose colour is red. Matching this against the model's tinted parts
  // shows that those took the renderer's colour and that no untinted part did.
  for (const auto& i : queue.Instances()) red += i.color.r > 0.9f && i.color.g == 0 && i.color.b == 0;
  size_t tinted = 0;
  for (const auto& p : FindModel("person")->parts) tinted += p.tinted;
  EXPECT_EQ(red, tinted);
  ASSERT_EQ(queue.Blobs().size(), 1u);
  EXPECT_NEAR(queue.Blobs()[0].ground.x, 4, 0.05f);
  EXPECT_NEAR(queue.Blobs()[0].ground.y, 0.02f, 0.01f);
}

TEST_F(RenderQueueTest, SceneFilesNameTheMeshAndAnUnknownOneFailsTheLoad) {
  ComponentRegistry registry;
  RegisterRenderComponents(registry);
  AssetStore assets{MV_TEST_DIR};
  // Builds the objects in a staging area and commits them last, so when BuildObjects throws, the
  // commit is never reached.
  auto load = [&](const char* json) {
    Staging staging;
    LoadContext ctx("models.json", assets, registry);
    BuildObjects(world, staging, Json::parse(json), ctx);
    world.Commit(staging);
  };
  load(R"({"objects": [{"id": "t", "components": [{"type": "MeshRenderer", "enabled": false,
           "fields": {"mesh": "wind-turbine", "color": "#ff0000", "blobShadow": true}}]}]})");
  auto* r = world.Find("t")->GetComponent<MeshRenderer>();
  EXPECT_EQ(r->GetModel(), FindModel("wind-turbine"));
  EXPECT_EQ(r->GetColor(), Color::Red());
  EXPECT_FALSE(r->Enabled());
  try {
    load(R"({"objects": [{"id": "u", "components": [{"type": "MeshRenderer", "fields": {"mesh": "castle"}}]}]})");
    // Reached only if the load did not throw; without it a silently accepted mesh name would let
    // the test pass.
    FAIL() << "an unknown mesh loaded";
  } catch (const LoadError& e) {
    EXPECT_NE(std::string(e.what()).find("unknown mesh \"castle\""), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace engine::test
