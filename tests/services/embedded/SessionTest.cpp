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
  std::ofstream(runtime.DataDir() / embedded::EmbeddedAuthClient::kSessionFileName) << "forged-token";
  runtime.Restart();
  EXPECT_FALSE(runtime->Auth()->CurrentUser());
  EXPECT_FALSE(std::filesystem::exists(runtime.DataDir() / embedded::EmbeddedAuthClient::kSessionFileName));
}

TEST(Session, SignOutWithNoAccountDoesNothing) {
  testing_support::ServicesTestRuntime runtime;
  runtime->Auth()->SignOut();
  EXPECT_FALSE(runtime->Auth()->CurrentUser());
}

}  // namespace
