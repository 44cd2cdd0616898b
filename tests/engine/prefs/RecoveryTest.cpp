/*
 * Checks how PreferenceStore recovers when its file is corrupt or its folder cannot be used. The
 * tests plant damage at File(), either before a store opens or behind the back of an open one, and
 * keep a copy of the damaged bytes. They then look for the set-aside file, compare it with that
 * copy and require one console error naming what happened. Since that helper demands exactly one
 * error, the log is cleared wherever an earlier stage may have written to it.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <regex>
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
using test::ReadBytes;
using test::WriteBytes;

// Fills size bytes from a linear congruential generator, so the same seed and size give the same
// bytes on every run. Unsigned arithmetic makes the overflow a defined wrap, and the cast through
// unsigned char keeps the seed from turning negative. The byte comes from bits 16 to 23 because
// the lowest bits of such a generator repeat quickly. For seed 'a' (97) the first state is
// 3961776006, and shifted right by 16 that is 0xEC23, so the first byte is 0x23.
std::string Garbage(char seed, size_t size) {
  std::string bytes(size, '\0');
  unsigned state = static_cast<unsigned char>(seed);
  for (auto& b : bytes) {
    state = state * 1103515245u + 12345u;
    b = static_cast<char>(state >> 16);
  }
  return bytes;
}

class PreferenceRecoveryTest : public ::testing::Test {
 protected:
  fs::path File() const { return dir_.Path() / "prefs.db"; }

  // The files set aside so far, without their companions, oldest name first.
  std::vector<fs::path> SetAside() const {
    // regex_match must cover the whole name, so a numbered suffix such as "-2" is accepted while a
    // companion ending in "-wal" is not.
    static const std::regex name(R"(prefs\.db\.corrupt-\d{8}T\d{6}Z(-\d+)?)");
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir_.Path()))
      if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
  }

  std::vector<std::string> Errors() const { return log_.Texts(LogLevel::Error); }

  // The one console error names the file and what became of it.
  void ExpectOneErrorMentioning(const std::vector<std::string>& parts) const {
    auto errors = Errors();
    // The assertion protects errors[0] below. Being fatal, it leaves this helper, but the calling
    // test goes on.
    ASSERT_EQ(errors.size(), 1u);
    for (const auto& part : parts) EXPECT_NE(errors[0].find(part), std::string::npos) << errors[0];
  }

  static void ExpectWorking(PreferenceStore& store) {
    store.SetString("UserName", "\u09ae\u09bf\u09a0\u09c1");
    EXPECT_EQ(store.GetString("UserName"), "\u09ae\u09bf\u09a0\u09c1");
  }

  mvtest::TempDir dir_;
  LogCapture log_;
};

// A store with enough rows to fill several pages, closed so that everything is in the main file.
void FillStore(const fs::path& dir) {
  PreferenceStore store(dir);
  // 200 values of 100 bytes come to 20,000 bytes of text, well over the 12,288 that the
  // damaged-page case asks for.
  for (int i = 0; i < 200; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'x'));
}

TEST_F(PreferenceRecoveryTest, CorruptFileIsSetAsideUntouchedAndTheStoreStartsEmpty) {
  struct Case {
    const char* name;
    void (*damage)(const fs::path& dir, const fs::path& file);
  };
  const Case cases[] = {
      {"garbage bytes", [](const fs::path&, const fs::path& file) { WriteBytes(file, Garbage('g', 5000)); }},
      {"garbage with a log beside it",
       [](const fs::path&, const fs::path& file) {
         WriteBytes(file, Garbage('h', 5000));
         WriteBytes(fs::path(file.string() + "-wal"), Garbage('w', 3000));
       }},
      {"a damaged page",
       [](const fs::path& dir, const fs::path& file) {
         FillStore(dir);
         std::string bytes = ReadBytes(file);
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // Overwrites bytes 4096 to 8191 and leaves the start of the file with SQLite's header
         // intact, so the file still looks like a database and the damage has to be found further
         // in.
         bytes.replace(4096, 4096, Garbage('p', 4096));
         WriteBytes(file, bytes);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the file set aside by the previous case, which would otherwise break the count of
    // one below.
    fs::remove_all(dir_.Path());
    fs::create_directories(dir_.Path());
    c.damage(dir_.Path(), File());
    // Copied before the store opens, because opening moves the file away.
    const std::string bad = ReadBytes(File());
    const fs::path wal = File().string() + "-wal";
    const bool hadWal = fs::exists(wal);
    const std::string badWal = hadWal ? ReadBytes(wal) : "";
    log_.Clear();

    PreferenceStore store(dir_.Path());
    auto aside = SetAside();
    ASSERT_EQ(aside.size(), 1u);
    ExpectOneErrorMentioning({File().string(), "corrupt", aside[0].string(), "empty store"});
    EXPECT_EQ(ReadBytes(aside[0]), bad);
    if (hadWal) {
      EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), badWal);
    }
    EXPECT_TRUE(store.IsPersistent());
    // In the damaged-page case key1 had been stored, so this shows that the new store starts empty
    // rather than with salvaged rows.
    EXPECT_FALSE(store.HasKey("key1"));
    ExpectWorking(store);
  }
}

TEST_F(PreferenceRecoveryTest, EachBadFileKeepsItsOwnName) {
  const std::string contents[] = {Garbage('a', 2000), Garbage('b', 2000), Garbage('c', 2000)};
  for (const auto& bytes : contents) {
    WriteBytes(File(), bytes);
    // Opens and closes at once, which is enough to set the bad file aside. The three rounds can
    // fall within one second, so a name made from the time alone could repeat and overwrite an
    // earlier file.
    PreferenceStore store(dir_.Path());
  }
  auto aside = SetAside();
  ASSERT_EQ(aside.size(), 3u);
  std::vector<std::string> kept;
  for (const auto& file : aside) kept.push_back(ReadBytes(file));
  for (const auto& bytes : contents) EXPECT_NE(std::find(kept.begin(), kept.end(), bytes), kept.end());
  EXPECT_EQ(Errors().size(), 3u);
}

TEST_F(PreferenceRecoveryTest, AFreshStoreAfterRecoveryIsPersistent) {
  WriteBytes(File(), Garbage('g', 5000));
  {
    PreferenceStore store(dir_.Path());
    store.SetInt("Level", 4);
  }
  // Drops the error from the first opening, so the check below speaks for the second one alone.
  log_.Clear();
  PreferenceStore store(dir_.Path());
  EXPECT_EQ(store.GetInt("Level"), 4);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(PreferenceRecoveryTest, DataFolderThatCannotBeCreatedFallsBackToMemory) {
  // A regular file in the middle of the path makes creating the folder fail even for root, whom
  // permission bits would not stop.
  WriteBytes(dir_.Path() / "blocker", "a file, not a folder");
  const fs::path dataDir = dir_.Path() / "blocker" / "monsoon";

  PreferenceStore store(dataDir);
  ExpectOneErrorMentioning({dataDir.string(), "progress will not be kept"});
  EXPECT_FALSE(store.IsPersistent());
  ExpectWorking(store);
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("UserName"));
  EXPECT_EQ(ReadBytes(dir_.Path() / "blocker"), "a file, not a folder");
}

TEST_F(PreferenceRecoveryTest, APathIsNamedInOneConsoleLineWhateverItHolds) {
  WriteBytes(dir_.Path() / "blocker", "a file, not a folder");
  // Holds a raw newline and a raw escape character. Printed as they are, they would split the
  // console line and send the terminal a clear-screen command, so the message must spell them out
  // as \n and \x1b.
  const fs::path dataDir = dir_.Path() / "blocker" / "mon\nsoon\x1b[2J";

  PreferenceStore store(dataDir);
  ExpectOneErrorMentioning({"mon\\nsoon\\x1b[2J"});
  EXPECT_EQ(Errors()[0].find_first_of("\n\x1b"), std::string::npos) << Errors()[0];
}

TEST_F(PreferenceRecoveryTest, BadFileThatCannotBeMovedFallsBackToMemory) {
  const std::string bad = Garbage('g', 5000);
  WriteBytes(File(), bad);
  // Moving a file needs write permission on its folder, so 0555 leaves the file readable but
  // blocks setting it aside.
  fs::permissions(dir_.Path(), fs::perms(0555));

  // The body runs in a forked child with its own copy of log_, so the error must be checked
  // inside. The parent can check only what is on disk.
  test::RunUnprivileged([&] {
    PreferenceStore store(dir_.Path());
    ExpectOneErrorMentioning({File().string(), "corrupt", "could not be moved aside", "progress will not be kept"});
    EXPECT_FALSE(store.IsPersistent());
    ExpectWorking(store);
  });
  EXPECT_EQ(ReadBytes(File()), bad);
  EXPECT_TRUE(SetAside().empty());
}

// Points the key table at a page past the end of the file, through a second connection.
void DamageSchema(const fs::path& file) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  // SQLite refuses to update its schema table until writable_schema is on. Changing schema_version
  // makes the store's open connection drop its cached schema and read the altered one at its next
  // statement; without it the damage could go unnoticed.
  int rc = sqlite3_exec(db,
                        "PRAGMA writable_schema = ON;"
                        "UPDATE sqlite_schema SET rootpage = 1000 WHERE tbl_name = 'prefs';"
                        "PRAGMA schema_version = 1000;",
                        nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

TEST_F(PreferenceRecoveryTest, CorruptionFoundLaterSetsTheFileAsideAndKeepsTheWrite) {
  PreferenceStore store(dir_.Path());
  store.SetInt("before", 1);
  DamageSchema(File());
  const std::string bad = ReadBytes(File());
  // The log is still there because the store keeps the database open. SQLite folds it into the
  // main file and removes it when the last connection closes, and DamageSchema's was not the last.
  const std::string badWal = ReadBytes(File().string() + "-wal");

  // The write that meets the damage must not be lost: it has to end up in the fresh file, while
  // "before" stays behind in the one set aside.
  store.SetInt("Level", 4);
  auto aside = SetAside();
  ASSERT_EQ(aside.size(), 1u);
  ExpectOneErrorMentioning({File().string(), "write \"Level\"", aside[0].string()});
  EXPECT_EQ(ReadBytes(aside[0]), bad);
  EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), badWal);
  EXPECT_EQ(store.GetInt("Level"), 4);
  EXPECT_FALSE(store.HasKey("before"));
  EXPECT_TRUE(store.IsPersistent());

  log_.Clear();
  PreferenceStore reopened(dir_.Path());
  EXPECT_EQ(reopened.GetInt("Level"), 4);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(PreferenceRecoveryTest, CorruptionFoundOnAReadGivesTheDefault) {
  PreferenceStore store(dir_.Path());
  store.SetInt("Level", 3);
  DamageSchema(File());

  // Neither the old 3 nor 0 is acceptable: a read that meets the damage answers as for an absent
  // key, with the caller's default.
  EXPECT_EQ(store.GetInt("Level", -1), -1);
  ASSERT_EQ(SetAside().size(), 1u);
  ExpectOneErrorMentioning({File().string(), "read \"Level\""});
  ExpectWorking(store);
}

}  // namespace
}  // namespace engine
