// The device account: a token signed with the install's secret, verified by the backend and
// linked to one account.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>

#include "services/client/AuthError.h"
#include "services/embedded/DeviceTokens.h"
#include "tests/services/support/ServicesTestRuntime.h"

using namespace services;
using testing_support::Await;

namespace {

// Whole seconds since the epoch, the unit in which the tests give a token's expiry: Now() + 600 is
// ten minutes ahead, Now() - 1 has just passed.
int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

class DeviceAccounts : public ::testing::Test {
 protected:
  Task<AuthResult> SignInWith(const std::string& token) {
    return Await(runtime->Auth()->SignInWithCredentialAsync(Credential::FromIdentityToken(token)));
  }
  testing_support::ServicesTestRuntime runtime;
};

TEST_F(DeviceAccounts, TheDeviceTokenSignsInToTheSameAccountEachTime) {
  auto device = Await(runtime->DeviceSignIn()->SignInAsync());
  ASSERT_TRUE(device.IsCompletedSuccessfully()) << device.ExceptionText();
  EXPECT_FALSE(device.Result().displayName.empty());
  auto first = SignInWith(device.Result().identityToken);
  ASSERT_TRUE(first.IsCompletedSuccessfully()) << first.ExceptionText();
  EXPECT_EQ(first.Result().user->displayName, device.Result().displayName);
  // A device account takes its display name from the token and has no e-mail address.
  EXPECT_EQ(first.Result().user->email, "");
  EXPECT_EQ(runtime->Auth()->CurrentUser()->userId, first.Result().user->userId);

  // The second token is issued after a restart, so the match shows that the key and the account
  // link both outlive the running backend.
  runtime.Restart();
  auto second = SignInWith(Await(runtime->DeviceSignIn()->SignInAsync()).Result().identityToken);
  EXPECT_EQ(second.Result().user->userId, first.Result().user->userId);

  struct stat st {};
  ASSERT_EQ(stat((runtime.DataDir() / embedded::DeviceTokens::kKeyFileName).c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also carries.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(DeviceAccounts, ForgedExpiredAndForeignTokensAreRefused) {
  std::string good = Await(runtime->DeviceSignIn()->SignInAsync()).Result().identityToken;
  // Loads the install's own key, so the test can issue tokens with a genuine signature. That way
  // the expired case fails on its date and not on its signature.
  auto key = embedded::DeviceTokens::ForDataDir(runtime.DataDir());
  // A key of the usual 32 bytes, but not this install's. The claims issued with it are valid for
  // ten more minutes, which leaves the signature as the only reason to refuse.
  embedded::DeviceTokens foreign(std::string(32, 'k'));
  embedded::DeviceClaims someone{"local:0@elsewhere", "root", Now() + 600};

  std::string forged = good;
  // Three places after the first dot is the third character of the token's second part; flipping
  // its lowest bit changes just that character.
  forged[forged.find('.') + 3] ^= 1;  // a changed payload no longer matches its signature
  const std::pair<std::string, std::string> cases[] = {
      {forged, "signature does not match"},
      {key.Issue({someone.subject, someone.displayName, Now() - 1}), "expired"},
      {foreign.Issue(someone), "signature does not match"},
      {"not a token", "malformed"},
      {"", "malformed"},
  };
  for (const auto& [token, reason] : cases) {
    auto t = SignInWith(token);
    ASSERT_TRUE(t.IsFaulted()) << token;
    EXPECT_EQ(t.Exception()->BaseError().Code(), static_cast<int>(AuthError::InvalidCredential));
    EXPECT_NE(t.ExceptionText().find(reason), std::string::npos) << t.ExceptionText();
  }
  // A refused token must not leave anyone signed in.
  EXPECT_FALSE(runtime->Auth()->CurrentUser());
}

TEST_F(DeviceAccounts, ATokenIssuedWithTheInstallKeyForAnotherPersonLinksAnotherAccount) {
  auto key = embedded::DeviceTokens::ForDataDir(runtime.DataDir());
  auto mine = SignInWith(Await(runtime->DeviceSignIn()->SignInAsync()).Result().identityToken);
  // The same key signs both tokens and only the subject differs, so the subject decides which
  // account is used.
  auto other = SignInWith(key.Issue({"local:4242@host", "guest", Now() + 60}));
  ASSERT_TRUE(other.IsCompletedSuccessfully());
  EXPECT_NE(other.Result().user->userId, mine.Result().user->userId);
  EXPECT_EQ(other.Result().user->displayName, "guest");
}

}  // namespace
