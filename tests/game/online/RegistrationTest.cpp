// Registration on the embedded backend: every message of the panel, and a full registration
// followed by a sign-in that takes the registered name over.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/online/AuthenticationManager.h"
#include "game/state/PlayerPrefsKeys.h"
#include "services/client/AuthError.h"
#include "services/client/DatabaseKeys.h"
#include "tests/game/online/OnlineGame.h"

using engine::Prefs;
using services::embedded::Fault;
using services::embedded::RequestKind;

namespace {

class RegistrationTest : public OnlineGame {
 protected:
  // Waiting for the first name to be added keeps that write out of the test's own requests and
  // injected faults. EXPECT is used because ASSERT returns from the function, which a constructor
  // does not allow.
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
    // Emptied first, since a message left by the previous attempt would end the wait at once. If
    // nothing appears in time, the empty text is returned and the caller's comparison fails.
    Get<engine::Text>("WarnRegister")->SetText("");
    Auth().RegisterButton();
    RunUntil([&] { return !Message().empty(); });
    return Message();
  }
};

TEST_F(RegistrationTest, AFailedRegistrationFreesItsNameBeforeSayingSo) {
  testing_support::Await(Services().Auth()->CreateAccountAsync("taken@example.com", "secret1"));
  // Leaves the address taken but nobody signed in when the panel is used.
  Services().Auth()->SignOut();
  // The reservation runs at once; the release of the name waits a while on its worker.
  using services::embedded::Fault;
  using services::embedded::RequestKind;
  ASSERT_TRUE(Faults().Inject(Fault::Delay(std::chrono::milliseconds(0), RequestKind::DatabaseWrite)));
  ASSERT_TRUE(Faults().Inject(Fault::Delay(std::chrono::milliseconds(300), RequestKind::DatabaseWrite)));
  Fill("Karim", "taken@example.com", "secret1", "secret1");
  EXPECT_EQ(Register(), "Email Already In Use");
  // Read without settling first: had the message come before the delayed release, the name would
  // still be there.
  EXPECT_FALSE(Exists("usernames/Karim"));  // so trying again with the name is not refused
  Fill("Karim", "karim@example.com", "secret1", "secret1");
  EXPECT_EQ(Register(), "Successfully signed up");
}

TEST_F(RegistrationTest, EachFailureShowsItsText) {
  testing_support::Await(Services().Auth()->CreateAccountAsync("taken@example.com", "secret1"));
  Services().Auth()->SignOut();
  // A used name is a key under "usernames" with an empty string as its value, the same form as the
  // player4908 entry checked below.
  Put("usernames/Rahim", "");
  struct Case {
    const char* name;
    const char* email;
    const char* password;
    const char* verify;
    const char* text;
  };
  // The rows share one database and run in order. Karim appears in six of them, so a name kept by
  // one failure would turn the next Karim row's text into "Username already exists".
  const Case cases[] = {
      {"", "a@example.com", "secret1", "secret1", "Missing Username"},
      {"Rahim", "a@example.com", "secret1", "secret1", "Username already exists"},
      {"Karim", "a@example.com", "secret1", "secret2", "Password Does Not Match!"},
      {"Karim", "taken@example.com", "secret1", "secret1", "Email Already In Use"},
      {"Karim", "a@example.com", "12345", "12345", "Weak Password"},
      {"Karim", "", "secret1", "secret1", "Missing Email"},
      {"Karim", "a@example.com", "", "", "Missing Password"},
      {"Karim", "not-an-address", "secret1", "secret1", "Register Failed!"},
      {"a.b", "a@example.com", "secret1", "secret1", "Username cannot be used"},  // no database key
      {"new\nline", "a@example.com", "secret1", "secret1", "Username cannot be used"},
  };
  for (const auto& c : cases) {
    Fill(c.name, c.email, c.password, c.verify);
    EXPECT_EQ(Register(), c.text) << c.name << " " << c.email;
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Username already exists. Please choose another one."));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Username cannot be used: " + services::KeyProblem("a.b")));
  EXPECT_FALSE(Services().Auth()->CurrentUser());  // no account was made
  // Gives late writes of the failed attempts time to land before the whole node is compared.
  Settle();
  EXPECT_EQ(testing_support::Await(Db("usernames").GetValueAsync()).Result().GetRawJsonValue(),
            R"({"Rahim":"","player4908":""})");  // no name was kept by a failed registration
  // The name and panel from before the attempts must be untouched.
  EXPECT_EQ(Prefs::GetString(PlayerPrefsKeys::UserName), "player4908");
  EXPECT_FALSE(Prefs::HasKey(PlayerPrefsKeys::DBUserName));
  EXPECT_TRUE(Find("Register")->ActiveSelf());
}

