#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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

// A child writes without pause, telling the parent after each write returns, and is killed at a
// moment spread over a run long enough for the log to be synced and moved into the file meanwhile.
TEST(PreferenceDurabilityTest, AKillAtAnyMomentLosesNoWriteThatHadReturned) {
  constexpr int kKeys = 50;
  using std::chrono::milliseconds;
  for (milliseconds killAfter : {milliseconds(0), milliseconds(330), milliseconds(870)}) {
    SCOPED_TRACE(killAfter.count());
    mvtest::TempDir dir;
    int told[2];
    ASSERT_EQ(pipe(told), 0);
    pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
      close(told[0]);
      PreferenceStore store(dir.Path());
      for (int i = 0;; ++i) {
        if (i % 5 == 4)
          store.SetString("key" + std::to_string(i % kKeys), std::to_string(i));
        else
          store.SetInt("key" + std::to_string(i % kKeys), i);
        if (write(told[1], &i, sizeof i) != sizeof i) _exit(1);
      }
    }
    close(told[1]);
    const auto start = std::chrono::steady_clock::now();
    int last = -1;
    int returned = 0;
    bool killed = false;
    while (read(told[0], &returned, sizeof returned) == sizeof returned) {
      last = returned;
      if (!killed && std::chrono::steady_clock::now() - start >= killAfter) {
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        killed = true;
      }
    }
    close(told[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_GE(last, 0);

    LogCapture log;
    PreferenceStore store(dir.Path());
    int wrong = 0;
    for (int key = 0; key < kKeys; ++key) {
      const std::string name = "key" + std::to_string(key);
      auto holds = [&](int i) {
        if (i < 0) return !store.HasKey(name);
        return i % 5 == 4 ? store.GetString(name) == std::to_string(i) : store.GetInt(name, -1) == i;
      };
      // The latest write to the key that had returned (none: absent); the write after the last
      // report may have landed too.
      int latest = key <= last ? last - (last - key) % kKeys : -1;
      int next = last + 1;
      if (!holds(latest) && !(next % kKeys == key && holds(next))) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << "of " << kKeys << " keys after " << last + 1 << " writes";
    EXPECT_TRUE(log.Lines().empty());
  }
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
