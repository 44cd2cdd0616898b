// Registration on the embedded backend: every message of the panel, and a full registration
// followed by a sign-in that takes the registered name over.

#include <gtest/gtest.h>

#include "game/AuthenticationManager.h"
#include "game/PlayerPrefsKeys.h"
#include "tests/game/online/OnlineGame.h"

using engine::Prefs;
using services::embedded::Fault;
using services::embedded::RequestKind;

namespace {

class RegistrationTest : public OnlineGame {
 protected:
  RegistrationTest() {
    LoadObjects(kMenuObjects);
    EXPECT_TRUE(Logged("Username added successfully: player4908"));
  }
  AuthenticationManager& Auth() { return *AuthenticationManager::Instance; }
  std::string Message() { return Get<engine::Text>("WarnRegister")->GetText(); }
  void Fill(const char* name, const char* email, const char* password, const char* verify) {
    Get<engine::InputField>("RegName")->SetText(name);
    Get<engine::InputField>("RegEmail")->SetText(email);
    Get<engine::InputField>("RegPassword")->SetText(password);
    Get<engine::InputField>("RegVerify")->SetText(verify);
  }
  // Presses register and waits for the panel's message.
  std::string Register() {
    Get<engine::Text>("WarnRegister")->SetText("");
    Auth().RegisterButton();
    RunUntil([&] { return !Message().empty(); });
    return Message();
  }
};

TEST_F(RegistrationTest, EachFailureShowsItsText) {
  testing_support::Await(Services().Auth()->CreateAccountAsync("taken@example.com", "secret1"));
  Services().Auth()->SignOut();
  Put("usernames/Rahim", "");
  struct Case {
    const char* name;
    const char* email;
    const char* password;
    const char* verify;
    const char* text;
  };
  const Case cases[] = {
      {"", "a@example.com", "secret1", "secret1", "Missing Username"},
      {"Rahim", "a@example.com", "secret1", "secret1", "Username already exists"},
      {"Karim", "a@example.com", "secret1", "secret2", "Password Does Not Match!"},
      {"Karim", "taken@example.com", "secret1", "secret1", "Email Already In Use"},
      {"Karim", "a@example.com", "12345", "12345", "Weak Password"},
      {"Karim", "", "secret1", "secret1", "Missing Email"},
      {"Karim", "a@example.com", "", "", "Missing Password"},
      {"Karim", "not-an-address", "secret1", "secret1", "Register Failed!"},
  };
  for (const auto& c : cases) {
    Fill(c.name, c.email, c.password, c.verify);
    EXPECT_EQ(Register(), c.text) << c.name << " " << c.email;
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Username already exists. Please choose another one."));
  EXPECT_FALSE(Services().Auth()->CurrentUser());  // no account was made
  EXPECT_EQ(Prefs::GetString(PlayerPrefsKeys::UserName), "player4908");
  EXPECT_FALSE(Prefs::HasKey(PlayerPrefsKeys::DBUserName));
  EXPECT_TRUE(Find("Register")->ActiveSelf());
}

TEST_F(RegistrationTest, OfflineSaysNoInternet) {
  auto settings = testing_support::TestSettings(DataDir());
  settings.forceOffline = true;
  StartServices(settings);
  Fill("Karim", "k@example.com", "secret1", "secret1");
  EXPECT_EQ(Register(), "No internet");
}

TEST_F(RegistrationTest, AFailedDisplayNameKeepsThePanelButWritesTheRest) {
  Faults().Inject(Fault::FailWith(1, RequestKind::UpdateProfile));
  Fill("Karim", "k@example.com", "secret1", "secret1");
  EXPECT_EQ(Register(), "Username Set Failed!");
  EXPECT_EQ(Prefs::GetString(PlayerPrefsKeys::UserName), "Karim");
  EXPECT_EQ(Prefs::GetString(PlayerPrefsKeys::DBUserName), "k@example.comKarim");
  auto user = Services().Auth()->CurrentUser();
  ASSERT_TRUE(user);
  EXPECT_EQ(user->displayName, "");
  EXPECT_TRUE(RunUntil([&] { return Exists("users/" + user->userId + "/username"); }));
  EXPECT_TRUE(Find("Register")->ActiveSelf());
}

TEST_F(RegistrationTest, AFullRegistrationThenSignInTakesOverTheName) {
  Fill("Karim", "k@example.com", "secret1", "secret1");
  EXPECT_EQ(Register(), "Successfully signed up");
  auto user = Services().Auth()->CurrentUser();
  ASSERT_TRUE(user);
  EXPECT_EQ(user->displayName, "Karim");
  EXPECT_EQ(Prefs::GetString(PlayerPrefsKeys::UserName), "Karim");
  EXPECT_EQ(Prefs::GetString(PlayerPrefsKeys::DBUserName), "k@example.comKarim");
  EXPECT_TRUE(Find("Login")->ActiveSelf());
  EXPECT_FALSE(Find("Register")->ActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return Exists("users/" + user->userId + "/username"); }));
  EXPECT_EQ(ValueAt("users/" + user->userId + "/username"), "Karim");
  ASSERT_TRUE(RunUntil([&] { return Exists("usernames/Karim"); }));  // taken for the next player

  Fill("Karim", "other@example.com", "secret1", "secret1");
  EXPECT_EQ(Register(), "Username already exists");

  Prefs::SetString(PlayerPrefsKeys::UserName, "player4908");
  Get<engine::InputField>("Email")->SetText("k@example.com");
  Get<engine::InputField>("Password")->SetText("secret1");
  Auth().LoginButton();
  ASSERT_TRUE(Logged("Retrieved Username: Karim"));
  EXPECT_EQ(Prefs::GetString(PlayerPrefsKeys::UserName), "Karim");
}

}  // namespace
