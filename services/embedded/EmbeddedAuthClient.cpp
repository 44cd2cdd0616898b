/*
 * Signs players in and out against the embedded backend and remembers the current one. Every way
 * of signing in first obtains an account from the store and then goes through BeginSession, which
 * opens a session, saves its token to a file and makes the account current. The constructor uses
 * that file to restore the sign-in at the next start, and SignOut undoes all of it. The mutex
 * guards the current account and session token, which are read and changed from requests as well
 * as by direct calls.
 */
#include "services/embedded/EmbeddedAuthClient.h"

#include <chrono>

#include "engine/core/Log.h"
#include "services/embedded/PrivateFile.h"

namespace services::embedded {
namespace {

int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

// Needs a non-null backend. No lock is taken, because no other thread can know the object yet.
// When the backend is not open or no token was saved, the client starts signed out.
EmbeddedAuthClient::EmbeddedAuthClient(std::shared_ptr<EmbeddedBackend> backend) : backend_(std::move(backend)) {
  if (!backend_->IsOpen()) return;
  auto token = ReadPrivateFile(SessionFile());
  if (!token || token->empty()) return;
  try {
    if (auto account = backend_->Accounts().ResumeSession(*token)) {
      current_ = std::move(account);
      sessionToken_ = std::move(*token);
    } else {
      RemovePrivateFileHolding(SessionFile(), *token);  // ended, expired, or made for another store
    }
  } catch (const std::exception& e) {
    // A store error leaves the file in place, so a later start can try the same token again.
    engine::Console::Error(std::string("The saved sign-in could not be resumed: ") + e.what());
  }
}

std::filesystem::path EmbeddedAuthClient::SessionFile() const { return backend_->Options().dataDir / kSessionFileName; }

// Replaces the current sign-in by a new one. The new session is opened first, so if that throws,
// the earlier account, token and file are untouched.
AuthResult EmbeddedAuthClient::BeginSession(const Account& account) {
  AccountStore& accounts = backend_->Accounts();
  std::string token = accounts.StartSession(account.userId);
  try {
    // A failed write is only logged: the sign-in works for this run but cannot be resumed.
    WritePrivateFile(SessionFile(), token);
  } catch (const std::exception& e) {
    engine::Console::Warning(std::string("The sign-in will not be kept after the game closes: ") + e.what());
  }
  std::string previous;
  {
    std::lock_guard lock(mutex_);
    current_ = account;
    previous = std::exchange(sessionToken_, token);
  }
  // The replaced session is ended after the lock is released, so CurrentUser never waits for this
  // store access.
  if (!previous.empty()) accounts.EndSession(previous);
  return AuthResult{account};
}

Task<AuthResult> EmbeddedAuthClient::SignInWithEmailAsync(std::string email, std::string password) {
  // The captured shared pointer keeps the client alive until the request is done. It also means
  // the client must be owned by a shared_ptr, or shared_from_this throws.
  return backend_->Run<AuthResult>(RequestKind::SignIn, "Sign-in", ErrorSource::Authentication,
                                   [self = shared_from_this(), email = std::move(email), password = std::move(password)] {
                                     return self->BeginSession(self->backend_->Accounts().SignInWithEmail(email, password));
                                   });
}

Task<AuthResult> EmbeddedAuthClient::CreateAccountAsync(std::string email, std::string password) {
  return backend_->Run<AuthResult>(RequestKind::CreateAccount, "Account creation", ErrorSource::Authentication,
                                   [self = shared_from_this(), email = std::move(email), password = std::move(password)] {
                                     return self->BeginSession(self->backend_->Accounts().CreateEmailAccount(email, password));
                                   });
}

Task<AuthResult> EmbeddedAuthClient::SignInWithCredentialAsync(Credential credential) {
  return backend_->Run<AuthResult>(
      RequestKind::CredentialSignIn, "Credential sign-in", ErrorSource::Authentication,
      [self = shared_from_this(), token = std::move(credential.identityToken)] {
        std::string why;
        // The token is verified before the store is touched, since its subject alone decides which
        // account is opened or made.
        auto claims = self->backend_->Tokens().Verify(token, NowSeconds(), &why);
        if (!claims)
          throw RequestError(ErrorSource::Authentication, static_cast<int>(AuthError::InvalidCredential),
                             std::string(AuthErrorText(AuthError::InvalidCredential)) + " (" + why + ")");
        return self->BeginSession(self->backend_->Accounts().SignInDevice(claims->subject, claims->displayName));
      });
}

// Returns a copy, so the caller can use it after a sign-out or another sign-in.
std::optional<Account> EmbeddedAuthClient::CurrentUser() const {
  std::lock_guard lock(mutex_);
  return current_;
}

Task<void> EmbeddedAuthClient::UpdateDisplayNameAsync(const Account& user, std::string displayName) {
  return backend_->Run<void>(RequestKind::UpdateProfile, "Profile update", ErrorSource::Authentication,
                             [self = shared_from_this(), id = user.userId, displayName = std::move(displayName)] {
                               // The store goes first: if it throws for an unknown account, the
                               // name in memory stays as it was.
                               self->backend_->Accounts().SetDisplayName(id, displayName);
                               std::lock_guard lock(self->mutex_);
                               // Someone else may have signed in while the request was waiting, so
                               // the name changes only if the ids still match.
                               if (self->current_ && self->current_->userId == id) self->current_->displayName = displayName;
                             });
}

// Clears the memory first, so CurrentUser is empty at once, then the file, then the stored
// session. A second call finds no current account and returns.
void EmbeddedAuthClient::SignOut() {
  std::string token;
  {
    std::lock_guard lock(mutex_);
    if (!current_) return;
    current_.reset();
    token = std::exchange(sessionToken_, {});
  }
  // The file is shared by the game processes on this computer: it may hold another one's sign-in.
  if (!token.empty()) RemovePrivateFileHolding(SessionFile(), token);
  if (token.empty() || !backend_->IsOpen()) return;
  // The task holds the backend rather than this client, so it can finish after the client is gone.
  auto backend = backend_;
  backend_->Executors()->Workers().Post([backend, token] {
    // No Task reports the outcome of this posted work to a caller, so a failure is logged here.
    try {
      backend->Accounts().EndSession(token);
    } catch (const std::exception& e) {
      engine::Console::Error(std::string("The ended session could not be removed from the backend: ") + e.what());
    }
  });
}

}  // namespace services::embedded
