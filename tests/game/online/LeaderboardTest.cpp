// The leaderboard on the embedded backend: order, own row, uploads, overlapping fetches and the
// fetch of the signed-in account's score.

#include <gtest/gtest.h>

#include <span>
#include <variant>

#include "game/online/Leaderboard.h"
#include "game/state/PlayerPrefsKeys.h"
#include "tests/game/online/OnlineGame.h"

using engine::Prefs;

namespace {

// Fills a board of four rows from score nodes in the embedded database. Opening the panel starts a
// fetch by itself, and an upload starts another; the answer is handled in a later frame, so tests
// wait for a "Size:" line before reading the rows. A fetch skips entries without a whole-number
// score, sorts the others highest first, logs them and writes as many as there are rows. Rows
// beyond the last entry keep their text, which is why some labels start with marker words.
constexpr const char* kPanel = R"({"objects": [
  {"id": "n0", "name": "Name0", "components": [{"type": "Text", "fields": {"text": "old0"}}]},
  {"id": "s0", "name": "Score0", "components": [{"type": "Text"}]},
  {"id": "n1", "name": "Name1", "components": [{"type": "Text"}]},
  {"id": "s1", "name": "Score1", "components": [{"type": "Text"}]},
  {"id": "n2", "name": "Name2", "components": [{"type": "Text"}]},
  {"id": "s2", "name": "Score2", "components": [{"type": "Text"}]},
  {"id": "n3", "name": "Name3", "components": [{"type": "Text", "fields": {"text": "keep"}}]},
  {"id": "s3", "name": "Score3", "components": [{"type": "Text"}]},
  {"id": "r0", "name": "Row0", "components": [{"type": "LeaderboardEntry", "fields": {"UserName": "#n0/Text", "Score": "#s0/Text"}}]},
  {"id": "r1", "name": "Row1", "components": [{"type": "LeaderboardEntry", "fields": {"UserName": "#n1/Text", "Score": "#s1/Text"}}]},
  {"id": "r2", "name": "Row2", "components": [{"type": "LeaderboardEntry", "fields": {"UserName": "#n2/Text", "Score": "#s2/Text"}}]},
  {"id": "r3", "name": "Row3", "components": [{"type": "LeaderboardEntry", "fields": {"UserName": "#n3/Text", "Score": "#s3/Text"}}]},
  {"id": "board", "name": "Board", "components": [{"type": "Leaderboard", "fields": {
    "_Entries": ["#r0/LeaderboardEntry", "#r1/LeaderboardEntry", "#r2/LeaderboardEntry", "#r3/LeaderboardEntry"]}}]}
]})";

class LeaderboardTest : public OnlineGame {
 protected:
  // Waits only until the board has started, not for its first fetch. Callers wait for the size
  // themselves, since offline that line never comes.
  void OpenPanel() {
    LoadObjects(kPanel);
    ASSERT_TRUE(Logged("Starting leaderboard"));
  }
  Leaderboard& Board() { return *Leaderboard::Instance; }
  engine::Text& Label(std::string_view name) { return *Get<engine::Text>(name); }
  // Gives each row as name=score. An unfilled fourth row reads "keep=", from its preset name and
  // empty score.
  std::vector<std::string> Rows(int n) {
    std::vector<std::string> rows;
    for (int i = 0; i < n; ++i)
      rows.push_back(Label("Name" + std::to_string(i)).GetText() + "=" + Label("Score" + std::to_string(i)).GetText());
    return rows;
  }
};

