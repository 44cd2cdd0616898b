/*
 * Signs accounts in and out and changes their display name by sending calls through the shared
 * backend and recording the outcome in its NetworkSession, which CurrentUser also reads. The three
 * sign-in methods differ in label, path and body and meet in SignIn, which stores the new token
 * before it reports success. Answer handlers may run after this client is gone, so they capture
 * the shared backend instead of the client.
 */
#include "services/network/NetworkAuthClient.h"

#include "services/client/AuthError.h"

namespace services::network {
namespace {

// A missing userId throws, which Run reports as an unreadable answer; a missing email or name
// becomes an empty string.
Account AccountFrom(const nlohmann::json& user) {
  return Account{user.at("userId").get<std::string>(), user.value("email", ""), user.value("displayName", "")};
}

// Tells the server to forget a token; nobody waits for the answer.
void EndOnServer(NetworkBackend& backend, std::string token) {
  backend.Run<void>("Sign-out", ErrorSource::Authentication,
                    ApiCall{"POST", "/v1/auth/signout", nlohmann::json::object(), std::move(token)},
                    [](const nlohmann::json&) {});
}

}  // namespace

NetworkAuthClient::NetworkAuthClient(std::shared_ptr<NetworkBackend> network) : backend_(std::move(network)) {
  const std::string token = backend_->Session().Token();
  if (token.empty()) return;
  auto backend = backend_;
  // The version is taken before the call and the token is sent explicitly: if the player signs in
  // anew meanwhile, the old token is still the one checked and Refresh drops the late name.
  const uint64_t version = backend_->Session().Version();
  backend_->Run<void>("Resuming the sign-in", ErrorSource::Authentication,
                      ApiCall{"GET", "/v1/auth/me", nlohmann::json::object(), token},
                      [backend, version](const nlohmann::json& answer) {
                        backend->Session().Refresh(version, AccountFrom(answer.at("user")));
                      })
      .ContinueWith([backend, token](const Task<void>& t) {
        // EndIfCurrent compares tokens, so a refusal of the resumed token leaves a newer sign-in
        // alone.
        const ServiceError* e = t.Exception();
        if (e && e->BaseError().IsAuthError() && e->BaseError().Code() == static_cast<int>(AuthError::NoSignedInUser))
          backend->Session().EndIfCurrent(token);  // expired or ended elsewhere; an unreachable server keeps it
      });
}

Task<AuthResult> NetworkAuthClient::SignIn(std::string what, std::string path, nlohmann::json body) {
  auto backend = backend_;
  // The empty bearer means no Authorization header; an absent one would send the token of the
  // account still signed in.
  return backend_->Run<AuthResult>(std::move(what), ErrorSource::Authentication,
                                   ApiCall{"POST", std::move(path), std::move(body), std::string()},
                                   [backend](const nlohmann::json& answer) {
                                     Account account = AccountFrom(answer.at("user"));
                                     std::string token = answer.at("token").get<std::string>();
                                     // Throwing before Begin fails the task and leaves the earlier
                                     // sign-in as it was.
                                     if (token.empty()) throw std::runtime_error("no session token");
                                     std::string previous = backend->Session().Begin(std::move(token), account);
                                     if (!previous.empty()) EndOnServer(*backend, std::move(previous));
                                     return AuthResult{std::move(account)};
                                   });
}

Task<AuthResult> NetworkAuthClient::SignInWithEmailAsync(std::string email, std::string password) {
  return SignIn("Sign-in", "/v1/auth/signin", {{"email", std::move(email)}, {"password", std::move(password)}});
}

Task<AuthResult> NetworkAuthClient::CreateAccountAsync(std::string email, std::string password) {
  return SignIn("Account creation", "/v1/auth/register", {{"email", std::move(email)}, {"password", std::move(password)}});
}

Task<AuthResult> NetworkAuthClient::SignInWithCredentialAsync(Credential credential) {
  return SignIn("Credential sign-in", "/v1/auth/credential", {{"identityToken", std::move(credential.identityToken)}});
}

std::optional<Account> NetworkAuthClient::CurrentUser() const { return backend_->Session().Current(); }

Task<void> NetworkAuthClient::UpdateDisplayNameAsync(const Account& user, std::string displayName) {
  auto current = backend_->Session().Current();
  // An account other than the signed-in one gets an empty token, and so the same refusal as being
  // signed out.
  const std::string token = current && current->userId == user.userId ? backend_->Session().Token() : std::string();
  if (token.empty()) {
    TaskSource<void> refused(backend_->Executors());
    refused.SetError(ServiceError::Wrap("Profile update", MakeError(ErrorSource::Authentication,
                                                                    static_cast<int>(AuthError::NoSignedInUser),
                                                                    std::string(AuthErrorText(AuthError::NoSignedInUser)))));
    return refused.GetTask();
  }
  auto backend = backend_;
  std::string id = user.userId;
  return backend_->Run<void>("Profile update", ErrorSource::Authentication,
                             ApiCall{"POST", "/v1/auth/display-name", {{"displayName", displayName}}, token},
                             [backend, id, displayName](const nlohmann::json&) {
                               // The local name changes after the server has accepted it, and the
                               // id check in SetDisplayName skips it if another account has signed
                               // in meanwhile.
                               backend->Session().SetDisplayName(id, displayName);
                             });
}

void NetworkAuthClient::SignOut() {
  // The local sign-in ends first, so the player is signed out even when the server cannot be told.
  std::string token = backend_->Session().End();
  if (!token.empty()) EndOnServer(*backend_, std::move(token));
}

}  // namespace services::network
