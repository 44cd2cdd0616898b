#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/Bytes.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

TEST(PreferenceDurabilityTest, AWriteSurvivesTheProcessBeingKilledRightAfterIt) {
  mvtest::TempDir dir;
  pid_t pid = fork();
  ASSERT_NE(pid, -1);
  if (pid == 0) {
    PreferenceStore store(dir.Path());
    store.SetInt("Level", 5);
    store.SetString("UserName", "\u09b0\u09be\u099c\u09c1");
    raise(SIGKILL);
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  // The child never closed its store: the writes are only in the log it left behind.
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "prefs.db-wal"));

  LogCapture log;
  PreferenceStore store(dir.Path());
  EXPECT_EQ(store.GetInt("Level"), 5);
  EXPECT_EQ(store.GetString("UserName"), "\u09b0\u09be\u099c\u09c1");
  EXPECT_TRUE(log.Lines().empty());
}

TEST(PreferenceDurabilityTest, TwoProcessesWritingAtOnceBothSucceed) {
  constexpr int kWrites = 100;
  mvtest::TempDir dir;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t pid = fork();
  ASSERT_NE(pid, -1);
  if (pid == 0) {
    char go = 0;
    close(ready[1]);
    bool clean = read(ready[0], &go, 1) == 1;
    {
      LogCapture log;
      PreferenceStore store(dir.Path());
      for (int i = 0; i < kWrites; ++i) store.SetInt("child" + std::to_string(i), i);
      clean = clean && log.Lines().empty();
    }
    _exit(clean ? 0 : 1);
  }
  close(ready[0]);
  LogCapture log;
  ASSERT_EQ(write(ready[1], "g", 1), 1);  // both open and write at the same moment
  close(ready[1]);
  PreferenceStore store(dir.Path());
  for (int i = 0; i < kWrites; ++i) store.SetInt("parent" + std::to_string(i), i);

  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child saw a failure";
  EXPECT_TRUE(log.Lines().empty());
  for (int i = 0; i < kWrites; ++i) {
    EXPECT_EQ(store.GetInt("child" + std::to_string(i), -1), i);
    EXPECT_EQ(store.GetInt("parent" + std::to_string(i), -1), i);
  }
}

}  // namespace
}  // namespace engine
