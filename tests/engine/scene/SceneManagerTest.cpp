// Scene loading by build index: synchronous, held asynchronous, replacement, failures.

#include <gmock/gmock.h>

#include "tests/engine/scene/SceneFixture.h"

namespace engine::test {
namespace {

// The base class creates the folders before its derived members are built. The scene files are
// written after scenes is constructed, so a listing taken by its constructor would miss them. The
// number that starts a file name is its build index.
struct SceneManagerTest : SceneFixture {
  SceneManager scenes{world, assets, registry, dir / "scenes"};
  SceneManagerTest() {
    Write("scenes/1-menu.json", R"({"objects": [{"id": "menu", "components": [{"type": "Counter"}]}]})");
    Write("scenes/2-gameplay.json", R"({"objects": [{"id": "game"}, {"id": "hud"}]})");
    Write("scenes/3-broken.json", R"({"objects": [{"id": "x", "components": [{"type": "Nope"}]}]})");
  }
};

TEST_F(SceneManagerTest, LoadSceneReplacesTheSceneAtTheNextFrameAndStaticsSurvive) {
  ASSERT_TRUE(scenes.LoadNow(1));
  EXPECT_EQ(scenes.ActiveSceneBuildIndex(), 1);
  // A Ref tests false once its object is gone, so it can tell the old menu from the new one of the
  // same name.
  Ref<GameObject> menu = world.Find("menu");
  // The count is static and carries over between tests in one process, so only the difference from
  // here is meaningful.
  int before = Counter::creations;
  scenes.LoadScene(1);
  EXPECT_TRUE(menu);  // not before the frame starts
  world.Frame();
  EXPECT_FALSE(menu);
  EXPECT_NE(world.Find("menu"), nullptr);
  EXPECT_EQ(Counter::creations, before + 1);
  scenes.LoadScene(2);
  world.Frame();
  EXPECT_EQ(world.Find("menu"), nullptr);
  EXPECT_EQ(world.ObjectCount(), 2u);
  EXPECT_EQ(scenes.ActiveSceneBuildIndex(), 2);
}

TEST_F(SceneManagerTest, HeldAsyncLoadStopsAtExactlyPointNineUntilAllowed) {
  scenes.LoadNow(1);
  auto op = scenes.LoadSceneAsync(2);
  // Set before the first frame, since without the hold the load could activate there.
  op->allowSceneActivation = false;
  EXPECT_EQ(op->progress, 0.0f);
  for (int i = 0; i < 5; ++i) world.Frame();
  // Compared exactly, with no tolerance: code that waits for progress to reach 0.9f depends on
  // this very value.
  EXPECT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_NE(world.Find("menu"), nullptr);  // the old scene keeps running meanwhile
  op->allowSceneActivation = true;
  world.Frame();
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(op->progress, 1.0f);
  EXPECT_EQ(world.Find("menu"), nullptr);
  EXPECT_NE(world.Find("game"), nullptr);
}

TEST_F(SceneManagerTest, BadOrMissingSceneKeepsTheOldOneAndSaysWhy) {
  scenes.LoadNow(1);
  scenes.LoadScene(3);
  world.Frame();
  EXPECT_NE(world.Find("menu"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "scenes/3-broken.json: object 'x': component 'Nope': unknown component type"));
  EXPECT_FALSE(scenes.LoadNow(9));
  EXPECT_THAT(log.Texts(LogLevel::Error).back(), ::testing::HasSubstr("Scene with build index 9 not found"));
  auto op = scenes.LoadSceneAsync(3);
  world.Frame();
  // A failed load is reported through the operation, so a caller waiting on it can stop.
  EXPECT_TRUE(op->failed);
  EXPECT_EQ(scenes.ActiveSceneBuildIndex(), 1);
}

}  // namespace
}  // namespace engine::test
