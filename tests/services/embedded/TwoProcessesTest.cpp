// Two game processes on one computer share the store: scores written by both at once are all
// kept.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/services/support/ServicesTestRuntime.h"

using namespace services;

namespace {

constexpr int kScoresPerProcess = 150;

// Writes this process's scores, all requests in flight at once; true when every one succeeded.
bool WriteScores(const std::filesystem::path& dataDir, const std::string& prefix) {
  ServicesRuntime runtime(testing_support::TestSettings(dataDir));
  auto board = runtime.DefaultDatabase().GetReference("leaderboard");
  std::vector<Task<void>> writes;
  for (int i = 0; i < kScoresPerProcess; ++i)
    writes.push_back(board.Child(prefix + std::to_string(i)).Child("score").SetValueAsync(int32_t{i}));
  writes.push_back(board.Child("shared").Child("score").SetValueAsync(int32_t{1}));
  bool ok = true;
  for (auto& w : writes) ok = w.Wait(std::chrono::seconds(60)) && w.IsCompletedSuccessfully() && ok;
  return ok;
}

TEST(TwoProcesses, WritingScoresToOneStoreAtOnceLosesNoEntry) {
  testing_support::TempDataDir dir;
  // Fork before any services thread exists in this process.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(WriteScores(dir.Path(), "child") ? 0 : 1);
  bool parentOk = WriteScores(dir.Path(), "parent");
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(parentOk);

  ServicesRuntime reader(testing_support::TestSettings(dir.Path()));
  auto t = reader.DefaultDatabase().GetReference("leaderboard").GetValueAsync();
  ASSERT_TRUE(t.Wait(std::chrono::seconds(30)));
  const DataSnapshot& board = t.Result();
  EXPECT_EQ(board.ChildrenCount(), 2u * kScoresPerProcess + 1);
  for (int i = 0; i < kScoresPerProcess; ++i) {
    for (const char* who : {"child", "parent"}) {
      auto score = board.Child(who + std::to_string(i)).Child("score");
      ASSERT_TRUE(score.Exists()) << who << i;
      EXPECT_EQ(score.Value().ToString(), std::to_string(i));
    }
  }
}

}  // namespace
