// The whole game played by the bot from the start-up scene, through the menu's Play, levels 1 to
// 8, the reset after the last and a second round, with the embedded backend, once in each language. At each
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
// 1500 and 1200. Water and seeds: level 1's buckets give 60 and 200, levels 2 to 7 give 60 water and
// seeds (200 in level 2, 100 after); the garden takes 20 seeds for the 20 flowers it gives.
struct LevelEnd {
  int currency, exp, collectors, panels, turbines, water, seeds, flowers;
};
constexpr auto kEnds = std::to_array<LevelEnd>({
    {9999, 100, 0, 0, 0, 60, 200, 0},
    {10049, 250, 0, 0, 0, 120, 380, 20},
    {10049, 450, 1, 0, 0, 180, 480, 20},
    {10649, 700, 1, 1, 0, 240, 580, 20},
    {7249, 1000, 1, 5, 0, 300, 680, 20},
    {7249, 1350, 5, 5, 0, 360, 780, 20},
    {7849, 1750, 5, 5, 1, 420, 880, 20},
    {3049, 2250, 5, 5, 5, 420, 880, 20},
});

struct WholeGame : bot::NewGame {
  engine::NullAudioOutput sounds;

  void SetUp() override { engine::Audio::SetOutput(&sounds); }
  void TearDown() override {
    engine::Audio::SetOutput(nullptr);
    EXPECT_THAT(log.Texts(engine::LogLevel::Error), IsEmpty()) << "the game played through without a console error";
  }

  // Levels 1 to 8 from the first level's start, then the reset; EXP goes on from `expBefore`.
  void PlayRound(bot::Bot& bot, bot::Playthrough& play, const std::string& user, int expBefore) {
    for (int level = 1; level <= play.Levels(); ++level) {
      SCOPED_TRACE("level " + std::to_string(level));
      play.PlayLevel(level);
      const LevelEnd& end = kEnds[static_cast<size_t>(level - 1)];
      EXPECT_EQ(Prefs::GetInt("Level"), level);
      EXPECT_EQ(Prefs::GetInt("Currency"), end.currency);
      EXPECT_EQ(Prefs::GetInt("EXP"), expBefore + end.exp);
      EXPECT_EQ(Prefs::GetInt("WaterCollectorsInstalled"), end.collectors);
      EXPECT_EQ(Prefs::GetInt("SolarPanelsInstalled"), end.panels);
      EXPECT_EQ(Prefs::GetInt("WindTurbinesInstalled"), end.turbines);
      EXPECT_EQ(Prefs::GetInt("ItemWater"), end.water);
      EXPECT_EQ(Prefs::GetInt("ItemSeed"), end.seeds);
      EXPECT_EQ(Prefs::GetInt("ItemFlower"), end.flowers);
      const std::string exp = std::to_string(expBefore + end.exp);
      bot.WaitForServices([&] { return Score(user) == exp; }, "the leaderboard's score of " + user + " to be " + exp);
      play.Next(level);
    }
    // Level 1 again, keeping only the EXP and the user name, with a new install's currency: the
    // other keys were deleted, and those this start stores again hold their defaults.
    EXPECT_EQ(Prefs::GetInt("Level"), 1);
    EXPECT_EQ(Prefs::GetInt("EXP"), expBefore + kEnds.back().exp);
    EXPECT_EQ(Prefs::GetString("UserName"), user);
    EXPECT_EQ(Prefs::GetInt("Currency"), 9999);
    for (const char* key : {"IntroPlayed", "SignedIn"}) EXPECT_FALSE(Prefs::HasKey(key)) << key;
    for (const char* key : {"WaterCollectorsInstalled", "SolarPanelsInstalled", "WindTurbinesInstalled", "ItemSeed",
                            "ItemWater", "ItemFlower", "Language"})
      EXPECT_EQ(Prefs::GetInt(key), 0) << key;
  }

  // Two rounds in one run: the second starts from the reset, in the scene the last Next loaded.
  void Play(bot::Language language) {
    bot::Bot bot(*this, language);
    bot::Playthrough play(bot);
    try {
      play.StartFromMenu();
      const std::string user = Prefs::GetString("UserName");
      ASSERT_EQ(static_cast<size_t>(play.Levels()), kEnds.size()) << "a store expected at each level's end";
      {
        SCOPED_TRACE("first round");
        PlayRound(bot, play, user, 0);
      }
      // The reset forgot the language: the second round is played in English.
      bot::Bot english(*this, bot::Language::English);
      bot::Playthrough again(english);
      SCOPED_TRACE("second round");
      PlayRound(english, again, user, kEnds.back().exp);
    } catch (const bot::BotFailure& failure) {
      FAIL() << failure.what();
    }
  }
};

TEST_F(WholeGame, English) { Play(bot::Language::English); }

TEST_F(WholeGame, Bengali) { Play(bot::Language::Bengali); }

// A level left until its countdown ends: the fail screen, Replay, and the same level finished.
TEST_F(WholeGame, ALevelWhoseTimeRunsOutIsReplayedAndFinished) {
  bot::Bot bot(*this);
  bot::Playthrough play(bot);
  try {
    play.StartFromMenu();
    play.RunOutOfTime(1);
    EXPECT_EQ(Prefs::GetInt("Level"), 1);
    EXPECT_EQ(Prefs::GetInt("EXP"), 0);
    play.Replay(1);
    play.PlayLevel(1);
    EXPECT_EQ(Prefs::GetInt("EXP"), kEnds.front().exp);
    EXPECT_EQ(Prefs::GetInt("ItemWater"), kEnds.front().water);
    play.Next(1);
    EXPECT_EQ(Prefs::GetInt("Level"), 2);
  } catch (const bot::BotFailure& failure) {
    FAIL() << failure.what();
  }
}

}  // namespace
