// E-mail accounts of the embedded backend: the service's error codes, addresses compared
// without regard to case, and passwords kept only as argon2id hashes.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "services/client/AuthError.h"
#include "tests/services/support/ServicesTestRuntime.h"

using namespace services;
using testing_support::Await;

namespace {

class Accounts : public ::testing::Test {
 protected:
  AuthClient& Auth() { return *runtime->Auth(); }
  // The base error's code of a failed request, 0 when it succeeded.
  static int CodeOf(const Task<AuthResult>& t) {
    // The outcome can be judged only once the task has finished, so this waits before looking for
    // a fault.
    Await(t);
    if (!t.IsFaulted()) return 0;
    const ServiceError& base = t.Exception()->BaseError();
    EXPECT_TRUE(base.IsAuthError()) << t.ExceptionText();
    return base.Code();
  }
  testing_support::ServicesTestRuntime runtime;
};

// AuthError::None marks a row whose request must succeed; its value equals the 0 that CodeOf
// returns for success.
struct Case {
  const char* email;
  const char* password;
  AuthError expected;
};

TEST_F(Accounts, CreationRefusesBadInputWithTheServiceCodes) {
  // Has to exist before the table runs: the last row uses the same address in other letter case
  // and must collide with it.
  ASSERT_EQ(CodeOf(Auth().CreateAccountAsync("taken@example.com", "secret1")), 0);
  const Case cases[] = {
      {"", "secret1", AuthError::MissingEmail},
      {"", "", AuthError::MissingEmail},
      {"a@example.com", "", AuthError::MissingPassword},
      {"no-at-sign", "secret1", AuthError::InvalidEmail},
      {"a@nodot", "secret1", AuthError::InvalidEmail},
      {" a@example.com", "secret1", AuthError::InvalidEmail},
      {"a@example.com", "12345", AuthError::WeakPassword},
      {"a@example.com", "ঘরবাড়", AuthError::None},  // six characters, more bytes
      {"TAKEN@Example.com", "secret1", AuthError::EmailAlreadyInUse},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CodeOf(Auth().CreateAccountAsync(c.email, c.password)), static_cast<int>(c.expected))
        << c.email << " / " << c.password;
}

TEST_F(Accounts, SignInRefusesBadInputWithTheServiceCodes) {
  ASSERT_EQ(CodeOf(Auth().CreateAccountAsync("Ana@Example.com", "secret1")), 0);
  const Case cases[] = {
      {"", "secret1", AuthError::MissingEmail},
      {"ana@example.com", "", AuthError::MissingPassword},
      {"ana-at-example.com", "secret1", AuthError::InvalidEmail},
      {"nobody@example.com", "secret1", AuthError::UserNotFound},
      {"ana@example.com", "Secret1", AuthError::WrongPassword},
      {"ANA@EXAMPLE.COM", "secret1", AuthError::None},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CodeOf(Auth().SignInWithEmailAsync(c.email, c.password)), static_cast<int>(c.expected)) << c.email;
}

TEST_F(Accounts, AFailureTextNamesTheRequestAndTheServiceReason) {
  auto t = Auth().SignInWithEmailAsync("nobody@example.com", "secret1");
  Await(t);
  EXPECT_EQ(t.ExceptionText(), "Sign-in failed: There is no account with this email address.");
}

TEST_F(Accounts, CreationSignsTheAccountInAndTheDisplayNameCanBeSet) {
  auto created = Await(Auth().CreateAccountAsync("ana@example.com", "secret1"));
  ASSERT_TRUE(created.IsCompletedSuccessfully());
  const Account& account = *created.Result().user;
  EXPECT_EQ(account.email, "ana@example.com");
  EXPECT_EQ(account.displayName, "");
  // Creating an account is enough to be signed in; no separate sign-in request comes before this.
  ASSERT_TRUE(Auth().CurrentUser());
  EXPECT_EQ(Auth().CurrentUser()->userId, account.userId);

  ASSERT_TRUE(Await(Auth().UpdateDisplayNameAsync(account, "Ana")).IsCompletedSuccessfully());
  EXPECT_EQ(Auth().CurrentUser()->displayName, "Ana");
  // A new sign-in must bring back the same name and id, which shows that the name was kept with
  // the account and not just on the current user.
  auto again = Await(Auth().SignInWithEmailAsync("ana@example.com", "secret1"));
  EXPECT_EQ(again.Result().user->displayName, "Ana");
  EXPECT_EQ(again.Result().user->userId, account.userId);
}

TEST_F(Accounts, ThePasswordIsStoredOnlyAsAnArgon2idHash) {
  const std::string password = "correct-horse-battery";
  ASSERT_TRUE(Await(Auth().CreateAccountAsync("ana@example.com", password)).IsCompletedSuccessfully());
  // Asks the embedded backend directly, since the check is about what is stored and not about what
  // a client sees.
  auto hash = runtime.Backend().Accounts().PasswordHashOf("ana@example.com");
  ASSERT_TRUE(hash);
  // With a start position of 0, rfind can match only at the beginning, which makes this a prefix
  // test.
  EXPECT_EQ(hash->rfind("$argon2id$", 0), 0u);
  EXPECT_EQ(hash->find(password), std::string::npos);
  // Nor anywhere in the files of the data folder.
  runtime.Stop();
  // The backend is stopped by now, so the scan covers the files as they are left on disk. They are
  // read in binary and whole, because a store holds zero bytes and other non-text data.
  for (const auto& entry : std::filesystem::directory_iterator(runtime.DataDir())) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find(password), std::string::npos) << entry.path();
  }
}

}  // namespace
