// AuthenticationManager on the embedded backend: readiness, the first-run user name, e-mail
// sign-in, the device account and sign-out.

#include <gtest/gtest.h>

#include <regex>

#include "game/online/AuthenticationManager.h"
#include "game/state/PlayerPrefsKeys.h"
#include "services/client/AuthError.h"
#include "tests/game/online/OnlineGame.h"

using engine::Prefs;
using services::embedded::Fault;
using services::embedded::RequestKind;
using namespace std::chrono_literals;

namespace {

// Runs the real AuthenticationManager against the embedded services. Opening the menu objects
// starts a chain: a readiness check, the signed-in flag, a look-up of the first user name, then
// its storing and its reservation under usernames. Answers arrive while frames are run, so the
// tests wait for a log line or a stored value with Logged or RunUntil, and call Settle before
// checking that something did not happen. Server data and injected faults must be in place before
// the request they are meant for.
class AuthenticationManagerTest : public OnlineGame {
 protected:
  void OpenMenu() { LoadObjects(kMenuObjects); }
  AuthenticationManager& Auth() { return *AuthenticationManager::Instance; }
  std::string Text(std::string_view object) { return Get<engine::Text>(object)->GetText(); }
  void Type(std::string_view object, std::string_view text) { Get<engine::InputField>(object)->SetText(text); }
  std::string UserName() { return Prefs::GetString(PlayerPrefsKeys::UserName); }
  // Creating an account leaves it signed in, so the helper signs out at the end; the test then
  // starts with an account that exists but no current user.
  services::Account MakeAccount(const char* email, const char* password, const char* displayName) {
    auto created = testing_support::Await(Services().Auth()->CreateAccountAsync(email, password));
    services::Account a = *created.Result().user;
    testing_support::Await(Services().Auth()->UpdateDisplayNameAsync(a, displayName));
    Services().Auth()->SignOut();
    return a;
  }
};

TEST_F(AuthenticationManagerTest, AFreshInstallTakesTheFirstNameWhenItIsFree) {
  // Slowing database reads by 100 ms opens a gap between the signed-in flag and the name, which
  // makes their order observable.
  Faults().Inject(Fault::Delay(100ms, RequestKind::DatabaseRead));
  OpenMenu();
  ASSERT_TRUE(RunUntil([&] { return Prefs::GetInt(PlayerPrefsKeys::SignedIn) == 1; }));
  EXPECT_EQ(UserName(), "");  // the flag comes first, the name once the database answers
  ASSERT_TRUE(Logged("Username added successfully: player4908"));
  EXPECT_EQ(UserName(), "player4908");
  EXPECT_TRUE(Exists("usernames/player4908"));
  EXPECT_EQ(log.Count("Username exists. Generating a new one..."), 0u);
  EXPECT_TRUE(log.Contains("Setting up hosted authentication"));
}

TEST_F(AuthenticationManagerTest, ATakenFirstNameIsReplacedByAGeneratedOne) {
  // The node's presence alone marks the name as taken; its value may be empty.
  Put("usernames/player4908", "");
  OpenMenu();
  ASSERT_TRUE(RunUntil([&] { return !UserName().empty(); }));
  EXPECT_EQ(log.Count("Username exists. Generating a new one..."), 1u);
  std::smatch m;
  std::string name = UserName();
  // The pattern allows three to five digits without a leading zero, that is 100 to 99999. The
  // bound below is one tighter, so 99999 itself must not be generated.
  ASSERT_TRUE(std::regex_match(name, m, std::regex("player([1-9][0-9]{2,4})"))) << name;
  int number = std::stoi(m[1]);
  EXPECT_GE(number, 100);
  EXPECT_LE(number, 99998);
  ASSERT_TRUE(Logged("Username added successfully: " + name));
  EXPECT_TRUE(Exists("usernames/" + name));
}

TEST_F(AuthenticationManagerTest, LeavingTheMenuDuringTheCheckStillStoresAndReservesTheName) {
  Put("usernames/player4908", "");
  // The delay keeps the name check pending long enough for the scene to be destroyed in the middle
  // of it.
  Faults().Inject(Fault::Delay(100ms, RequestKind::DatabaseRead));
  OpenMenu();
  ASSERT_TRUE(RunUntil([&] { return Prefs::GetInt(PlayerPrefsKeys::SignedIn) == 1; }));
  World().DestroyAll();  // the scene changed before the database answered
  // The remaining work must finish without the component that began it, since its object no longer
  // exists.
  ASSERT_TRUE(RunUntil([&] { return !UserName().empty(); }));
  EXPECT_NE(UserName(), "player4908");
  EXPECT_TRUE(Logged("Username added successfully: " + UserName()));
}

TEST_F(AuthenticationManagerTest, AlreadySignedInOnlySaysSo) {
  Prefs::SetInt(PlayerPrefsKeys::SignedIn, 1);
  OpenMenu();
  ASSERT_TRUE(Logged("not adding username"));
  // Gives a wrongly started name request time to finish; otherwise the empty name and the absent
  // node would prove nothing.
  Settle();
  EXPECT_EQ(UserName(), "");
  EXPECT_FALSE(Exists("usernames"));
}

TEST_F(AuthenticationManagerTest, AServiceThatIsNotReadyStopsTheBootstrapAndTheButtons) {
  // A readiness fault carries the status as its integer code, and the manager must report that
  // status by name and keep it in dependencyStatus.
  Faults().Inject(Fault::FailWith(static_cast<int>(services::ReadinessStatus::UpdateRequired), RequestKind::Readiness));
  OpenMenu();
  ASSERT_TRUE(Logged("Could not resolve all hosted services dependencies: UpdateRequired"));
  Settle();
  EXPECT_EQ(Auth().dependencyStatus, services::ReadinessStatus::UpdateRequired);
  EXPECT_NE(Prefs::GetInt(PlayerPrefsKeys::SignedIn), 1);
  // The button still answers the player with the general failure text, while the reason goes to
  // the log as a warning.
  Auth().LoginButton();
  Settle();
  EXPECT_EQ(Text("WarnLogin"), "Login Failed!");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Hosted services are not ready yet"));
}

TEST_F(AuthenticationManagerTest, EachSignInFailureShowsItsText) {
  MakeAccount("ana@example.com", "secret1", "Ana");
  OpenMenu();
  // Waiting for the first-run name to finish keeps its log lines out of the sign-in cases.
  ASSERT_TRUE(Logged("Username added successfully: player4908"));
  struct Case {
    const char* email;
    const char* password;
    std::optional<Fault> fault;
    const char* text;
  };
  // The first five cases fail because of what was typed. The last two use correct credentials, so
  // their failure can only come from the injected fault, and both get the general text.
  const Case cases[] = {
      {"bad-address", "secret1", {}, "Invalid Email"},
      {"ana@example.com", "wrong!", {}, "Wrong Password"},
      {"bob@example.com", "secret1", {}, "Account does not exist"},
      {"", "secret1", {}, "Missing Email"},
      {"ana@example.com", "", {}, "Missing Password"},
      {"ana@example.com", "secret1", Fault::FailWith(13, RequestKind::SignIn), "Login Failed!"},
      {"ana@example.com", "secret1", Fault::Cancel(RequestKind::SignIn), "Login Failed!"},
  };
  for (const auto& c : cases) {
    if (c.fault) Faults().Inject(*c.fault);
    // Emptying the label first lets the wait below end on this case's answer and not on the
    // previous one.
    Get<engine::Text>("WarnLogin")->SetText("");
    Type("Email", c.email);
    Type("Password", c.password);
    log.Clear();
    Auth().LoginButton();
    ASSERT_TRUE(RunUntil([&] { return !Text("WarnLogin").empty(); })) << c.email;
    EXPECT_EQ(Text("WarnLogin"), c.text) << c.email;
    // Searching backwards from position 0 is a prefix test. The log was cleared for this case, so
    // the first warning is its own.
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).at(0).rfind("Failed to register task with ", 0), 0u);
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Failed to register task with "));  // the cancellation's
  EXPECT_EQ(Text("ConfirmLogin"), "");
  EXPECT_TRUE(Find("Login")->ActiveSelf());
}

