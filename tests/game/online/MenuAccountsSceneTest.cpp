// The menu scene's account panels with the embedded backend: register, sign in, or play as a
// guest, by taps on the panels as they are laid out.

#include <gtest/gtest.h>

#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Widgets.h"
#include "tests/game/online/OnlineGame.h"

namespace {

using engine::Prefs;

struct MenuAccountsSceneTest : OnlineGame {
  void SetUp() override {
    LoadScene(1);
    StepSeconds(2.1);
    ASSERT_TRUE(Shown("Home"));
    ASSERT_TRUE(Logged("Username added successfully: player4908"));
  }
  // Requests still in flight when the services stop are not freed (a cycle through their executor).
  void TearDown() override { Settle(); }
  void Type(const char* field, const char* text) { Get<engine::InputField>(field)->SetText(text); }
  std::string Label(const char* name) { return Get<engine::Text>(name)->GetText(); }
};

TEST_F(MenuAccountsSceneTest, RegisteringThenSigningInReturnsToHome) {
  Tap("SignInButton");
  ASSERT_TRUE(Shown("Login"));
  Tap("CreateAccountButton");
  ASSERT_TRUE(Shown("Register"));
  Type("UsernameField", "Karim");
  Type("RegisterEmailField", "karim@example.com");
  Type("RegisterPasswordField", "secret1");
  Type("ConfirmPasswordField", "secret1");
  Tap("RegisterButton");
  ASSERT_TRUE(RunUntil([&] { return Shown("Login"); })) << Label("RegisterMessage");
  EXPECT_FALSE(Shown("Register"));

  Type("EmailField", "karim@example.com");
  Type("PasswordField", "secret1");
  Tap("LoginButton");
  ASSERT_TRUE(RunUntil([&] { return Shown("Home"); })) << Label("LoginWarning");
  EXPECT_FALSE(Shown("Login"));
  EXPECT_EQ(Label("LoginConfirm"), "Logged In");
  EXPECT_TRUE(RunUntil([] { return Prefs::GetString("UserName") == "Karim"; }));
}

TEST_F(MenuAccountsSceneTest, AGuestGoesBackHomeWithTheGuestFlag) {
  Tap("SignInButton");
  Tap("GuestButton");
  EXPECT_TRUE(Shown("Home"));
  EXPECT_FALSE(Shown("Login"));
  EXPECT_EQ(Prefs::GetInt("Guest"), 1);
}

}  // namespace
