// The backend's files in the data folder: a damaged store is set aside and replaced, a damaged
// device key costs only device-account sign-in, and everything is private to the user.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>

#include "services/client/AuthError.h"
#include "services/embedded/DeviceTokens.h"
#include "services/embedded/Store.h"
#include "tests/engine/prefs/Bytes.h"
#include "tests/services/support/ServicesTestRuntime.h"

using namespace services;
using engine::test::ReadBytes;
using engine::test::WriteBytes;
using testing_support::Await;

namespace fs = std::filesystem;

namespace {

// On failure the result is 01000, a bit outside the 0777 mask, so a file that cannot be examined
// never equals an expected mode such as 0600.
unsigned ModeOf(const fs::path& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 01000;
}

// The tests share one pattern: stop the runtime, change a file in its data folder, restart, then
// look at the log, the files and what still works.
class DataFolder : public ::testing::Test {
 protected:
  fs::path Db() const { return runtime.DataDir() / embedded::Store::kFileName; }
  fs::path Key() const { return runtime.DataDir() / embedded::DeviceTokens::kKeyFileName; }
  DatabaseReference At(std::string_view path) { return runtime->DefaultDatabase().GetReference(path); }
  bool Writes(std::string_view path) { return Await(At(path).SetValueAsync(7)).IsCompletedSuccessfully(); }
  bool Ready() { return Await(runtime->Readiness().CheckAndFixAsync()).Result() == ReadinessStatus::Available; }
  // What a player can still do: readiness, registration, the leaderboard, a first-run name.
  void ExpectAccountsAndTreeWork() {
    EXPECT_TRUE(Ready());
    auto created = Await(runtime->Auth()->CreateAccountAsync("ana@example.com", "secret1"));
    EXPECT_TRUE(created.IsCompletedSuccessfully()) << created.ExceptionText();
    EXPECT_TRUE(Writes("leaderboard/ana/score"));
    EXPECT_TRUE(Await(At("usernames/player4908").SetValueAsync("")).IsCompletedSuccessfully());
    EXPECT_TRUE(Await(At("leaderboard/ana/score").GetValueAsync()).Result().Exists());
  }
  std::vector<fs::path> SetAside() const {
    // A set-aside store is named after the original with a timestamp of eight digits, T, six
    // digits and Z, and an optional number at the end. regex_match needs the whole name to fit, so
    // backend.db itself is not counted.
    static const std::regex name(R"(backend\.db\.corrupt-\d{8}T\d{6}Z(-\d+)?)");
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(runtime.DataDir()))
      if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
    return found;
  }

  testing_support::ServicesTestRuntime runtime;
  // Declared after the runtime, so capturing begins once the runtime member has been constructed.
  engine::LogCapture log;
};

TEST_F(DataFolder, ADamagedStoreIsSetAsideUntouchedAndAnEmptyOneStarts) {
  struct Case {
    const char* name;
    void (*damage)(std::string& bytes);
  };
  // Each entry edits the file's bytes in place. Bytes 16 and 17 of an SQLite header give the page
  // size, high byte first, so 3 and 0 read as 3 * 256 = 768, which is invalid because it is not a
  // power of two.
  const Case cases[] = {
      {"not a database", [](std::string& bytes) { bytes = std::string(5000, '#'); }},
      {"truncated", [](std::string& bytes) { bytes.resize(bytes.size() / 2 + 100); }},
      {"bad header", [](std::string& bytes) { bytes[16] = 3, bytes[17] = 0; }},  // page size 768
      {"a damaged page",
       [](std::string& bytes) {
         // Integer division rounds the offset down to the start of its page: an offset of 9000
         // gives 9000 / 4096 = 2, then 2 * 4096 = 8192.
         size_t page = bytes.find("leaderboard/player1150") / 4096 * 4096;  // a page of entries
         bytes.replace(page, 4096, std::string(4096, '\x5a'));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes what the previous case left, above all its set-aside file, because exactly one is
    // expected below.
    for (const auto& entry : fs::directory_iterator(runtime.DataDir())) fs::remove_all(entry.path());
    runtime.Restart();
    // 300 entries make the file grow past four pages of 4096 bytes, which is checked below, so
    // there are pages of entries to cut off or overwrite.
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(Writes("leaderboard/player" + std::to_string(1000 + i) + "/score"));
    runtime.Stop();  // everything is in the main file now
    std::string bytes = ReadBytes(Db());
    ASSERT_GT(bytes.size(), 4 * 4096u);
    c.damage(bytes);
    WriteBytes(Db(), bytes);
    // Cleared just before the restart, so the single error expected below belongs to this start
    // alone.
    log.Clear();

    runtime.Restart();
    auto aside = SetAside();
    ASSERT_EQ(aside.size(), 1u);
    auto errors = log.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    for (const std::string& part : {Db().string(), aside[0].string(), std::string("damaged"), std::string("empty store")})
      EXPECT_NE(errors[0].find(part), std::string::npos) << errors[0];
    // The damaged file must be kept byte for byte, not repaired or rewritten on its way to the new
    // name.
    EXPECT_EQ(ReadBytes(aside[0]), bytes);
    EXPECT_FALSE(Await(At("leaderboard/player1000").GetValueAsync()).Result().Exists());
    ExpectAccountsAndTreeWork();
  }
}

TEST_F(DataFolder, ADamagedDeviceKeyIsReplacedAndTokensUnderTheOldOneNoLongerVerify) {
  // This token is signed with the original key and kept, to be tried again once that key has been
  // replaced.
  auto device = Await(runtime->DeviceSignIn()->SignInAsync()).Result();
  auto first = Await(runtime->Auth()->SignInWithCredentialAsync(Credential::FromIdentityToken(device.identityToken)));
  ASSERT_TRUE(first.IsCompletedSuccessfully());
  runtime.Stop();
  // Five bytes cannot be a key; the replacement is checked below to have 32.
  WriteBytes(Key(), "short");

  runtime.Restart();
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
  auto warnings = log.Texts(engine::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(Key().string() + "\" was damaged and has been replaced"), std::string::npos) << warnings[0];
  EXPECT_EQ(ReadBytes(Key()).size(), 32u);
  EXPECT_EQ(ModeOf(Key()), 0600u);

  auto old = Await(runtime->Auth()->SignInWithCredentialAsync(Credential::FromIdentityToken(device.identityToken)));
  ASSERT_TRUE(old.IsFaulted());
  EXPECT_EQ(old.Exception()->BaseError().Code(), static_cast<int>(AuthError::InvalidCredential));
  auto fresh = Await(runtime->DeviceSignIn()->SignInAsync()).Result();
  auto again = Await(runtime->Auth()->SignInWithCredentialAsync(Credential::FromIdentityToken(fresh.identityToken)));
  ASSERT_TRUE(again.IsCompletedSuccessfully()) << again.ExceptionText();
  // The token was signed with a new key and still leads to the old account, so the link must rest
  // on who the token names and not on the key.
  EXPECT_EQ(again.Result().user->userId, first.Result().user->userId);  // the same person, the same account
}

TEST_F(DataFolder, AnUnusableDeviceKeyTurnsOffDeviceSignInAloneWithOneLine) {
  runtime.Stop();
  // Done while the runtime is stopped, so the next start is the first to meet a directory where
  // the key file should be.
  fs::remove(Key());
  fs::create_directory(Key());  // cannot be read, even by root
  log.Clear();

  runtime.Restart();
  auto errors = log.Texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Device-account sign-in is off: the key \"" + Key().string() + "\""), std::string::npos)
      << errors[0];
  // Losing the key must not spread: readiness, e-mail accounts and the data tree still have to
  // work.
  ExpectAccountsAndTreeWork();
  auto device = Await(runtime->DeviceSignIn()->SignInAsync());
  ASSERT_TRUE(device.IsFaulted());
  EXPECT_NE(device.ExceptionText().find("device-account sign-in is off"), std::string::npos) << device.ExceptionText();
  auto credential = Await(runtime->Auth()->SignInWithCredentialAsync(Credential::FromIdentityToken("v1.x.y")));
  EXPECT_TRUE(credential.IsFaulted());
  EXPECT_TRUE(fs::is_directory(Key()));  // left as it was
}