TEST_F(AuthenticationManagerTest, ASuccessfulSignInGoesHomeAndThenTakesOverTheRegisteredName) {
  // Three names are in play: the display name Ana, the recorded name AnaTheGreat and the device's
  // player4908. The recorded one must win.
  services::Account ana = MakeAccount("ana@example.com", "secret1", "Ana");
  Put("users/" + ana.userId + "/username", "AnaTheGreat");
  OpenMenu();
  ASSERT_TRUE(Logged("Username added successfully: player4908"));
  Get<engine::Text>("WarnLogin")->SetText("old warning");
  // The address is typed in other capitals than it was registered with, and sign-in must still
  // find the account.
  Type("Email", "ANA@example.com");
  Type("Password", "secret1");
  Auth().LoginButton();
  ASSERT_TRUE(Logged("User signed in successfully: Ana (ana@example.com)"));
  EXPECT_EQ(Text("WarnLogin"), "");
  EXPECT_EQ(Text("ConfirmLogin"), "Logged In");
  EXPECT_FALSE(Find("Login")->ActiveSelf());
  EXPECT_TRUE(Find("Home")->ActiveSelf());
  // The recorded name is fetched after the home panel is shown, so it needs a wait of its own.
  ASSERT_TRUE(Logged("Retrieved Username: AnaTheGreat"));
  EXPECT_EQ(UserName(), "AnaTheGreat");
  EXPECT_EQ(Auth().User->userId, ana.userId);
}

