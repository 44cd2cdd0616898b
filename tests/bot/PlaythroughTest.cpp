// A level the bot cannot finish: the failure names the level, the step, where the player stood
// and the objective line.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/levels/TalkToNeighbor1.h"
#include "game/gameplay/UIManager.h"
#include "tests/bot/Playthrough.h"

namespace {

// The bot must be declared before the playthrough, which keeps a reference to it: members are
// built in this order.
struct PlaythroughTest : bot::BotGame {
  bot::Bot bot{*this};
  bot::Playthrough play{bot};
};

TEST_F(PlaythroughTest, ALevelItCannotFinishFailsNamingTheLevelTheStepWhereThePlayerStoodAndTheObjective) {
  // This is static and outlives a scene, so it is cleared of whatever an earlier test in the same
  // process left.
  UIManager::_CurrentAction = {};
  engine::Prefs::SetInt("IntroPlayed", 1);
  engine::Prefs::SetInt("Level", 4);
  LoadScene(2);
  // The neighbour offers no talk.
  World().Destroy(Find("Neighbour")->GetComponent<TalkToNeighbor1>());
  try {
    play.PlayLevel(4);
    FAIL() << "level 4 was finished without the neighbour's talk";
  } catch (const bot::BotFailure& e) {
    const std::string message = e.what();
    // With a start of 0, rfind can match only at the very beginning, so this checks how the
    // message starts: the nested steps from the outermost in.
    EXPECT_EQ(message.rfind("level 4: talking with the neighbour: going to Neighbour: walking to (-10.5, 0.0, -2.5): ", 0),
              0u) << message;
    EXPECT_NE(message.find("what the walk was for did not happen"), std::string::npos) << message;
    const size_t at = message.find("; the player stood at (");
    ASSERT_NE(at, std::string::npos) << message;
    // Searching from the position onwards also checks the order: the objective has to follow the
    // place.
    EXPECT_NE(message.find("); objective \"Find neighbor\"", at), std::string::npos) << message;
    EXPECT_LT(glm::distance(bot.Player(), Find("Neighbour")->GetTransform().Position()), 2.0f) << "walked up to them";
  }
}

}  // namespace
