// Game processes and the store: scores written by two processes at once are all kept, a
// process killed in the middle of its writes loses none that had completed, and committed
// writes reach the disk within a moment.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "tests/services/support/ServicesTestRuntime.h"

using namespace services;

namespace {

// Runs the embedded store under real process conditions: a second process made with fork(), a
// child killed with SIGKILL, and a flusher whose syncs are counted. The store is then opened by a
// new runtime and the leaderboard is compared with what the writers reported as done. Each child
// builds its own ServicesRuntime after the fork, because threads do not survive fork() and a
// runtime made earlier would be unusable there.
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
  // Wait() stands first and ok last, so every write is waited for even after one has failed. With
  // ok in front, the first failure would skip the remaining waits.
  for (auto& w : writes) ok = w.Wait(std::chrono::seconds(60)) && w.IsCompletedSuccessfully() && ok;
  return ok;
}

TEST(TwoProcesses, WritingScoresToOneStoreAtOnceLosesNoEntry) {
  testing_support::TempDataDir dir;
  // Fork before any services thread exists in this process.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // _exit ends the child at once, without the static destructors and test reporting that belong to
  // the parent. The exit status carries the result back: 0 when every write succeeded.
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
  // Both processes write 150 entries of their own and the same "shared" entry, which counts once:
  // 2 * 150 + 1 = 301.
  EXPECT_EQ(board.ChildrenCount(), 2u * kScoresPerProcess + 1);
  for (int i = 0; i < kScoresPerProcess; ++i) {
    for (const char* who : {"child", "parent"}) {
      auto score = board.Child(who + std::to_string(i)).Child("score");
      ASSERT_TRUE(score.Exists()) << who << i;
      EXPECT_EQ(score.Value().ToString(), std::to_string(i));
    }
  }
}

TEST(TwoProcesses, AProcessKilledWhileWritingLosesNoWriteThatHadCompleted) {
  // The child is killed after its first completed write, after some dozens and after many, so the
  // kill meets the store at different stages.
  for (int killAfter : {1, 40, 150}) {
    SCOPED_TRACE(killAfter);
    testing_support::TempDataDir dir;
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      ServicesRuntime runtime(testing_support::TestSettings(dir.Path()));
      auto board = runtime.DefaultDatabase().GetReference("leaderboard");
      for (int32_t i = 0;; ++i) {
        // One write at a time: the number goes into the pipe only after its write has completed,
        // so each number the parent reads is a score that must be found later. The loop has no end
        // of its own; the kill or a failure stops it.
        auto write = board.Child("p" + std::to_string(i)).Child("score").SetValueAsync(i);
        if (!write.Wait() || !write.IsCompletedSuccessfully()) _exit(1);
        if (::write(pipeEnds[1], &i, sizeof i) != sizeof i) _exit(1);  // completed: it must be kept
      }
    }
    // The parent has to give up its write end. While it held one, the pipe would not report its
    // end after the child's death, and the second read loop below would wait forever.
    close(pipeEnds[1]);
    std::vector<int32_t> completed;
    int32_t i = 0;
    while (completed.size() < static_cast<size_t>(killAfter) && read(pipeEnds[0], &i, sizeof i) == sizeof i)
      completed.push_back(i);
    kill(child, SIGKILL);
    while (read(pipeEnds[0], &i, sizeof i) == sizeof i) completed.push_back(i);  // reported before the kill
    close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Shows that the child died by the signal and did not leave through _exit(1) after a failed
    // write.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(completed.size(), static_cast<size_t>(killAfter));

    // Capturing starts before the reader opens the store, so an error logged while it recovers
    // from the kill is caught too.
    engine::LogCapture log;
    ServicesRuntime reader(testing_support::TestSettings(dir.Path()));
    auto t = reader.DefaultDatabase().GetReference("leaderboard").GetValueAsync();
    ASSERT_TRUE(t.Wait(std::chrono::seconds(30)));
    for (int32_t n : completed) {
      auto score = t.Result().Child("p" + std::to_string(n)).Child("score");
      ASSERT_TRUE(score.Exists()) << n;
      EXPECT_EQ(score.Value().AsInteger(), n);
    }
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());  // the store was not damaged
  }
}

TEST(TwoProcesses, CommittedWritesReachTheDiskWithinAMomentAndIdleStoresAreLeftAlone) {
  testing_support::ServicesTestRuntime runtime;
  ASSERT_NE(runtime.Backend().GetStore().Flusher(), nullptr);
  auto& flusher = *runtime.Backend().GetStore().Flusher();
  auto board = runtime->DefaultDatabase().GetReference("leaderboard");
  ASSERT_TRUE(testing_support::Await(board.Child("a").Child("score").SetValueAsync(1)).IsCompletedSuccessfully());
  // The count is taken after a first write, whose own sync may still be to come and then counts
  // among those below.
  const int before = flusher.Syncs();
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 50; ++i) testing_support::Await(board.Child("b" + std::to_string(i)).Child("score").SetValueAsync(i));
  // The two-second limit keeps a flusher that does not sync from hanging the test; the checks
  // below then report it.
  while (flusher.Syncs() == before && std::chrono::steady_clock::now() - start < std::chrono::seconds(2))
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_GT(flusher.Syncs(), before);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  // Twice the sync delay lets a sync that is still pending finish, so the count taken next is a
  // settled one.
  std::this_thread::sleep_for(2 * engine::sqlite::WalFlusher::kSyncDelay);
  const int settled = flusher.Syncs();
  EXPECT_LE(settled - before, 3);  // the fifty commits shared a few syncs
  std::this_thread::sleep_for(2 * engine::sqlite::WalFlusher::kSyncDelay);
  EXPECT_EQ(flusher.Syncs(), settled);  // no writes, no syncs
}

}  // namespace
