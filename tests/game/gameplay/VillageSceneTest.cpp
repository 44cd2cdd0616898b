// The village of the gameplay scene, played headless with the keyboard and the on-screen joystick.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/state/InventoryManager.h"
#include "tests/support/HeadlessGame.h"

namespace {

using engine::Key;
using engine::Vec2;
using engine::Vec3;

// Each way to walk: its key, the on-screen joystick's push on the screen (y up), and the way the
// player goes in the village.
const struct {
  Key key;
  Vec2 push;
  Vec3 way;
} kWays[] = {{Key::W, {0, 1}, {0, 0, 1}}, {Key::D, {1, 0}, {1, 0, 0}}, {Key::S, {0, -1}, {0, 0, -1}},
             {Key::A, {-1, 0}, {-1, 0, 0}}};

struct VillageSceneTest : mvtest::HeadlessGame {
  // Level 1 comes two seconds in, opening with a conversation that holds the player still.
  void SetUp() override {
    LoadScene(2);
    StepSeconds(2.1);
    FinishConversation();
  }
  Vec3 Player() { return Find("Player")->GetTransform().Position(); }
  void Hold(Key key, double seconds) {
    Runtime().Input().KeyDown(key);
    StepSeconds(seconds);
    Runtime().Input().KeyUp(key);
    StepFrames(10);
  }
};

TEST_F(VillageSceneTest, KeysWalkThePlayerTheWayTheyPoint) {
  for (const auto& c : kWays) {
    Vec3 before = Player();
    Hold(c.key, 1.0);
    Vec3 moved = Player() - before;
    EXPECT_GT(glm::dot(moved, c.way), 1.0f) << static_cast<int>(c.key);
    EXPECT_NEAR(moved.y, 0.0f, 0.05f) << "stays on the ground";
  }
}

TEST_F(VillageSceneTest, TheOnScreenJoystickWalksThePlayerTheWayItIsPushed) {
  const Vec2 centre(0.11f * 1280, 0.2f * 720);  // where the scene puts it on a 1280 x 720 screen
  for (const auto& c : kWays) {
    const Vec3 before = Player();
    Runtime().Input().TouchDown(1, centre);
    StepFrames(1);
    Runtime().Input().TouchMove(1, centre + c.push * 80.0f);
    StepSeconds(1.0);
    Runtime().Input().TouchUp(1);
    StepFrames(10);
    const Vec3 moved = Player() - before;
    EXPECT_GT(glm::dot(moved, c.way), 1.0f) << "pushed (" << c.push.x << ", " << c.push.y << ")";
  }
}

TEST_F(VillageSceneTest, HousesStopThePlayer) {
  // South of the second house (its centre at z = 10, 4 m deep); four seconds of walking north
  // would carry the player 8 m, well into it.
  Find("Player")->GetTransform().SetPosition({7, 0, 4});
  StepFrames(2);
  Hold(Key::W, 4.0);
  EXPECT_LT(Player().z, 8.1f) << "the house's south wall is near z = 8";
}

TEST_F(VillageSceneTest, InventoryCardsShowWhatTheStoreHolds) {
  engine::Prefs::SetInt("ItemSeed", 20);
  LoadScene(2);
  StepFrames(2);
  engine::GameObject* content = Find("Content");
  ASSERT_EQ(content->ChildCount(), 1u);
  EXPECT_EQ(content->Child(0)->Name(), "SeedCard");
  InventoryManager::Instance->ObtainItem(ItemName::Water, 5);
  EXPECT_EQ(content->ChildCount(), 2u);
}

}  // namespace
