// The game's account and leaderboard flows against a game server: the real menu scene played by
// taps, and the gameplay scene's score upload, with the stub server holding the data.

#include <gtest/gtest.h>

#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Widgets.h"
#include "game/gameplay/GameManager.h"
#include "tests/game/GameplayScene.h"
#include "tests/game/online/OnlineGame.h"
#include "tests/services/network/NetworkTestRuntime.h"
#include "tests/services/network/StubGameServer.h"

namespace {

using engine::Prefs;

// Plays the menu and gameplay scenes against a stub game server and checks both what the player
// sees and what the server's tree holds. Each test calls UseServer() first, so that the services
// already point at the server when a scene loads and starts its requests. Taps and typed text
// drive the menu, and RunUntil() or Logged() waits for the answers, which arrive some time after
// the tap.
struct NetworkGameTest : OnlineGame {
  void UseServer(const std::string& url) { StartServices(testing_support::ServerSettings(DataDir(), url)); }
  void OpenMenu() {
    LoadScene(1);
    StepSeconds(2.1);
    ASSERT_TRUE(Shown("Home"));
  }
  // The stub server is a member of this struct and is destroyed before the base class, so Settle()
  // is called here, while the server can still answer.
  void TearDown() override { Settle(); }
  void Type(const char* field, const char* text) { Get<engine::InputField>(field)->SetText(text); }
  std::string Label(const char* name) { return Get<engine::Text>(name)->GetText(); }

  testing_support::StubGameServer server;
};

TEST_F(NetworkGameTest, AGuestNameIsReservedAndAnAccountRegistersAndSignsInOnTheServer) {
  UseServer(server.Url());
  OpenMenu();
  ASSERT_TRUE(Logged("Username added successfully: player4908"));
  EXPECT_EQ(server.Tree()["usernames"]["player4908"], "");

  Tap("SignInButton");
  Tap("CreateAccountButton");
  ASSERT_TRUE(Shown("Register"));
  Type("UsernameField", "Karim");
  Type("RegisterEmailField", "karim@example.com");
  Type("RegisterPasswordField", "secret1");
  Type("ConfirmPasswordField", "secret1");
  Tap("RegisterButton");
  ASSERT_TRUE(RunUntil([&] { return Shown("Login"); })) << Label("RegisterMessage");
  EXPECT_EQ(Label("RegisterMessage"), "Successfully signed up");
  // The user's entry is waited for separately, because the Login screen may show before that write
  // has reached the server.
  ASSERT_TRUE(RunUntil([&] { return server.Tree()["users"].size() == 1; }));

  Type("EmailField", "karim@example.com");
  Type("PasswordField", "wrong1");
  Tap("LoginButton");
  ASSERT_TRUE(RunUntil([&] { return Label("LoginWarning") == "Wrong Password"; })) << Label("LoginWarning");

  Type("PasswordField", "secret1");
  Tap("LoginButton");
  ASSERT_TRUE(RunUntil([&] { return Shown("Home"); })) << Label("LoginWarning");
  EXPECT_EQ(Label("LoginConfirm"), "Logged In");
  // The stored name is polled, since it may arrive after the Home screen is shown.
  EXPECT_TRUE(RunUntil([] { return Prefs::GetString("UserName") == "Karim"; }));
}

TEST_F(NetworkGameTest, ALevelsEXPReachesTheServersLeaderboard) {
  UseServer(server.Url());
  Prefs::SetString("UserName", "player4908");
  // The starting value for the upload below: 250 + 100 gives the 350 expected on the server.
  Prefs::SetInt("EXP", 250);
  LoadObjects(kGameplayScene);
  ASSERT_TRUE(Logged("Starting leaderboard"));
  // The level's EXP is added only once the backend is known to be reachable, so the upload does
  // not depend on how fast the first connection is.
  ASSERT_TRUE(RunUntil([&] { return Services().IsBackendReachable(); }));
  GameManager::Instance->AddEXP(100);
  ASSERT_TRUE(Logged("Leaderboard updated successfully."));
  EXPECT_EQ(server.Tree()["leaderboard"]["player4908"]["score"], 350);
  EXPECT_TRUE(Logged("username : player4908 score: 350"));
}

TEST_F(NetworkGameTest, AServerThatNeverAnswersLeavesTheMenuPlayableAndRegistrationSaysNoInternet) {
  testing_support::SilentServer silent;
  UseServer(silent.Url());
  OpenMenu();
  Tap("SignInButton");
  Tap("CreateAccountButton");
  Type("UsernameField", "Karim");
  const auto start = std::chrono::steady_clock::now();
  Tap("RegisterButton");
  // The tap has to return well before the request timeout, which shows that it does not hold up
  // the game while the server is silent.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));  // the timeout is 2 s
  EXPECT_EQ(Label("RegisterMessage"), "No internet");
  EXPECT_EQ(Prefs::GetString("UserName"), "");
}

}  // namespace