TEST_F(DataFolder, TheFolderAndTheStoreFilesArePrivateAndLooserModesAreRepaired) {
  const fs::path nested = runtime.DataDir() / "new" / "data";
  // SQLite keeps its write-ahead log and shared memory in the -wal and -shm files while the store
  // is open, so the modes are checked while a runtime is still running.
  const char* suffixes[] = {"", "-wal", "-shm"};
  {
    ServicesRuntime fresh(testing_support::TestSettings(nested));
    ASSERT_TRUE(Await(fresh.DefaultDatabase().GetReference("leaderboard/a/score").SetValueAsync(1)).IsCompletedSuccessfully());
    EXPECT_EQ(ModeOf(nested), 0700u);
    for (const char* suffix : suffixes) EXPECT_EQ(ModeOf(nested / (std::string("backend.db") + suffix)), 0600u) << suffix;
  }

  ASSERT_TRUE(Writes("leaderboard/a/score"));  // the store is open: its -wal and -shm exist
  for (const char* suffix : suffixes) fs::permissions(Db().string() + suffix, fs::perms(0666));
  // Opens the same folder while the first runtime still has it open; starting is what puts the
  // modes back to 0600, and it does so without a warning.
  ServicesRuntime second(testing_support::TestSettings(runtime.DataDir()));
  for (const char* suffix : suffixes) EXPECT_EQ(ModeOf(Db().string() + suffix), 0600u) << suffix;
  EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty());
}

// A store that belongs to another user cannot even be opened by this one: it is left untouched,
// and nothing says that others may read it.
TEST_F(DataFolder, AnotherUsersStoreIsNotCalledReadableByOthers) {
  if (geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  ASSERT_TRUE(Writes("leaderboard/a/score"));  // the store exists, 0600, root's
  // Lets the other user enter the folder, so that what stops it is the store's own 0600 mode.
  fs::permissions(runtime.DataDir(), fs::perms(0755));
  // The child logs into its own copy of memory, so its warnings have to come back through a pipe.
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    engine::LogCapture lines;
    // The group goes first: once the user id is no longer root, the process may not change its
    // group.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);  // nobody
    try {
      embedded::Store store(runtime.DataDir(), 100);
    } catch (const std::exception&) {  // the open that follows fails: it is not this user's store
    }
    std::string text;
    for (const auto& line : lines.Texts(engine::LogLevel::Warning)) text += line + "\n";
    ssize_t written = write(pipeFds[1], text.data(), text.size());
    // _exit ends the child without running the destructors and test framework code it copied from
    // the parent. Status 3 means the user could not be changed, 4 that the warnings were not fully
    // written.
    _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 4);
  }
  // Until the parent closes its own write end, read never reports the end of the data and the loop
  // below would hang.
  close(pipeFds[1]);
  std::string warnings;
  char buffer[512];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) warnings.append(buffer, static_cast<size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  // Waiting comes after the pipe is drained, since a child blocked on a full pipe would never
  // exit.
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // Another user's store is left as it is: no warning claims that others may read it (the open's
  // own failure is what the backend reports).
  EXPECT_EQ(warnings, "");
}

}  // namespace
