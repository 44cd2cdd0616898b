/*
 * Checks that the static Prefs calls reach the store named by PreferenceStore::SetCurrent, and
 * what they do when there is none. The current store is shared by the whole process, so a test
 * must not leave a pointer behind: the first resets it, the second relies on the store's
 * destruction to do so, and the third sets null before it starts.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/Bytes.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

TEST(PrefsFacadeTest, ForwardsToTheCurrentStore) {
  mvtest::TempDir dir;
  LogCapture log;
  PreferenceStore store(dir.Path());
  PreferenceStore::SetCurrent(&store);
  EXPECT_EQ(PreferenceStore::Current(), &store);

  Prefs::SetInt("Level", 2);
  Prefs::SetFloat("Volume", 0.75f);
  Prefs::SetString("UserName", "\u09b0\u09be\u099c\u09c1");
  // Reads through the store itself, so the facade's write is confirmed without its own getter.
  EXPECT_EQ(store.GetInt("Level"), 2);
  EXPECT_EQ(Prefs::GetInt("Level"), 2);
  EXPECT_EQ(Prefs::GetFloat("Volume"), 0.75f);
  EXPECT_EQ(Prefs::GetString("UserName"), "\u09b0\u09be\u099c\u09c1");
  EXPECT_EQ(Prefs::GetInt("Absent", 7), 7);
  EXPECT_TRUE(Prefs::HasKey("Volume"));
  Prefs::DeleteKey("Volume");
  EXPECT_FALSE(Prefs::HasKey("Volume"));
  Prefs::DeleteAll();
  EXPECT_FALSE(store.HasKey("Level"));
  EXPECT_TRUE(log.Lines().empty());
  PreferenceStore::SetCurrent(nullptr);
}

TEST(PrefsFacadeTest, ADestroyedStoreIsNoLongerCurrent) {
  mvtest::TempDir dir;
  {
    PreferenceStore store(dir.Path());
    PreferenceStore::SetCurrent(&store);
  }
  // Nothing called SetCurrent(nullptr) here, so the store's destructor must have cleared the
  // pointer, which would otherwise refer to a dead object.
  EXPECT_EQ(PreferenceStore::Current(), nullptr);
}

TEST(PrefsFacadeTest, WithoutAStoreEachCallLogsOneErrorAndActsAsAnEmptyStore) {
  LogCapture log;
  PreferenceStore::SetCurrent(nullptr);

  Prefs::SetInt("Level", 2);
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Prefs.SetInt(\"Level\"): no preference store is open; behaving as an empty store"));
  EXPECT_EQ(Prefs::GetInt("Level"), 0);
  EXPECT_EQ(Prefs::GetInt("Sound", 1), 1);
  EXPECT_EQ(Prefs::GetFloat("Volume", 0.5f), 0.5f);
  EXPECT_EQ(Prefs::GetString("UserName"), "");
  EXPECT_EQ(Prefs::GetString("UserName", "guest"), "guest");
  EXPECT_FALSE(Prefs::HasKey("Level"));
  Prefs::SetFloat("Volume", 1.0f);
  Prefs::SetString("UserName", "x");
  Prefs::DeleteKey("Level");
  Prefs::DeleteAll();
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "Prefs.DeleteAll(): no preference store is open; behaving as an empty store"));
  // One error per call: three setters, five getters, HasKey, DeleteKey and DeleteAll make 11. The
  // equal line count below shows that nothing was logged at another level.
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 11u);
  EXPECT_EQ(log.Lines().size(), 11u);
}

}  // namespace
}  // namespace engine
