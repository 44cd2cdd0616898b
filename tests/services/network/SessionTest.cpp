// What a server's client keeps in the data folder: the install key (made once, 0600, a key of
// its own for each server) and the sign-in, which a restart resumes and the server can end.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "services/ServicesRuntime.h"
#include "services/network/InstallKey.h"
#include "services/network/NetworkSession.h"
#include "tests/services/network/NetworkTestRuntime.h"
#include "tests/services/network/StubGameServer.h"

namespace {

using testing_support::Await;
using testing_support::ServerSettings;

// Runs network clients against stub servers and checks what stays in the data folder between runs.
// A restart is played by ending one ServicesRuntime and building another on the same folder; a
// different computer is played by a second folder, and a different server by a second URL. The
// stored sign-in is shown at once on start and checked with the server afterwards, so a test that
// expects it to end has to wait for that. ModeOf returns a file's permission bits, or 0 when the
// file does not exist, which fails a comparison with 0600.
unsigned ModeOf(const std::filesystem::path& file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

TEST(SessionTest, TheInstallKeyIsMadeOncePrivateAndDiffersPerServer) {
  testing_support::TempDataDir dir;
  const std::string a = services::network::InstallKeyFor(dir.Path(), "https://school.example");
  // 64 hexadecimal digits stand for 32 bytes.
  EXPECT_EQ(a.size(), 64u);
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(services::network::InstallKeyFor(dir.Path(), "https://school.example"), a);
  EXPECT_NE(services::network::InstallKeyFor(dir.Path(), "https://family.example"), a);
  EXPECT_EQ(ModeOf(dir.Path() / "install.key"), 0600u);
  // The file is still 32 bytes after keys for two servers were asked for, so it cannot hold a
  // 32-byte key for each. The key returned depends on both the file and the URL, and losing the
  // file changes the key for every server.
  EXPECT_EQ(std::filesystem::file_size(dir.Path() / "install.key"), 32u);

  // A new folder has an install key of its own, so the same URL gives a different key there.
  testing_support::TempDataDir other;
  EXPECT_NE(services::network::InstallKeyFor(other.Path(), "https://school.example"), a);
}

TEST(SessionTest, ASignInLastsAcrossRestartsUntilTheServerEndsIt) {
  testing_support::StubGameServer server;
  testing_support::TempDataDir dir;
  {
    // The braces end this runtime before the next one opens the same folder, as when the game is
    // closed and started again.
    services::ServicesRuntime runtime(ServerSettings(dir.Path(), server.Url()));
    auto made = Await(runtime.Auth()->CreateAccountAsync("ann@example.com", "secret1"));
    ASSERT_TRUE(made.IsCompletedSuccessfully()) << made.ExceptionText();
    // The new name has to reach the stored sign-in as well: the next run reads "Ann" from
    // CurrentUser() before the server has answered.
    Await(runtime.Auth()->UpdateDisplayNameAsync(*runtime.Auth()->CurrentUser(), "Ann"));
  }
  const auto file = dir.Path() / services::network::NetworkSession::kFileName;
  EXPECT_EQ(ModeOf(file), 0600u);
  {
    services::ServicesRuntime runtime(ServerSettings(dir.Path(), server.Url()));
    auto user = runtime.Auth()->CurrentUser();  // at once, before the server is asked
    ASSERT_TRUE(user);
    EXPECT_EQ(user->email, "ann@example.com");
    EXPECT_EQ(user->displayName, "Ann");
    // The token is sent with requests: the server knows who writes.
    EXPECT_TRUE(Await(runtime.Auth()->UpdateDisplayNameAsync(*user, "Annie")).IsCompletedSuccessfully());
    EXPECT_EQ(runtime.Auth()->CurrentUser()->displayName, "Annie");
  }
  // The sessions end on the server while no client runs, so the file in the data folder still
  // holds a sign-in that the server will refuse.
  server.ExpireSessions();
  {
    services::ServicesRuntime runtime(ServerSettings(dir.Path(), server.Url()));
    // The next start first offers the stored user and drops it when the server's refusal arrives,
    // so the state is polled. The deadline keeps the test from hanging, and the checks after the
    // loop fail if the user is still there.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (runtime.Auth()->CurrentUser() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(runtime.Auth()->CurrentUser());
    EXPECT_FALSE(std::filesystem::exists(file));
  }
}

TEST(SessionTest, ASignInIsNeverOfferedToAnotherServer) {
  testing_support::StubGameServer first, second;
  testing_support::TempDataDir dir;
  {
    services::ServicesRuntime runtime(ServerSettings(dir.Path(), first.Url()));
    ASSERT_TRUE(Await(runtime.Auth()->CreateAccountAsync("ann@example.com", "secret1")).IsCompletedSuccessfully());
  }
  // Same data folder, other URL: the sign-in stored for the first server must not show up here,
  // not even for a moment before the second server is asked.
  services::ServicesRuntime runtime(ServerSettings(dir.Path(), second.Url()));
  EXPECT_FALSE(runtime.Auth()->CurrentUser());
}

TEST(SessionTest, SigningOutForgetsTheSignInHereAndOnTheServer) {
  testing_support::StubGameServer server;
  testing_support::TempDataDir dir;
  services::ServicesRuntime runtime(ServerSettings(dir.Path(), server.Url()));
  ASSERT_TRUE(Await(runtime.Auth()->CreateAccountAsync("ann@example.com", "secret1")).IsCompletedSuccessfully());
  // A copy is taken because CurrentUser() is empty after SignOut(), and the rename below still
  // needs a user to pass.
  const auto user = *runtime.Auth()->CurrentUser();
  runtime.Auth()->SignOut();
  EXPECT_FALSE(runtime.Auth()->CurrentUser());
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / services::network::NetworkSession::kFileName));
  // Holding an old user object is not enough to change the profile: without a current sign-in the
  // request fails.
  auto rename = Await(runtime.Auth()->UpdateDisplayNameAsync(user, "Ann"));
  ASSERT_TRUE(rename.IsFaulted());
  EXPECT_EQ(rename.ExceptionText(), "Profile update failed: No user is signed in.");
}

