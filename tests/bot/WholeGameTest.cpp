// The whole game played by the bot from the start-up scene, through the menu's Play, levels 1 to
// 8 and the reset after the last, with the embedded backend, once in each language. At each
// level's end the store holds the level, currency, EXP and installed counts that the level's
// rewards and purchases make, and the leaderboard the EXP under the stored user name.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/bot/NewGame.h"
#include "tests/bot/Playthrough.h"

namespace {

using engine::Prefs;
using ::testing::IsEmpty;

// The store at a level's end: 9999 from the start-up scene, 50 for the garden's flowers, 600 for
// levels 4, 5 and 7, 6000 at level 6's start; 4 panels, collectors and turbines bought at 1000,
// 1500 and 1200.
struct LevelEnd {
  int currency, exp, collectors, panels, turbines;
};
constexpr auto kEnds = std::to_array<LevelEnd>({
    {9999, 100, 0, 0, 0},
    {10049, 250, 0, 0, 0},
    {10049, 450, 1, 0, 0},
    {10649, 700, 1, 1, 0},
    {7249, 1000, 1, 5, 0},
    {7249, 1350, 5, 5, 0},
    {7849, 1750, 5, 5, 1},
    {3049, 2250, 5, 5, 5},
});

struct WholeGame : bot::NewGame {
  engine::NullAudioOutput sounds;

  void SetUp() override { engine::Audio::SetOutput(&sounds); }
  void TearDown() override {
    engine::Audio::SetOutput(nullptr);
    EXPECT_THAT(log.Texts(engine::LogLevel::Error), IsEmpty()) << "the game played through without a console error";
  }

  std::string Score(const std::string& user) {
    const auto read = Services().DefaultDatabase().GetReference("leaderboard/" + user + "/score").GetValueAsync();
    const auto& snapshot = testing_support::Await(read).Result();
    return snapshot.Exists() ? snapshot.Value().ToString() : "(none)";
  }

  void Play(bot::Language language) {
    bot::Bot bot(*this, language);
    bot::Playthrough play(bot);
    try {
      play.StartFromMenu();
      const std::string user = Prefs::GetString("UserName");
      ASSERT_EQ(static_cast<size_t>(play.Levels()), kEnds.size()) << "a store expected at each level's end";
      for (int level = 1; level <= play.Levels(); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        play.PlayLevel(level);
        const LevelEnd& end = kEnds[static_cast<size_t>(level - 1)];
        EXPECT_EQ(Prefs::GetInt("Level"), level);
        EXPECT_EQ(Prefs::GetInt("Currency"), end.currency);
        EXPECT_EQ(Prefs::GetInt("EXP"), end.exp);
        EXPECT_EQ(Prefs::GetInt("WaterCollectorsInstalled"), end.collectors);
        EXPECT_EQ(Prefs::GetInt("SolarPanelsInstalled"), end.panels);
        EXPECT_EQ(Prefs::GetInt("WindTurbinesInstalled"), end.turbines);
        const std::string exp = std::to_string(end.exp);
        bot.WaitForServices([&] { return Score(user) == exp; }, "the leaderboard's score of " + user + " to be " + exp);
        play.Next(level);
      }
      // Level 1 again, keeping only the EXP and the user name: the other keys were deleted, and
      // those this start stores again hold their defaults.
      EXPECT_EQ(Prefs::GetInt("Level"), 1);
      EXPECT_EQ(Prefs::GetInt("EXP"), kEnds.back().exp);
      EXPECT_EQ(Prefs::GetString("UserName"), user);
      for (const char* key : {"IntroPlayed", "SignedIn"}) EXPECT_FALSE(Prefs::HasKey(key)) << key;
      for (const char* key : {"Currency", "WaterCollectorsInstalled", "SolarPanelsInstalled", "WindTurbinesInstalled",
                              "ItemSeed", "ItemWater", "ItemFlower", "Language"})
        EXPECT_EQ(Prefs::GetInt(key), 0) << key;
    } catch (const bot::BotFailure& failure) {
      FAIL() << failure.what();
    }
  }
};

TEST_F(WholeGame, English) { Play(bot::Language::English); }

TEST_F(WholeGame, Bengali) { Play(bot::Language::Bengali); }

}  // namespace