TEST_F(LeaderboardTest, HighestFirstKeepingDeliveryOrderForTiesWithTheOwnRowInGreen) {
  Put("leaderboard/a/score", 50);  // delivered first
  Put("leaderboard/b/score", 80);
  Put("leaderboard/c/score", 50);  // delivered third
  Put("leaderboard/d/score", "lots");  // written by some other client: skipped
  Prefs::SetString(PlayerPrefsKeys::UserName, "c");
  OpenPanel();
  // Four nodes were written, but the size counts only the three with a usable score.
  ASSERT_TRUE(Logged("Size: 3"));
  EXPECT_EQ(Rows(4), (std::vector<std::string>{"b=80", "a=50", "c=50", "keep="}));
  EXPECT_TRUE(log.Contains("username : b score: 80"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Leaderboard entry without a whole-number score skipped: d"));
  // The stored name c ties with a at 50 and was delivered later, so it lands in the third row,
  // index 2.
  EXPECT_EQ(Label("Name2").GetColor(), engine::Color::Green());
  EXPECT_EQ(Label("Score2").GetColor(), engine::Color::Green());
  EXPECT_EQ(Label("Name0").GetColor(), engine::Color::White());
}

TEST_F(LeaderboardTest, EveryWellFormedEntryShowsWhateverABadNodeHolds) {
  // Nodes as an older version or another program may have left them, written past the key checks.
  struct Row {
    std::string path;
    // Holds either a number or raw text, so that one loop can bind both kinds to the same SQL
    // parameter.
    std::variant<int64_t, std::string> value;
  };
  // Three entries are well formed and must come out as 70, 60 and 50. The others lack a usable
  // score: an object in place of a number, bytes that are not UTF-8, no score key at all, and
  // 2147483648, which is one more than a 32-bit signed integer can hold.
  const Row rows[] = {
      {"leaderboard/Ana/score", int64_t{50}},
      {"leaderboard/Bo/score/\xFF\xFE", int64_t{1}},  // a score object whose key is not UTF-8
      {"leaderboard/Cy/score", std::string("\xFF\xFE")},
      {"leaderboard/Di/points", int64_t{3}},
      {"leaderboard/Ed/score", int64_t{2147483648}},
      {"leaderboard/Gu/score", int64_t{70}},
      {"leaderboard/new\nline/score", int64_t{60}},
  };
  {
    // The inner block ends the connection's use before the panel opens and its fetch needs the
    // store.
    auto connection = Services().Embedded()->GetStore().Acquire();
    for (const auto& row : rows) {
      auto insert = connection->Prepare("INSERT INTO nodes(path, value) VALUES(?1, ?2)");
      insert.Bind(1, row.path);
      std::visit([&](const auto& v) { insert.Bind(2, v); }, row.value);
      insert.Run();
    }
  }
  OpenPanel();
  ASSERT_TRUE(Logged("Size: 3"));
  // The label keeps the real line break in the name, while the log line below shows it escaped as
  // a backslash and n.
  EXPECT_EQ(Rows(4), (std::vector<std::string>{"Gu=70", "new\nline=60", "Ana=50", "keep="}));
  EXPECT_TRUE(log.Contains("username : new\\nline score: 60"));  // one console line
  for (const char* skipped : {"Bo", "Cy", "Di", "Ed"})
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             std::string("Leaderboard entry without a whole-number score skipped: ") + skipped));
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(LeaderboardTest, MoreEntriesThanRowsShowOnlyTheHighest) {
  // Scores run from 0 to 50 in steps of ten. All six entries count towards the size, but only 50
  // to 20 fit the four rows.
  for (int i = 0; i < 6; ++i) Put("leaderboard/p" + std::to_string(i) + "/score", i * 10);
  OpenPanel();
  ASSERT_TRUE(Logged("Size: 6"));
  EXPECT_EQ(Rows(4), (std::vector<std::string>{"p5=50", "p4=40", "p3=30", "p2=20"}));
}

TEST_F(LeaderboardTest, AnEmptyBoardFillsNoRow) {
  OpenPanel();
  ASSERT_TRUE(Logged("Size: 0"));
  ASSERT_TRUE(Logged("No leaderboard data"));
  // An empty result leaves the old text in place and does not blank the row.
  EXPECT_EQ(Label("Name0").GetText(), "old0");
}

TEST_F(LeaderboardTest, AFetchThatFailsKeepsTheRowsAndLogsNoError) {
  Put("leaderboard/a/score", 7);
  OpenPanel();
  ASSERT_TRUE(Logged("Size: 1"));
  using services::embedded::Fault;
  // A cancelled read and a failed one are separate outcomes of a request, and both must leave the
  // board as it was.
  for (const Fault& fault : {Fault::Cancel(services::embedded::RequestKind::DatabaseRead),
                             Fault::FailWith(1, services::embedded::RequestKind::DatabaseRead)}) {
    Faults().Inject(fault);
    Board().FetchAndDisplayLeaderboard();
    // The test expects no particular line from a failed fetch, so it lets all pending work finish
    // instead of waiting for one.
    Settle();
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    EXPECT_EQ(Rows(1), (std::vector<std::string>{"a=7"}));
  }
}

TEST_F(LeaderboardTest, AnUploadWritesTheEntryAndRefreshes) {
  OpenPanel();
  ASSERT_TRUE(Logged("Size: 0"));
  Board().UploadScore("Player", 120);  // the stored name is empty: no row of ours
  ASSERT_TRUE(Logged("Leaderboard updated successfully."));
  ASSERT_TRUE(Logged("Size: 1"));
  EXPECT_EQ(Rows(1), (std::vector<std::string>{"Player=120"}));
  EXPECT_EQ(Label("Name0").GetColor(), engine::Color::White());
  // The new score of 90 is lower than 120 and still replaces it: an upload does not keep the best
  // score.
  Board().UploadScore("Player", 90);  // the last write wins
  // "Size: 1" is already in the log from the first upload, so waiting for it would end at once;
  // the label itself shows the new result.
  ASSERT_TRUE(RunUntil([&] { return Label("Score0").GetText() == "90"; }));
}

TEST_F(LeaderboardTest, OfflineTheUploadIsDroppedWithNoInternet) {
  auto settings = testing_support::TestSettings(DataDir());
  // Services are restarted with this setting before the panel opens, so the panel's own first
  // fetch is offline too.
  settings.forceOffline = true;
  StartServices(settings);
  OpenPanel();
  Board().UploadScore("Ana", 10);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No internet"));
  // Leaves time for a write or fetch that should not have been started, so that the two absences
  // below mean something.
  Settle();
  EXPECT_FALSE(Exists("leaderboard/Ana"));
  EXPECT_FALSE(log.Contains("Size: 0"));  // the fetch does nothing either
}

TEST_F(LeaderboardTest, TwoFetchesCompletingTogetherLeaveTheSecondResult) {
  auto settings = testing_support::TestSettings(DataDir());
  settings.workerThreads = 1;  // requests run in the order made
  StartServices(settings);
  Put("leaderboard/a/score", 1);
  OpenPanel();
  ASSERT_TRUE(Logged("Size: 1"));
  log.Clear();
  Board().FetchAndDisplayLeaderboard();
  // The write is queued between the two reads. With one worker the first read sees only a, and the
  // second sees a and b.
  auto write = Db("leaderboard/b/score").SetValueAsync(2);
  Board().FetchAndDisplayLeaderboard();
  testing_support::Await(write);
  // No frame runs during the sleep, so both answers wait together and are handled in the same
  // drain.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // both reads done, not yet drained
  ASSERT_TRUE(Logged("Size: 2"));
  // The first fetch's lines must all come before the second's, and the rows must end up showing
  // the second result.
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"username : a score: 1", "Size: 1", "username : b score: 2",
                                                   "username : a score: 1", "Size: 2"}));
  EXPECT_EQ(Rows(2), (std::vector<std::string>{"b=2", "a=1"}));
}

