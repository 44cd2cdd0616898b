// A store file that is healthy but may not be written, or not even read, is never set aside:
// the game reads what it can into memory and leaves every byte and mode bit of it as it was.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/Bytes.h"
#include "tests/engine/prefs/Unprivileged.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::GiveToUnprivileged;
using test::ReadBytes;
using test::RunUnprivileged;
using test::RunningAsRoot;

const std::string kName = "\u09b0\u09be\u099c\u09c1";

struct FileState {
  std::string bytes;
  mode_t mode;
  uid_t owner;
  bool operator==(const FileState&) const = default;
  friend void PrintTo(const FileState& state, std::ostream* out) {
    *out << state.bytes.size() << " bytes, mode " << std::oct << state.mode << std::dec << ", owner " << state.owner;
  }
};

class UnwritableStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::permissions(dir_.Path(), fs::perms(0755)); }  // for the child to reach

  // A name with characters that mean something in an SQLite file URI.
  fs::path Folder() const { return dir_.Path() / "mon?soon#%41"; }
  fs::path File() const { return Folder() / "prefs.db"; }

  // Level 6 and a user name; with inLog the writer is killed, so both stay in its log.
  void MakeStore(bool inLog) {
    fs::remove_all(Folder());
    if (!inLog) {
      PreferenceStore store(Folder());
      store.SetInt("Level", 6);
      store.SetString("UserName", kName);
      return;
    }
    pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
      PreferenceStore store(Folder());
      store.SetInt("Level", 6);
      store.SetString("UserName", kName);
      raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(fs::exists(File().string() + "-wal"));
  }

  // Every file of the folder with its bytes, mode and owner; of the log's index (-shm), which
  // any reader may rebuild, only mode and owner.
  std::map<std::string, FileState> Snapshot() const {
    std::map<std::string, FileState> files;
    for (const auto& entry : fs::recursive_directory_iterator(Folder())) {
      struct stat info {};
      EXPECT_EQ(lstat(entry.path().c_str(), &info), 0);
      bool index = entry.path().string().ends_with("-shm");
      std::string bytes = entry.is_regular_file() && !index ? ReadBytes(entry.path()) : "";
      files[entry.path().string()] = {bytes, info.st_mode, info.st_uid};
    }
    return files;
  }

  void ExpectOneErrorMentioning(const std::vector<std::string>& parts) const {
    auto errors = log_.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    for (const auto& part : parts) EXPECT_NE(errors[0].find(part), std::string::npos) << errors[0];
  }

  static void ExpectWorkingInMemory(PreferenceStore& store) {
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("Currency", 9999);
    EXPECT_EQ(store.GetInt("Currency"), 9999);
    store.DeleteKey("Level");
    EXPECT_FALSE(store.HasKey("Level"));
  }

  mvtest::TempDir dir_;
  LogCapture log_;
};

TEST_F(UnwritableStoreTest, IsReadIntoMemoryAndLeftExactlyAsItWas) {
  struct Case {
    const char* name;
    bool inLog;      // the values sit in the log a killed process left
    bool childOwns;  // the file is the child's own; else another user's (only root can arrange that)
    int fileMode;
    int folderMode;
  };
  const Case cases[] = {
      {"a read-only file", false, true, 0444, 0755},
      {"a read-only file with its log", true, true, 0444, 0755},
      {"another user's file", false, false, 0644, 0755},
      {"another user's file with its log", true, false, 0644, 0755},
      {"a read-only folder", false, true, 0644, 0555},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.childOwns && !RunningAsRoot()) continue;
    MakeStore(c.inLog);
    GiveToUnprivileged(Folder());
    // The game makes its files private; another user's store has to be readable to be copied.
    for (const auto& entry : fs::directory_iterator(Folder()))
      if (c.childOwns)
        GiveToUnprivileged(entry.path());
      else
        fs::permissions(entry.path(), fs::perms(c.fileMode));
    fs::permissions(File(), fs::perms(c.fileMode));
    fs::permissions(Folder(), fs::perms(c.folderMode));
    const auto before = Snapshot();

    RunUnprivileged([&] {
      log_.Clear();
      PreferenceStore store(Folder());
      ExpectOneErrorMentioning({"\"" + File().string() + "\"", "cannot write", "copy of it in memory"});
      EXPECT_EQ(store.GetInt("Level"), 6);
      EXPECT_EQ(store.GetString("UserName"), kName);
      ExpectWorkingInMemory(store);
    });
    EXPECT_EQ(Snapshot(), before);
    fs::permissions(Folder(), fs::perms(0755));
  }
}

TEST_F(UnwritableStoreTest, OneThatCannotBeReadIsLeftAloneAndTheStoreStartsInMemory) {
  struct Case {
    const char* name;
    void (*make)(const fs::path& file);
  };
  const Case cases[] = {
      {"a folder where the file should be",
       [](const fs::path& file) {
         fs::create_directories(file);
         test::WriteBytes(file / "marker", "kept");
       }},
      {"a file its user may not read",
       [](const fs::path& file) {
         { PreferenceStore store(file.parent_path()); }
         GiveToUnprivileged(file);
         fs::permissions(file, fs::perms::none);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Folder());
    fs::create_directories(Folder());
    GiveToUnprivileged(Folder());
    c.make(File());
    const auto before = Snapshot();

    RunUnprivileged([&] {
      log_.Clear();
      PreferenceStore store(Folder());
      ExpectOneErrorMentioning({"\"" + File().string() + "\"", "left as it is", "progress will not be kept"});
      EXPECT_FALSE(store.HasKey("Level"));
      ExpectWorkingInMemory(store);
    });
    EXPECT_EQ(Snapshot(), before);
  }
}

}  // namespace
}  // namespace engine