TEST_F(AuthenticationManagerTest, AnAccountWithoutARecordedNameLeavesTheStoredNameAlone) {
  MakeAccount("ana@example.com", "secret1", "Ana");
  OpenMenu();
  ASSERT_TRUE(Logged("Username added successfully: player4908"));
  Type("Email", "ana@example.com");
  Type("Password", "secret1");
  Auth().LoginButton();
  ASSERT_TRUE(Logged("User signed in successfully: Ana (ana@example.com)"));
  // No log line marks a missing name, so the test lets pending work finish before checking that
  // the stored one survived.
  Settle();
  EXPECT_TRUE(Find("Home")->ActiveSelf());
  EXPECT_EQ(UserName(), "player4908");
}

TEST_F(AuthenticationManagerTest, OnAndroidOfflineTheLoginButtonSaysNoInternetAndDebugGoesHome) {
  OpenMenu();
  ASSERT_TRUE(Logged("Username added successfully: player4908"));
  engine::Application::SetPlatformOverride(engine::RuntimePlatform::Android);
  engine::android::EmulatedOs::SetActiveNetwork(engine::android::EmulatedNetwork::None);
  Auth().LoginButton();
  // Checked without running a frame, because the offline answer is given within the button call
  // itself.
  EXPECT_EQ(Text("WarnLogin"), "No internet");
  // The debug flag goes home even with no network and no credentials typed.
  Auth().IsDebug = true;
  Auth().LoginButton();
  EXPECT_TRUE(Find("Home")->ActiveSelf());
  EXPECT_FALSE(Find("Login")->ActiveSelf());
}

TEST_F(AuthenticationManagerTest, TheDeviceAccountSignsInQuietlyAndSignOutSaysWhatItDid) {
  OpenMenu();
  ASSERT_TRUE(Logged("Username added successfully: player4908"));
  Faults().Inject(Fault::Cancel(RequestKind::DeviceSignIn));
  Auth().SignInWithGoogle();
  Settle();
  EXPECT_FALSE(Services().Auth()->CurrentUser());

  // Cleared so that the empty log further down covers the whole successful device sign-in.
  log.Clear();
  Auth().SignInWithGoogle();
  ASSERT_TRUE(RunUntil([&] { return Services().Auth()->CurrentUser().has_value(); }));
  Settle();
  EXPECT_TRUE(log.Lines().empty());
  // The services have a current user now, but the manager's own User stays unset and the login
  // panel stays open.
  EXPECT_FALSE(Auth().User);
  EXPECT_TRUE(Find("Login")->ActiveSelf());
  EXPECT_FALSE(Find("Home")->ActiveSelf());

  // Sign-out goes by the services' current user, so it works here although the manager's User was
  // never set.
  Auth().SignOut();
  EXPECT_TRUE(log.Contains("Uer signed out successfully"));
  EXPECT_FALSE(Services().Auth()->CurrentUser());
  Auth().SignOut();
  EXPECT_TRUE(log.Contains("No user signed in"));
}

}  // namespace