TEST(SessionTest, ADeviceAccountSignsInThroughTheServersIdentityToken) {
  testing_support::StubGameServer server;
  testing_support::TempDataDir dir;
  services::ServicesRuntime runtime(ServerSettings(dir.Path(), server.Url()));
  // Signing in takes two steps: the device sign-in yields an identity token, and the token is then
  // handed to Auth() as a credential to get the account.
  auto device = Await(runtime.DeviceSignIn()->SignInAsync());
  ASSERT_TRUE(device.IsCompletedSuccessfully()) << device.ExceptionText();
  auto signedIn = Await(runtime.Auth()->SignInWithCredentialAsync(
      services::Credential::FromIdentityToken(device.Result().identityToken)));
  ASSERT_TRUE(signedIn.IsCompletedSuccessfully()) << signedIn.ExceptionText();
  EXPECT_EQ(runtime.Auth()->CurrentUser()->displayName, "Device Player");
  // A device account has no address, and the field is then empty text.
  EXPECT_EQ(runtime.Auth()->CurrentUser()->email, "");
}


// Two computers (two data folders) on one server see one leaderboard and one set of accounts.
TEST(SessionTest, TwoComputersShareTheServersAccountsAndLeaderboard) {
  testing_support::StubGameServer server;
  testing_support::TempDataDir firstDir, secondDir;
  services::ServicesRuntime first(ServerSettings(firstDir.Path(), server.Url()));
  services::ServicesRuntime second(ServerSettings(secondDir.Path(), server.Url()));

  ASSERT_TRUE(Await(first.Auth()->CreateAccountAsync("ann@example.com", "secret1")).IsCompletedSuccessfully());
  auto signIn = Await(second.Auth()->SignInWithEmailAsync("ann@example.com", "secret1"));
  ASSERT_TRUE(signIn.IsCompletedSuccessfully()) << signIn.ExceptionText();
  // The same userId on both computers shows that the account lives on the server and was not
  // created again in the second folder.
  EXPECT_EQ(signIn.Result().user->userId, first.Auth()->CurrentUser()->userId);

  // The results of these two writes are not checked here; the count of 2 and Bo's score of 50
  // below prove that both arrived.
  Await(first.DefaultDatabase().GetReference("leaderboard/Ann/score").SetValueAsync(80));
  Await(second.DefaultDatabase().GetReference("leaderboard/Bo/score").SetValueAsync(50));
  auto board = Await(first.DefaultDatabase().GetReference("leaderboard").GetValueAsync());
  ASSERT_TRUE(board.IsCompletedSuccessfully()) << board.ExceptionText();
  EXPECT_EQ(board.Result().ChildrenCount(), 2u);
  EXPECT_EQ(board.Result().Child("Bo").Child("score").Value().ToString(), "50");

  ASSERT_TRUE(Await(first.DefaultDatabase().GetReference("usernames/Ann").SetValueIfAbsentAsync("")).IsCompletedSuccessfully());
  // The name was reserved from the other computer, so only the server can know that it is taken.
  // The error still has the code that the embedded backend uses.
  auto taken = Await(second.DefaultDatabase().GetReference("usernames/Ann").SetValueIfAbsentAsync(""));
  ASSERT_TRUE(taken.IsFaulted());
  EXPECT_EQ(taken.Exception()->BaseError().Code(), static_cast<int>(services::DatabaseError::AlreadyExists));
}

}  // namespace
