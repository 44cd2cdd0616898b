// The saved-record loader on the embedded backend.

#include <gtest/gtest.h>

#include "game/online/DataSaver.h"
#include "tests/game/online/OnlineGame.h"

namespace {

// Saves and loads a small player record through DataSaver. Each test builds a component with known
// local values, starts the request and waits for its log line, as the answer arrives later. The
// two directions use different places: saving writes the high score under leaderboard, loading
// reads a record under users.
class DataSaverTest : public OnlineGame {
 protected:
  DataSaver& Saver(const char* userId) {
    LoadObjects(std::string(R"({"objects": [{"id": "s", "name": "Saver", "components": [{"type": "DataSaver", "fields": {
      "userId": ")") + userId + R"(", "dts": {"userName": "local", "totalCoins": 3, "crrLevel": 2, "highScore": 42}}}]}]})");
    return *Get<DataSaver>("Saver");
  }
};

TEST_F(DataSaverTest, SavingWritesTheHighScoreUnderTheNameWithDotsTurnedToUnderscores) {
  Saver("a.b.c").SaveDataFn();
  ASSERT_TRUE(Logged("Score submitted successfully for user: a_b_c"));
  EXPECT_EQ(ValueAt("leaderboard/a_b_c/score"), "42");
  EXPECT_EQ(DataSaver::SanitizeUsername("plain"), "plain");
}

TEST_F(DataSaverTest, ACancelledSaveIsReportedAsAnError) {
  Faults().Inject(services::embedded::Fault::Cancel(services::embedded::RequestKind::DatabaseWrite));
  Saver("ana").SaveDataFn();
  ASSERT_TRUE(Logged("Error uploading score: the request was cancelled"));
}

TEST_F(DataSaverTest, LoadingWithoutANodeKeepsTheRecord) {
  DataSaver& saver = Saver("nobody");
  saver.LoadDataFn();
  ASSERT_TRUE(Logged("no data found"));
  // The complete log is compared, which fixes the order: the request ends first, then the missing
  // node is reported.
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"process is complete", "no data found"}));
  EXPECT_EQ(saver.dts.userName, "local");
  EXPECT_EQ(saver.dts.highScore, 42);
}

TEST_F(DataSaverTest, LoadingANodeFillsANewRecordByExactFieldNames) {
  Put("users/rec1/userName", "Mita");
  Put("users/rec1/highScore", 900);
  Put("users/rec1/crrLevel", 4);
  Put("users/acct/username", "Karim");  // an account made by registration
  DataSaver& saver = Saver("rec1");
  saver.LoadDataFn();
  ASSERT_TRUE(Logged("server data found"));
  EXPECT_EQ(saver.dts.userName, "Mita");
  EXPECT_EQ(saver.dts.highScore, 900);
  EXPECT_EQ(saver.dts.crrLevel, 4);
  // The node has no coins, so the result is the default 0 and not the local 3.
  EXPECT_EQ(saver.dts.totalCoins, 0);

  saver.userId = "acct";
  log.Clear();
  saver.LoadDataFn();
  ASSERT_TRUE(Logged("server data found"));
  // The account holds username in lower case, which does not match userName, so the record comes
  // back empty.
  EXPECT_EQ(saver.dts.userName, "");
  EXPECT_EQ(saver.dts.highScore, 0);
}

}  // namespace