// Passes lines on to the test's capture, keeping each batch the console was given at once.
class BatchRecorder final : public engine::LogSink {
 public:
  // Setting a sink returns the one it replaces. It is kept for forwarding and put back by the
  // destructor, so recorders must be destroyed in the reverse order of their creation.
  BatchRecorder() : next_(engine::Console::SetSink(this)) {}
  ~BatchRecorder() override { engine::Console::SetSink(next_); }
  void Write(engine::LogLevel level, std::string_view text) override { next_->Write(level, text); }
  // The texts are copied into the batch first, because the lines are then moved on to the next
  // sink.
  std::vector<engine::LogLine> HandOverLines(std::vector<engine::LogLine> lines) override {
    std::vector<std::string> batch;
    for (const auto& line : lines)
      batch.push_back(std::string(line.level == engine::LogLevel::Warning ? "! " : "") + line.text);
    batches.push_back(std::move(batch));
    return next_->HandOverLines(std::move(lines));
  }
  std::vector<std::vector<std::string>> batches;

 private:
  engine::LogSink* next_;
};

TEST_F(LeaderboardTest, AFetchsLinesReachTheConsoleInOrderInOneBatchWithItsRows) {
  struct Case {
    const char* name;
    // Scores may be numbers or text. The text "12" counts as a whole number, while "7.5" and
    // "lots" do not.
    std::vector<std::pair<std::string, std::variant<int32_t, std::string>>> entries;  // in delivery order
    std::vector<std::string> lines;  // "! " marks a warning
    std::vector<std::string> rows;
  };
  const std::string skipped = "! Leaderboard entry without a whole-number score skipped: ";
  // Warnings are logged while entries are read, so they come in delivery order ahead of the sorted
  // scores. In the second case a and d warn first, then c with 12 and b with -3 follow, and the
  // size is 2.
  const Case cases[] = {
      {"ties keep delivery order",
       {{"a", 50}, {"b", 80}, {"c", 50}, {"d", 80}},
       {"username : b score: 80", "username : d score: 80", "username : a score: 50", "username : c score: 50", "Size: 4"},
       {"b=80", "d=80", "a=50", "c=50"}},
      {"bad entries warn where they are met",
       {{"a", std::string("7.5")}, {"b", -3}, {"c", std::string("12")}, {"d", std::string("lots")}},
       {skipped + "a", skipped + "d", "username : c score: 12", "username : b score: -3", "Size: 2"},
       {"c=12", "b=-3", "=", "="}},
      {"only bad entries", {{"a", std::string("x1")}}, {skipped + "a", "Size: 0"}, {"=", "=", "=", "="}},
  };
  OpenPanel();
  ASSERT_TRUE(Logged("Size: 0"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Writing null removes the whole leaderboard node, so no entry of the previous case remains.
    Put("leaderboard", nullptr);
    for (const auto& [name, score] : c.entries)
      std::visit([&](const auto& v) { Put("leaderboard/" + name + "/score", v); }, score);
    // A shorter result leaves the lower rows alone, so they are blanked to keep the previous
    // case's text out of the comparison.
    for (int i = 0; i < 4; ++i) {
      Label("Name" + std::to_string(i)).SetText("");
      Label("Score" + std::to_string(i)).SetText("");
    }
    // Created after the entries are written and destroyed at the end of each round, so it sees
    // only the lines of this case's fetch.
    BatchRecorder recorder;
    Board().FetchAndDisplayLeaderboard();
    ASSERT_TRUE(RunUntil([&] { return !recorder.batches.empty(); }));
    // Comparing with a list of exactly one batch fails if the lines arrive in several pieces, even
    // when their order is right.
    EXPECT_EQ(recorder.batches, (std::vector<std::vector<std::string>>{c.lines}));
    // No further frame is run after the batch is seen, so the rows must have been filled in the
    // same step as the log.
    EXPECT_EQ(Rows(4), c.rows);
  }
}

TEST_F(LeaderboardTest, TheSignedInAccountsScoreReplacesTheStoredExp) {
  OpenPanel();
  // A value unlike any score used here shows whether the two unsuccessful fetches left it alone.
  Prefs::SetInt(PlayerPrefsKeys::EXP, 5);
  Board().FetchCurrentUserScore();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No user is logged in."));

  auto created = testing_support::Await(Services().Auth()->CreateAccountAsync("ana@example.com", "secret1"));
  // The score is looked up under the display name, so the account needs the name Ana to match the
  // node written below.
  testing_support::Await(Services().Auth()->UpdateDisplayNameAsync(*created.Result().user, "Ana"));
  Board().FetchCurrentUserScore();
  ASSERT_TRUE(Logged("No score found for the current user."));
  EXPECT_EQ(Prefs::GetInt(PlayerPrefsKeys::EXP), 5);

  Put("leaderboard/Ana/score", 700);
  Board().FetchCurrentUserScore();
  ASSERT_TRUE(Logged("User: Ana, Score: 700"));
  // The stored 5 is replaced by the server's 700, not added to it.
  EXPECT_EQ(Prefs::GetInt(PlayerPrefsKeys::EXP), 700);
}

}  // namespace
