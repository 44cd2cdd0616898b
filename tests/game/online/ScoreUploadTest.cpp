// Completed levels' EXP goes to the shared leaderboard under the stored user name, or "Player".

#include <gtest/gtest.h>

#include "engine/prefs/PreferenceStore.h"
#include "game/gameplay/GameManager.h"
#include "tests/game/GameplayScene.h"
#include "tests/game/online/OnlineGame.h"

namespace {

using engine::Prefs;

struct ScoreUploadTest : OnlineGame {};

TEST_F(ScoreUploadTest, AddEXPUploadsTheNewTotalUnderTheStoredNameOrPlayer) {
  struct Case {
    const char* stored;  // nullptr: none
    const char* row;
  } cases[] = {{nullptr, "Player"}, {"player4908", "player4908"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    // Clears what the previous round or start-up stored, so the nullptr round really has no name.
    Prefs::DeleteAll();
    if (c.stored) Prefs::SetString("UserName", c.stored);
    // Set before the scene loads; 250 plus the 100 added below gives the 350 expected in both
    // rows.
    Prefs::SetInt("EXP", 250);
    World().DestroyAll();
    LoadObjects(kGameplayScene);
    ASSERT_TRUE(Logged("Starting leaderboard"));
    GameManager::Instance->AddEXP(100);
    ASSERT_TRUE(Logged("Leaderboard updated successfully."));
    EXPECT_EQ(ValueAt(std::string("leaderboard/") + c.row + "/score"), "350");
    Settle();  // the board's refresh
    // Without this, the first round's lines would satisfy the second round's waits at once.
    // Settling first keeps late lines out of the cleared log.
    log.Clear();
  }
}

TEST_F(ScoreUploadTest, WithoutTheLeaderboardPanelTheEXPIsKeptAndNothingIsUploaded) {
  World().DestroyAll();
  LoadObjects(kGameplayScene);
  StepFrames(1);
  World().Destroy(Find("Board"));
  StepFrames(1);
  GameManager::Instance->AddEXP(100);
  EXPECT_EQ(Prefs::GetInt("EXP"), 100);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The score was not uploaded: the leaderboard panel has not been loaded"));
  // Gives a stray upload time to land before its absence is checked, under the row used when no
  // name is stored.
  Settle();
  EXPECT_FALSE(Exists("leaderboard/Player"));
}

}  // namespace
