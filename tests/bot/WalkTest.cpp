// The bot walking the gameplay scene by the movement keys, on paths over the scene's own
// colliders: to places on the map, round a house, along the river without stepping in, across it
// by boat, round a wall that appears on its way, and a walk that cannot arrive.

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/bot/Bot.h"

namespace bot {
void PrintTo(Language language, std::ostream* out) { *out << (language == Language::English ? "English" : "Bengali"); }
}  // namespace bot

namespace {

using engine::Vec3;

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A wall 3 m high and 0.3 m thick standing at a point, its length across the given yaw.
std::string Wall(int n, Vec3 at, float yaw, float length) {
  const std::string id = "wall" + std::to_string(n);
  return R"({"id": ")" + id + R"(", "name": "Wall", "transform": {"position": [)" + std::to_string(at.x) + ", 0, " +
         std::to_string(at.z) + "], \"rotation\": [0, " + std::to_string(yaw) +
         R"(, 0]}, "components": [{"type": "BoxCollider", "fields": {"size": [)" + std::to_string(length) +
         R"(, 3, 0.3], "center": [0, 1.5, 0]}}]})";
}

struct BotWalkTest : bot::BotGame {
  bot::Bot bot{*this};

  void SetUp() override {
    engine::Prefs::SetInt("IntroPlayed", 1);
    Start();
  }
  // Once level 1 has come (two seconds in) and its opening conversation, which holds the player
  // still, is over.
  void Start() {
    LoadScene(2);
    bot.Wait(2.1);
    bot.FinishDialogue();
  }
  Vec3 At(const char* name) { return Find(name)->GetTransform().Position(); }
  // A point in an object's own space, in the world.
  Vec3 Beside(const char* name, Vec3 local) { return Find(name)->GetTransform().TransformPoint(local); }
  double Now() { return Runtime().GetClock().Time(); }
  // Where a box collider's object spans along z, in the world (for boxes not turned about y).
  std::pair<float, float> ZSpan(const char* name) {
    auto* box = Find(name)->GetComponent<engine::BoxCollider>();
    const Vec3 centre = box->WorldCenter(), half = box->WorldShape().halfExtents;
    return {centre.z - half.z, centre.z + half.z};
  }
};

TEST_F(BotWalkTest, WalksFromTheStartToPlacesOnTheMapSprintingMostOfTheWay) {
  const struct {
    const char* place;
    Vec3 goal;
  } cases[] = {
      {"the door of House2", Beside("House2", {0, 0, -2.8f})},
      {"the first collector's place", At("WaterCollector1")},
      {"the third solar panel's place", At("SolarPanel3")},
      {"the middle wind turbine's place", At("WindTurbine3")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.place);
    Start();
    const std::optional<bot::Path> path = bot.PlanTo(c.goal);
    ASSERT_TRUE(path);
    const double start = Now();
    bot.WalkTo(c.goal, 0.5f);
    EXPECT_LE(Flat(bot.Player(), c.goal), 0.5f);
    EXPECT_LT(Now() - start, path->Length() / 2.0f) << "faster than a walk along a path of " << path->Length() << " m";
  }
}

TEST_F(BotWalkTest, APathLeadsRoundAHouseThatStandsInTheWay) {
  const Vec3 south = Beside("House1", {0, 0, -3.5f}), north = Beside("House1", {0, 0, 3.5f});
  bot.WalkTo(south);
  const std::optional<bot::Path> path = bot.PlanTo(north);
  ASSERT_TRUE(path);
  EXPECT_GT(path->Length(), Flat(south, north) + 2.0f);
  // No point of the way, every 10 cm, is inside the house's walls (4 m square) or touches them.
  const engine::Transform& house = Find("House1")->GetTransform();
  for (size_t i = 1; i < path->points.size(); ++i) {
    for (float t = 0; t <= 1; t += 0.01f) {
      const Vec3 local = glm::inverse(house.Rotation()) * (glm::mix(path->points[i - 1], path->points[i], t) - house.Position());
      EXPECT_GT(std::max(std::abs(local.x), std::abs(local.z)), 2.0f + 0.28f) << "segment " << i << " at " << t;
    }
  }
  bot.WalkTo(north);
  EXPECT_LE(Flat(bot.Player(), north), 0.5f);
}

TEST_F(BotWalkTest, TheRiverIsNeitherPlannedIntoNorWalkedInto) {
  const auto [water, farBank] = ZSpan("River");
  // The boat waits in the water: walking to it ends on the bank.
  bot.WalkTo(At("Boat"), 5.0f);
  EXPECT_LT(bot.Player().z, water);
  // Along the bank, close to the water, from one end of the village to the other.
  const Vec3 west{-25, 0, water - 0.6f}, east{25, 0, water - 0.6f};
  bot.WalkTo(west);
  const std::optional<bot::Path> along = bot.PlanTo(east);
  ASSERT_TRUE(along);
  for (const Vec3& p : along->points) EXPECT_LT(p.z, water - 0.28f);
  bot.WalkTo(east);
  EXPECT_LT(bot.Player().z, water - 0.28f);
  // On foot the far bank is out of reach: the plan ends on this one.
  const std::optional<bot::Path> across = bot.PlanOnFootTo(At("GardenPlayerSpawnPos"));
  ASSERT_TRUE(across);
  EXPECT_FALSE(across->link);
  EXPECT_LT(across->points.back().z, water);
  EXPECT_GT(At("GardenPlayerSpawnPos").z, farBank);
}

// The boat's prompt in the language the game is played in takes the bot across, and back.
struct BotCrossingTest : BotWalkTest, ::testing::WithParamInterface<bot::Language> {
  bot::Bot crosser{*this, GetParam()};
  void SetUp() override {
    engine::Prefs::SetInt("Language", GetParam() == bot::Language::Bengali ? 1 : 0);
    BotWalkTest::SetUp();
  }
};

TEST_P(BotCrossingTest, AWalkToTheOtherBankGoesByBoatBothWays) {
  const float water = ZSpan("River").first;
  const Vec3 moored = At("Boat"), patch = At("GardenPatch2"), door = Beside("House2", {0, 0, -2.8f});
  const std::optional<bot::Path> toBoat = crosser.PlanTo(patch);
  ASSERT_TRUE(toBoat);
  ASSERT_TRUE(toBoat->link) << "planned to the boat";
  EXPECT_LT(toBoat->points.back().z, water);

  crosser.WalkTo(patch, 1.0f);
  EXPECT_LE(Flat(crosser.Player(), patch), 1.0f);
  EXPECT_GT(At("Boat").z, water) << "the boat came across too";
  crosser.WalkTo(door);
  EXPECT_LE(Flat(crosser.Player(), door), 0.5f);
  EXPECT_LT(Flat(At("Boat"), moored), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(, BotCrossingTest, ::testing::Values(bot::Language::English, bot::Language::Bengali),
                         ::testing::PrintToStringParamName());

TEST_F(BotWalkTest, AWallThatAppearsOnTheWayIsWalkedRound) {
  const Vec3 goal = Beside("House2", {0, 0, -2.8f});
  bot.Map();  // made before the wall stands
  const Vec3 from = bot.Player(), middle = glm::mix(from, goal, 0.4f);
  // Across the way: its length along the way's sideways direction.
  const float yaw = std::atan2(goal.x - from.x, goal.z - from.z) * engine::kRad2Deg;
  LoadObjects(R"({"objects": [)" + Wall(1, middle, yaw, 6.0f) + "]}");
  bot.WalkTo(goal);
  EXPECT_LE(Flat(bot.Player(), goal), 0.5f);
}

TEST_F(BotWalkTest, AWalkThatCannotArriveNamesTheStepsWhereThePlayerStoodAndTheObjective) {
  bot.Map();
  const Vec3 p = bot.Player();
  // A cage round the player that the map does not know of yet.
  LoadObjects(R"({"objects": [)" + Wall(1, p + Vec3(0, 0, 1.5f), 0, 3.3f) + "," + Wall(2, p - Vec3(0, 0, 1.5f), 0, 3.3f) +
              "," + Wall(3, p + Vec3(1.5f, 0, 0), 90, 3.3f) + "," + Wall(4, p - Vec3(1.5f, 0, 0), 90, 3.3f) + "]}");
  bot::Bot::Doing level(bot, "level 1");
  try {
    bot.WalkTo(Beside("House2", {0, 0, -2.8f}));
    FAIL() << "walked out of the cage";
  } catch (const bot::BotFailure& e) {
    const std::string message = e.what();
    EXPECT_EQ(message.rfind("level 1: walking to (", 0), 0u) << message;
    EXPECT_NE(message.find(": the nearest ground the player can reach is ("), std::string::npos) << message;
    const Vec3 stood = bot.Player();
    const size_t at = message.find("; the player stood at (");
    ASSERT_NE(at, std::string::npos) << message;
    Vec3 named;
    ASSERT_EQ(std::sscanf(message.c_str() + at, "; the player stood at (%f, %f, %f)", &named.x, &named.y, &named.z), 3);
    EXPECT_LT(glm::distance(named, stood), 0.06f) << message;
    EXPECT_NE(message.find("); objective \"", at), std::string::npos) << message;
    EXPECT_LT(std::abs(stood.x - p.x), 1.5f);
    EXPECT_LT(std::abs(stood.z - p.z), 1.5f);
  }
}

}  // namespace
