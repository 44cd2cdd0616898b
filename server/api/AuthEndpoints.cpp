// The account endpoints of the API: e-mail sign-in and registration, the device account, the
// signed-in account and its display name.

#include <chrono>

#include "server/Secrets.h"
#include "server/api/Api.h"
#include "server/api/ApiError.h"
#include "server/api/JsonBody.h"
#include "server/store/Accounts.h"
#include "services/client/AccountRules.h"

namespace server {
namespace {

using services::AuthError;

// Unix seconds from the system clock, not a steady one: the expiry put into a device token may be
// checked by another server.
int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

nlohmann::json UserJson(const services::Account& account) {
  return {{"userId", account.userId}, {"email", account.email}, {"displayName", account.displayName}};
}

// A code without a case here answers 400, so a new one that means a conflict or a failed sign-in
// needs its own.
int StatusOf(AuthError code) {
  switch (code) {
    case AuthError::EmailAlreadyInUse: return 409;
    case AuthError::WrongPassword:
    case AuthError::UserNotFound:
    case AuthError::InvalidCredential:
    case AuthError::NoSignedInUser: return 401;
    case AuthError::TooManyRequests: return 429;
    default: return 400;
  }
}

[[noreturn]] void Fail(AuthError code) { throw ApiError::Auth(StatusOf(code), code); }

// The reference points into `requester` and lives only as long as it does.
const services::Account& SignedInAccount(const Requester& requester) {
  if (!requester.account) Fail(AuthError::NoSignedInUser);
  return *requester.account;
}

}  // namespace

void Api::LimitAttempts(const std::string& peer, const std::string& email) {
  auto conn = pool_.Acquire();
  // Both counters advance on every attempt, so one busy address cannot spare an account's.
  bool addressOk = TakeAttempt(*conn, "address:" + peer, options_.perAddress);
  // Counted under the same EmailKey that finds the account, so spellings that share a key share a
  // counter. An empty e-mail counts against the address alone.
  bool accountOk = email.empty() || TakeAttempt(*conn, "account:" + Sha256Hex(services::EmailKey(email)), options_.perAccount);
  if (!addressOk || !accountOk) Fail(AuthError::TooManyRequests);
}

// Takes a connection of its own. The callers give theirs back first, so a request does not hold
// two at once.
nlohmann::json Api::SignedIn(const services::Account& account) {
  auto conn = pool_.Acquire();
  std::string token = Accounts(*conn, options_.sessionLifetime).StartSession(account.userId);
  return {{"token", token}, {"user", UserJson(account)}};
}

nlohmann::json Api::SignIn(const nlohmann::json& body, const std::string& peer) {
  std::string email = TextMember(body, "email");
  std::string password = TextMember(body, "password");
  // Before the checks below, so attempts with malformed credentials count too and a refused one
  // never reaches the slow password check.
  LimitAttempts(peer, email);
  if (auto code = services::CheckCredentials(email, password, false); code != AuthError::None) Fail(code);
  std::optional<PasswordAccount> found;
  {
    auto conn = pool_.Acquire();
    found = Accounts(*conn, options_.sessionLifetime).FindByEmail(services::EmailKey(email));
  }
  // A device account has no password: it cannot be signed in to by e-mail.
  if (!found || found->passwordHash.empty()) Fail(AuthError::UserNotFound);
  // Verified with no connection held: the check is slow on purpose.
  if (!services::VerifyPassword(password, found->passwordHash)) Fail(AuthError::WrongPassword);
  return SignedIn(found->account);
}

nlohmann::json Api::Register(const nlohmann::json& body, const std::string& peer) {
  std::string email = TextMember(body, "email");
  std::string password = TextMember(body, "password");
  LimitAttempts(peer, email);
  if (auto code = services::CheckCredentials(email, password, true); code != AuthError::None) Fail(code);
  // Hashed before a connection is taken, for the same reason as in SignIn.
  std::string hash = services::HashPassword(password, options_.passwordLimits);
  std::optional<services::Account> account;
  {
    auto conn = pool_.Acquire();
    account = Accounts(*conn, options_.sessionLifetime).CreateEmailAccount(email, services::EmailKey(email), hash);
  }
  // No lookup comes first: an empty result from the insert is what tells that the e-mail is taken.
  if (!account) Fail(AuthError::EmailAlreadyInUse);
  return SignedIn(*account);
}

nlohmann::json Api::SignInWithCredential(const nlohmann::json& body) {
  std::string token = TextMember(body, "identityToken");
  // Checked against the current time before any account is touched; the claims are used only once
  // Verify has accepted the token.
  auto claims = DeviceTokens().Verify(token, Now());
  if (!claims) Fail(AuthError::InvalidCredential);
  services::Account account;
  {
    auto conn = pool_.Acquire();
    // The subject is the "install:" text that DeviceToken issued, so an installation comes back
    // with the same subject each time, whichever token it presents.
    account = Accounts(*conn, options_.sessionLifetime).SignInDevice(claims->subject, claims->displayName);
  }
  return SignedIn(account);
}

nlohmann::json Api::Me(const Requester& requester) { return {{"user", UserJson(SignedInAccount(requester))}}; }

nlohmann::json Api::SetDisplayName(const nlohmann::json& body, const Requester& requester) {
  std::string displayName = TextMember(body, "displayName");
  // The body is read first, so a missing display name answers 400 even to a requester who is not
  // signed in.
  const services::Account& account = SignedInAccount(requester);
  auto conn = pool_.Acquire();
  if (!Accounts(*conn, options_.sessionLifetime).SetDisplayName(account.userId, displayName)) Fail(AuthError::UserNotFound);
  return nlohmann::json::object();
}

// Answers the same empty object with or without a bearer token, so repeating a sign-out is
// harmless to the client.
nlohmann::json Api::SignOut(const ApiRequest& request) {
  if (!request.bearerToken.empty()) {
    auto conn = pool_.Acquire();
    Accounts(*conn, options_.sessionLifetime).EndSession(request.bearerToken);
  }
  return nlohmann::json::object();
}

// Needs the install key but no account. With the default lifetime of 600 seconds, a token issued
// at second 1000 carries 1600 as its expiry.
nlohmann::json Api::DeviceToken(const Requester& requester) {
  if (!requester.installationId) throw ApiError::Request(400, "X-Install-Key must be given.");
  services::IdentityClaims claims{"install:" + *requester.installationId, "", Now() + options_.deviceTokenLifetime.count()};
  return {{"identityToken", DeviceTokens().Issue(claims)}, {"displayName", claims.displayName}};
}

// The lock is held through the query, so simultaneous first callers wait for one read instead of
// each making their own. The reference is used after the lock is released, which works because the
// value is never replaced once set. A failure leaves it empty, and the next call tries again.
const services::IdentityTokens& Api::DeviceTokens() {
  std::lock_guard lock(tokensMutex_);
  if (!deviceTokens_) {
    auto conn = pool_.Acquire();
    PgResult r = conn->Exec("SELECT value FROM secrets WHERE name = 'device-token-key'");
    // A missing row and a value that FromHex rejects both end as an empty key and the same
    // failure.
    auto key = r.Rows() == 1 ? FromHex(r.Text(0, 0), services::IdentityTokens::kKeyBytes) : std::nullopt;
    if (!key) throw std::runtime_error("the device token key is missing from the database");
    deviceTokens_.emplace(std::move(*key));
  }
  return *deviceTokens_;
}

}  // namespace server