TEST_F(RegistrationTest, OfflineSaysNoInternet) {
  auto settings = testing_support::TestSettings(DataDir());
  settings.forceOffline = true;
  // The menu has already loaded and stored its name online, so only the registration meets the
  // offline services.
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
  // This write may finish after the message is shown, so it is waited for.
  EXPECT_TRUE(RunUntil([&] { return Exists("users/" + user->userId + "/username"); }));
  EXPECT_TRUE(Find("Register")->ActiveSelf());
}

TEST_F(RegistrationTest, OfTwoRegistrationsOfOneNameAtOnceTheSecondIsToldItIsTaken) {
  // A second menu with panels of its own, as in another game process.
  std::string second = kMenuObjects;
  // Gives every id, name and reference of the copy a prefix, so "login" becomes "blogin", "Login"
  // becomes "BLogin" and "#login" becomes "#blogin". References must change along with ids, or the
  // second menu would drive the first one's panels.
  const std::pair<std::string, std::string> renames[] = {
      {"\"id\": \"", "\"id\": \"b"}, {"\"name\": \"", "\"name\": \"B"}, {"\"#", "\"#b"}};
  // The search resumes after the inserted text. The replacement begins with the text searched for,
  // so resuming at the same place would match it again without end.
  for (const auto& [from, to] : renames)
    for (size_t at = second.find(from); at != std::string::npos; at = second.find(from, at + to.size()))
      second.replace(at, from.size(), to);
  LoadObjects(second);
  auto& other = *Get<AuthenticationManager>("BAuth");
  // The second menu's own start-up handling of the stored name ends here, before the race begins.
  ASSERT_TRUE(RunUntil([&] { return log.Contains("not adding username"); }));
  Fill("Karim", "k@example.com", "secret1", "secret1");
  Get<engine::InputField>("BRegName")->SetText("Karim");
  Get<engine::InputField>("BRegEmail")->SetText("other@example.com");
  Get<engine::InputField>("BRegPassword")->SetText("secret1");
  Get<engine::InputField>("BRegVerify")->SetText("secret1");

  // No frame is stepped between the two presses, so neither registration can finish before the
  // other starts.
  Auth().RegisterButton();
  other.RegisterButton();  // both uniqueness checks find the name free
  auto& otherMessage = *Get<engine::Text>("BWarnRegister");
  ASSERT_TRUE(RunUntil([&] { return !Message().empty() && !otherMessage.GetText().empty(); }));
  std::vector<std::string> messages{Message(), otherMessage.GetText()};
  // Either side may win, so the texts are sorted to compare them in a fixed order.
  std::sort(messages.begin(), messages.end());
  EXPECT_EQ(messages, (std::vector<std::string>{"Successfully signed up", "Username already exists"}));
  // Only the first made an account.
  auto signIn = testing_support::Await(Services().Auth()->SignInWithEmailAsync(
      Message() == "Successfully signed up" ? "other@example.com" : "k@example.com", "secret1"));
  ASSERT_TRUE(signIn.IsFaulted());
  EXPECT_EQ(signIn.Exception()->BaseError().Code(), static_cast<int>(services::AuthError::UserNotFound));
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
  // The success message does not wait for this entry, so the test does before reading it.
  ASSERT_TRUE(RunUntil([&] { return Exists("users/" + user->userId + "/username"); }));
  EXPECT_EQ(ValueAt("users/" + user->userId + "/username"), "Karim");
  ASSERT_TRUE(RunUntil([&] { return Exists("usernames/Karim"); }));  // taken for the next player

  // The address is new, so only the name can be the reason for the refusal.
  Fill("Karim", "other@example.com", "secret1", "secret1");
  EXPECT_EQ(Register(), "Username already exists");

  // Registration already stored Karim. Putting the old name back makes the last check prove that
  // signing in changed it.
  Prefs::SetString(PlayerPrefsKeys::UserName, "player4908");
  Get<engine::InputField>("Email")->SetText("k@example.com");
  Get<engine::InputField>("Password")->SetText("secret1");
  Auth().LoginButton();
  ASSERT_TRUE(Logged("Retrieved Username: Karim"));
  EXPECT_EQ(Prefs::GetString(PlayerPrefsKeys::UserName), "Karim");
}

}  // namespace
