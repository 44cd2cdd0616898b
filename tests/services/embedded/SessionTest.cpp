// The signed-in account survives a restart of the game through a private session file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "services/embedded/EmbeddedAuthClient.h"
#include "tests/services/support/ServicesTestRuntime.h"

using namespace services;
using testing_support::Await;

namespace {

// Signs accounts in through the embedded auth client, then checks what the data folder holds: the
// session file with its mode and token, and the rows of the sessions table. A test signs in, stops
// or restarts the runtime as if the game had been closed, and asks CurrentUser() who is still
// signed in. The session file links the two runs, so its presence is checked together with the
// user. ReadAll returns a file's bytes, or an empty string when the file cannot be opened.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(Session, TheSignedInAccountSurvivesARestartUntilSignOut) {
  testing_support::ServicesTestRuntime runtime;
  auto created = Await(runtime->Auth()->CreateAccountAsync("ana@example.com", "secret1"));
  ASSERT_TRUE(created.IsCompletedSuccessfully());
  std::string id = created.Result().user->userId;
  ASSERT_TRUE(Await(runtime->Auth()->UpdateDisplayNameAsync(*created.Result().user, "Ana")).IsCompletedSuccessfully());

  auto file = runtime.DataDir() / embedded::EmbeddedAuthClient::kSessionFileName;
  struct stat st {};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  // The mask drops the file type bits, which leaves 0600: read and write for the owner and nothing
  // for anyone else.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::string token = ReadAll(file);
  EXPECT_GE(token.size(), 32u);

  runtime.Restart();
  auto user = runtime->Auth()->CurrentUser();
  ASSERT_TRUE(user);
  EXPECT_EQ(user->userId, id);
  EXPECT_EQ(user->displayName, "Ana");
  // The backend keeps only the token's hash.
  runtime.Stop();
  // The write-ahead log is searched as well, because a recent commit can still be there and not
  // yet in the main file. If the log is already gone it reads as empty text, which holds no token.
  for (const char* name : {"backend.db", "backend.db-wal"})
    EXPECT_EQ(ReadAll(runtime.DataDir() / name).find(token), std::string::npos) << name;

  runtime.Restart();
  runtime->Auth()->SignOut();
  EXPECT_FALSE(runtime->Auth()->CurrentUser());
  EXPECT_FALSE(std::filesystem::exists(file));
  runtime.Restart();
  EXPECT_FALSE(runtime->Auth()->CurrentUser());
}

TEST(Session, ASessionFileTheBackendDoesNotKnowIsDropped) {
  testing_support::ServicesTestRuntime runtime;
  runtime.Stop();
  // The runtime is stopped first, so the file is in place before the next client starts. The
  // temporary stream closes at the end of this statement, which puts the text on file before
  // Restart().
  std::ofstream(runtime.DataDir() / embedded::EmbeddedAuthClient::kSessionFileName) << "forged-token";
  runtime.Restart();
  EXPECT_FALSE(runtime->Auth()->CurrentUser());
  EXPECT_FALSE(std::filesystem::exists(runtime.DataDir() / embedded::EmbeddedAuthClient::kSessionFileName));
}

TEST(Session, SigningOutLeavesTheSessionFileOfAnotherProcessInPlace) {
  testing_support::ServicesTestRuntime first;
  // Two runtimes on one data folder play two game processes. Both sign in, and the later sign-in,
  // bo's, is the one left in the shared file.
  ServicesRuntime second(testing_support::TestSettings(first.DataDir()));
  ASSERT_TRUE(Await(first->Auth()->CreateAccountAsync("ana@example.com", "secret1")).IsCompletedSuccessfully());
  ASSERT_TRUE(Await(second.Auth()->CreateAccountAsync("bo@example.com", "secret1")).IsCompletedSuccessfully());
  auto file = first.DataDir() / embedded::EmbeddedAuthClient::kSessionFileName;
  const std::string secondToken = ReadAll(file);

  first->Auth()->SignOut();  // the file holds the second process's sign-in
  EXPECT_FALSE(first->Auth()->CurrentUser());
  EXPECT_EQ(ReadAll(file), secondToken);
  // After the restart the first runtime takes up whatever session the file holds, so it comes back
  // as bo and not as ana.
  first.Restart();
  ASSERT_TRUE(first->Auth()->CurrentUser());
  EXPECT_EQ(first->Auth()->CurrentUser()->email, "bo@example.com");

  second.Auth()->SignOut();  // its own: gone
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(Session, ASignInEndsWhenItsLifetimeIsOver) {
  testing_support::ServicesTestRuntime runtime;
  ASSERT_TRUE(Await(runtime->Auth()->CreateAccountAsync("ana@example.com", "secret1")).IsCompletedSuccessfully());
  const int64_t lifetime = embedded::EmbeddedOptions().sessionLifetime.count();
  ASSERT_EQ(lifetime, 30 * 24 * 3600);
  // Makes the sessions older instead of waiting. The shifts add up: a lifetime of 2592000 s less
  // 60 leaves one minute, and a further 120 s puts the age at 2592060 s, one minute past the end.
  auto age = [&](int64_t seconds) {
    auto c = runtime.Backend().GetStore().Acquire();
    c->Prepare("UPDATE sessions SET created_at = created_at - ?1").Bind(1, seconds).Run();
  };
  age(lifetime - 60);  // a minute left
  runtime.Restart();
  ASSERT_TRUE(runtime->Auth()->CurrentUser());

  age(120);  // a minute past
  runtime.Restart();
  EXPECT_FALSE(runtime->Auth()->CurrentUser());
  EXPECT_FALSE(std::filesystem::exists(runtime.DataDir() / embedded::EmbeddedAuthClient::kSessionFileName));
  // The next sign-in clears the expired session out of the store.
  ASSERT_TRUE(Await(runtime->Auth()->SignInWithEmailAsync("ana@example.com", "secret1")).IsCompletedSuccessfully());
  auto c = runtime.Backend().GetStore().Acquire();
  auto count = c->Prepare("SELECT count(*) FROM sessions");
  ASSERT_TRUE(count.Step());
  // One row is the new sign-in; if the expired one had stayed, the count would be 2.
  EXPECT_EQ(count.Int(0), 1);
}

TEST(Session, SignOutWithNoAccountDoesNothing) {
  testing_support::ServicesTestRuntime runtime;
  runtime->Auth()->SignOut();
  EXPECT_FALSE(runtime->Auth()->CurrentUser());
}

}  // namespace
