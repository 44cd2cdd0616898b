// Writes that only make sense together: a batch reaches the file whole or not at all, whenever
// the process dies.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using State = std::map<std::string, std::string>;

const char* const kKeys[] = {"EXP", "UserName", "Level", "Currency", "After"};

// Collects only the keys that exist, so a deleted key is missing from the map and cannot be
// mistaken for a stored 0. UserName is read as a string, the others as integers turned into text.
State Read(PreferenceStore& store) {
  State state;
  for (const char* key : kKeys)
    if (store.HasKey(key)) state[key] = key == std::string("UserName") ? store.GetString(key) : std::to_string(store.GetInt(key));
  return state;
}

const State kBefore = {{"EXP", "2700"}, {"UserName", "রাজু"}, {"Level", "9"}, {"Currency", "5000"}};
// Currency is gone because the reset deletes everything and writes back only three keys.
const State kAfter = {{"EXP", "2700"}, {"UserName", "রাজু"}, {"Level", "1"}};

// The end-of-game reset as one batch, then a write of its own.
void Reset(PreferenceStore& store) {
  {
    PreferenceStore::Batch batch(store);
    // Both values are read before DeleteAll, since reads inside the batch already see the
    // deletion.
    const int exp = store.GetInt("EXP");
    const std::string name = store.GetString("UserName");
    store.DeleteAll();
    store.SetInt("EXP", exp);
    store.SetString("UserName", name);
    store.SetInt("Level", 1);
  }
  store.SetInt("After", 1);
}

// Death right after "Level" is the closest case: all the writes of the batch have returned, but
// the batch itself has not ended, so the old state must come back. Only a kill at "After", written
// once the batch has closed, finds the new state.
TEST(PreferenceBatchTest, AProcessKilledAtAnyWriteOfABatchLeavesTheStoreAsBeforeItAndAfterItAll) {
  struct Case {
    const char* killAt;  // the key whose write the child dies right after ("" for DeleteAll)
    bool wholeBatch;
  };
  const Case cases[] = {
      {"", false}, {"EXP", false}, {"UserName", false}, {"Level", false}, {"After", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("killed after the write of \"") + c.killAt + "\"");
    mvtest::TempDir dir;
    {
      // The inner scope closes this store before the fork, so the child opens one of its own.
      PreferenceStore store(dir.Path());
      store.SetInt("EXP", 2700);
      store.SetString("UserName", "রাজু");
      store.SetInt("Level", 9);
      store.SetInt("Currency", 5000);
    }
    pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
      PreferenceStore store(dir.Path());
      // SIGKILL cannot be caught, so no destructor gets to end the batch or close the store.
      store.SetAfterWrite([&](std::string_view key) {
        if (key == c.killAt) raise(SIGKILL);
      });
      Reset(store);
      // Reached only if no write matched killAt; the parent's check for death by SIGKILL then
      // fails.
      _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    LogCapture log;
    PreferenceStore store(dir.Path());
    State expected = c.wholeBatch ? kAfter : kBefore;
    if (c.wholeBatch) expected["After"] = "1";
    EXPECT_EQ(Read(store), expected);
    EXPECT_TRUE(log.Lines().empty());
  }
}

TEST(PreferenceBatchTest, ReadsInsideABatchSeeItsWritesAndNestedBatchesEndWithTheOutermost) {
  mvtest::TempDir dir;
  PreferenceStore store(dir.Path());
  PreferenceStore other(dir.Path());  // another game on the same folder
  store.SetInt("Level", 9);
  {
    PreferenceStore::Batch outer(store);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("Level"));
    {
      PreferenceStore::Batch inner(store);
      // Ending the inner batch must leave the outer one open. The name set afterwards still
      // belongs to it, and the second store is read only once the outer scope has closed.
      store.SetInt("Level", 1);
    }
    EXPECT_EQ(store.GetInt("Level"), 1);
    store.SetString("UserName", "Ana");
    EXPECT_EQ(store.GetString("UserName"), "Ana");
  }
  EXPECT_EQ(other.GetInt("Level"), 1);
  EXPECT_EQ(other.GetString("UserName"), "Ana");
}

TEST(PreferenceBatchTest, TheFacadeBatchesOnTheCurrentStoreAndIsHarmlessWithoutOne) {
  mvtest::TempDir dir;
  {
    LogCapture log;
    Prefs::Batch none;
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);  // said once, then behaves as an empty store
  }
  PreferenceStore store(dir.Path());
  PreferenceStore::SetCurrent(&store);
  {
    Prefs::Batch batch;
    Prefs::SetInt("Level", 2);
    EXPECT_EQ(Prefs::GetInt("Level"), 2);
  }
  // Cleared while the store is still alive, so that the facade does not keep a pointer to a local
  // that is about to go.
  PreferenceStore::SetCurrent(nullptr);
  // Opened on the same folder to show that the value reached the file and not just the first
  // store's memory.
  PreferenceStore reopened(dir.Path());
  EXPECT_EQ(reopened.GetInt("Level"), 2);
}

}  // namespace
}  // namespace engine
