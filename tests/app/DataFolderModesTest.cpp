// Only the user may read what the game keeps: the data folder is 0700 and every file in it 0600,
// and looser modes given by hand are taken back when the game opens them.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "app/GameSession.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/services/support/ServicesTestRuntime.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

unsigned ModeOf(const fs::path& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0u;
}

TEST(DataFolderModes, EveryFileAndTheFolderAreTightenedWhenTheGameOpensThem) {
  mvtest::TempDir temp;
  const fs::path dir = temp.Path() / "data";
  AppOptions options;
  {
    GameSession first(options, dir, /*realTime=*/false);
    engine::Prefs::SetInt("Level", 3);
    auto created = testing_support::Await(
        services::ServicesRuntime::Current()->Auth()->CreateAccountAsync("ana@example.com", "secret1"));
    ASSERT_TRUE(created.IsCompletedSuccessfully()) << created.ExceptionText();
  }
  struct Case {
    const char* name;  // in the data folder; empty for the folder itself
    unsigned loose;
    unsigned kept;
  };
  const Case cases[] = {
      {"", 0755, 0700},
      {"prefs.db", 0666, 0600},
      {"prefs.db-wal", 0666, 0600},  // the log and index a killed game leaves behind
      {"prefs.db-shm", 0644, 0600},
      {"backend.db", 0666, 0600},
      {"backend.db-wal", 0640, 0600},
      {"backend.db-shm", 0666, 0600},
      {"device.key", 0666, 0600},
      {"session", 0604, 0600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.name ? c.name : "the data folder");
    const fs::path path = dir / c.name;
    if (!fs::exists(path)) std::ofstream(path.string(), std::ios::binary).flush();
    fs::permissions(path, fs::perms(c.loose));
    ASSERT_EQ(ModeOf(path), c.loose);

    GameSession session(options, dir, /*realTime=*/false);
    EXPECT_EQ(ModeOf(path), c.kept);
    EXPECT_EQ(engine::Prefs::GetInt("Level"), 3);
    EXPECT_TRUE(services::ServicesRuntime::Current()->Auth()->CurrentUser());  // the session was kept
  }
}

}  // namespace
