/*
 * Connects the menu to the hosted accounts and to the usernames kept in the database. Creation
 * starts a readiness check; when it succeeds, the auth client and database root are filled in and
 * an atomic flag is set, which lets the routine begun in `Start` make a first-run username.
 * Sign-in and registration are routines that suspend until their tasks complete and report through
 * the panel texts. Since a button can be pressed before the flag is set, these paths test
 * readiness themselves. The first-run chain and the username fetch can finish after the component
 * is gone.
 */
#include "game/online/AuthenticationManager.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/menu/MainMenuManager.h"
#include "game/online/NetworkCheck.h"
#include "game/state/PlayerPrefsKeys.h"
#include "services/ServicesRuntime.h"
#include "services/client/AuthError.h"
#include "services/client/DatabaseKeys.h"

using engine::Console;
using engine::Prefs;
using services::AuthError;
using services::Task;

namespace {

// Draws from 99,899 possible names, player100 to player99998, so repeats can happen; the caller
// has to look the name up.
std::string UsernameFrom(std::mt19937& random) {
  std::uniform_int_distribution<int> number(100, 99998);  // [100, 99999)
  return "player" + std::to_string(number(random));
}

uint32_t TimeSeed() {
  // The cast keeps the low 32 bits of the tick count, the part that changes fastest between one
  // start and the next.
  return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// Candidates once the menu's component is gone: the chain goes on without it.
std::string DetachedUsername() {
  // Static, so it is seeded once and later calls continue the same sequence instead of starting
  // over.
  static std::mt19937 random(TimeSeed());
  return UsernameFrom(random);
}

// Works on a database root rather than on the component, so the chain can use it after the
// component is gone. The callback runs once for each completed read, with false for a missing name
// and also for a failed read.
void CheckExistsAt(const services::DatabaseReference& root, const std::string& username,
                   std::function<void(bool)> callback) {
  root.Child("usernames").Child(username).GetValueAsync().ContinueWithOnMainThread(
      [callback = std::move(callback)](const Task<services::DataSnapshot>& t) {
        if (!t.IsCompletedSuccessfully()) {
          Console::Error("Error checking username: " + t.ExceptionText());
          callback(false);
          return;
        }
        callback(t.Result().Exists());
      });
}

// The name is the key, and the lookups ask only whether that key exists; they don't read its
// value. Nobody waits for the write, so its outcome goes to the log alone.
void AddAt(const services::DatabaseReference& root, const std::string& username) {
  root.Child("usernames").Child(username).SetValueAsync("").ContinueWithOnMainThread(
      [username](const Task<void>& t) {
        if (t.IsCompletedSuccessfully())
          Console::Log("Username added successfully: " + username);
        else
          Console::Error("Failed to add username: " + t.ExceptionText());
      });
}

// One try of the first-run chain. It touches the component only while it lives.
void TryUsername(engine::Ref<AuthenticationManager> owner, services::DatabaseReference root, std::string candidate) {
  // Everything is captured by value, because this call may have returned long before the answer
  // comes.
  CheckExistsAt(root, candidate, [owner, root, candidate](bool exists) {
    if (exists) {
      Console::Log("Username exists. Generating a new one...");
      // A name in use starts another try with a new candidate, and this repeats until a lookup
      // answers false. `owner` is tested anew on each try, as the component may go away between
      // two answers.
      TryUsername(owner, root, owner ? owner->GenerateRandomUsername() : DetachedUsername());
      return;
    }
    // The local name is stored without waiting for the database write that follows.
    Prefs::SetString(PlayerPrefsKeys::UserName, candidate);
    AddAt(root, candidate);
  });
}

// The name becomes a database key (usernames/<name>): one the database refuses cannot be used.
bool UsableUsername(const std::string& username, engine::Text& message) {
  // An empty string means the key can be used. Otherwise the text names the problem, which goes to
  // the log while the player sees a fixed message.
  std::string problem = services::KeyProblem(username);
  if (problem.empty()) return true;
  message.SetText("Username cannot be used");
  Console::Warning("Username cannot be used: " + problem);
  return false;
}

// The panel text for a failed sign-in or registration, by the base error's code.
int AuthCode(const services::ServiceError* error) {
  // Error codes from other services may share numbers with auth codes. Turning them into -1 keeps
  // such a code from being shown as, say, a wrong password.
  if (!error || !error->BaseError().IsAuthError()) return -1;
  return error->BaseError().Code();
}

std::string_view LoginText(int code) {
  switch (static_cast<AuthError>(code)) {
    case AuthError::InvalidEmail: return "Invalid Email";
    case AuthError::WrongPassword: return "Wrong Password";
    case AuthError::UserNotFound: return "Account does not exist";
    case AuthError::MissingEmail: return "Missing Email";
    case AuthError::MissingPassword: return "Missing Password";
    default: return "Login Failed!";
  }
}

std::string_view RegisterText(int code) {
  switch (static_cast<AuthError>(code)) {
    case AuthError::EmailAlreadyInUse: return "Email Already In Use";
    case AuthError::WeakPassword: return "Weak Password";
    case AuthError::MissingEmail: return "Missing Email";
    case AuthError::MissingPassword: return "Missing Password";
    default: return "Register Failed!";
  }
}

}  // namespace

// Each component seeds its own generator; `DetachedUsername` keeps a separate one for when this is
// gone.
AuthenticationManager::AuthenticationManager() : random(TimeSeed()) {}

void AuthenticationManager::OnCreate() {
  // An `Instance` that is already set is kept.
  if (!Instance) Instance = this;
  // Cleared before the check begins, so the routine from `Start` cannot pass until
  // `InitializeHostedServices` sets it.
  _HostedServicesInitialized.store(false, std::memory_order_release);
  auto* runtime = services::ServicesRuntime::Current();
  if (!runtime) {
    Console::Error("Hosted services are not available: the game runs without a services runtime");
    return;
  }
  runtime->Readiness().CheckAndFixAsync().ContinueWithOnMainThread(
      this, [this](const Task<services::ReadinessStatus>& t) {
        // A task that failed has no result to read, so it counts as `Other` and takes the error
        // path.
        OnReadiness(t.IsCompletedSuccessfully() ? t.Result() : services::ReadinessStatus::Other);
      });
}

// Only `Available` goes on to the set-up. With any other status the flag stays false, so
// `WaitForHostedServices` keeps waiting and `StartGame` is not reached.
void AuthenticationManager::OnReadiness(services::ReadinessStatus status) {
  dependencyStatus = status;
  if (status == services::ReadinessStatus::Available) {
    InitializeHostedServices();
    return;
  }
  Console::Error("Could not resolve all hosted services dependencies: " +
                 std::string(services::ReadinessStatusName(status)));
}

void AuthenticationManager::InitializeHostedServices() {
  Console::Log("Setting up hosted authentication");
  auto* runtime = services::ServicesRuntime::Current();
  if (!runtime) return;
  auth = runtime->Auth();
  _databaseRef = runtime->DefaultDatabase().RootReference();
  // Must stay last: the release store pairs with the acquire load in `WaitForHostedServices`, so
  // whoever sees true also sees `auth` and `_databaseRef` filled in.
  _HostedServicesInitialized.store(true, std::memory_order_release);
}

void AuthenticationManager::Start() { StartRoutine(WaitForHostedServices()); }

engine::Routine AuthenticationManager::WaitForHostedServices() {
  co_await engine::Until([this] { return _HostedServicesInitialized.load(std::memory_order_acquire); });
  StartGame();
}

// Tests the two members that `InitializeHostedServices` fills in. Code that a button can reach
// calls this before it uses either of them.
bool AuthenticationManager::HostedServicesReady() const {
  if (auth && _databaseRef.IsValid()) return true;
  Console::Warning("Hosted services are not ready yet");
  return false;
}

// The `SignedIn` value records that the first-run name has been dealt with; `Login` and `SignOut`
// here don't change it. It is set without waiting for the chain's outcome.
void AuthenticationManager::StartGame() {
  if (Prefs::GetInt(PlayerPrefsKeys::SignedIn) == 1) {
    Console::Log("not adding username");
    return;
  }
  GenerateAndAddUsername();
  Prefs::SetInt(PlayerPrefsKeys::SignedIn, 1);
}

void AuthenticationManager::GenerateAndAddUsername() {
  // The chain gets a `Ref` and a copy of the root, not a bare `this`, because its callbacks may
  // outlive the component.
  TryUsername(engine::Ref<AuthenticationManager>(this), _databaseRef, GenerateRandomUsername());
}

// The fixed name is just a first candidate: if the lookup finds it in use, `TryUsername` calls
// again and gets a random one.
std::string AuthenticationManager::GenerateRandomUsername() {
  if (!testFirst) {
    testFirst = true;
    return "player4908";
  }
  return UsernameFrom(random);
}

// True means the name is taken, the opposite of what `CheckIfUsernameIsUnique` reports.
void AuthenticationManager::CheckUsernameExists(std::string username, std::function<void(bool)> callback) {
  CheckExistsAt(_databaseRef, username, std::move(callback));
}

void AuthenticationManager::AddUsername(std::string username) { AddAt(_databaseRef, username); }

// ---- e-mail sign-in ----------------------------------------------------------------------------

void AuthenticationManager::LoginButton() {
  if (IsDebug) {
    MainMenuManager::Instance->GoToHome();
    return;
  }
  // Off Android the connection tests are skipped by the short circuit; on Android either Wi-Fi or
  // mobile data is enough.
  if (!engine::Application::IsAndroid() || IsConnectedToWifi() || IsConnectedToMobileData()) {
    StartRoutine(Login(emailLoginField->GetText(), passwordLoginField->GetText()));
    return;
  }
  warningLoginText->SetText("No internet");
}

// The strings are taken by value so that the routine's frame owns them while it is suspended;
// references to the caller's temporaries would dangle after the first wait.
engine::Routine AuthenticationManager::Login(std::string _email, std::string _password) {
  if (!HostedServicesReady()) {
    warningLoginText->SetText("Login Failed!");
    co_return;
  }
  Task<services::AuthResult> task = auth->SignInWithEmailAsync(_email, _password);
  // Tasks are captured by reference (they live in this frame): GCC 12 destroys the captures of a
  // lambda temporary inside co_await twice, which would release the task early.
  co_await engine::Until([&task] { return task.IsCompleted(); });
  // The order matters: the result is read only once the task is known to have succeeded. A success
  // without a user is treated as a failed sign-in.
  if (!task.IsCompletedSuccessfully() || !task.Result().user) {
    Console::Warning("Failed to register task with " + task.ExceptionText());
    warningLoginText->SetText(LoginText(AuthCode(task.Exception())));
    co_return;
  }
  User = task.Result().user;
  Console::Log("User signed in successfully: " + engine::LogSafe(User->displayName) + " (" +
               engine::LogSafe(User->email) + ")");
  warningLoginText->SetText("");
  confirmLoginText->SetText("Logged In");
  MainMenuManager::Instance->GoToHome();
  // Comes after the switch to the home panel, which therefore doesn't wait for the name.
  FetchUsername(User->userId);
}

void AuthenticationManager::FetchUsername(std::string userId) {
  auto* runtime = services::ServicesRuntime::Current();
  if (!runtime) {
    Console::Error("Failed to retrieve username: hosted services are not available");
    return;
  }
  // Only the preference store is touched: the name arrives even if the menu is gone by then.
  runtime->DefaultDatabase().GetReference("users").Child(userId).Child("username").GetValueAsync().ContinueWithOnMainThread(
      [](const Task<services::DataSnapshot>& t) {
        if (!t.IsCompletedSuccessfully()) {
          Console::Error("Failed to retrieve username: " + t.ExceptionText());
          return;
        }
        // An account with no name in the database leaves the locally stored name as it is.
        if (!t.Result().Exists()) return;
        std::string name = t.Result().Value().ToString();
        Prefs::SetString(PlayerPrefsKeys::UserName, name);
        Console::Log("Retrieved Username: " + engine::LogSafe(name));
      });
}

// ---- registration ------------------------------------------------------------------------------

void AuthenticationManager::RegisterButton() {
  if (IsConnectedToWifi() || IsConnectedToMobileData()) {
    CheckUserBeforeRegister(usernameRegisterField->GetText());
    return;
  }
  warningRegisterText->SetText("No internet");
}

// The local checks come first, and the database is asked only when all of them pass. The key check
// has to precede the lookup, which uses the name as a child key.
void AuthenticationManager::CheckUserBeforeRegister(std::string userName) {
  if (userName.empty()) {
    warningRegisterText->SetText("Missing Username");
    return;
  }
  if (!UsableUsername(userName, *warningRegisterText)) return;
  if (!HostedServicesReady()) {
    warningRegisterText->SetText("Register Failed!");
    return;
  }
  // This lookup gives an early answer but holds nothing; the reservation in `Register` decides who
  // gets the name.
  CheckIfUsernameIsUnique(userName, [this](bool unique) {
    if (unique) {
      // The fields are read again when the answer arrives, so they may differ from what was
      // checked. That is why `Register` repeats the empty and key checks.
      StartRoutine(Register(emailRegisterField->GetText(), passwordRegisterField->GetText(),
                            usernameRegisterField->GetText()));
      return;
    }
    warningRegisterText->SetText("Username already exists");
    Console::Warning("Username already exists. Please choose another one.");
  });
}

// Reports true only when the read succeeded and found no entry. A failed read counts as a name in
// use, so registration does not go on with an unchecked name.
void AuthenticationManager::CheckIfUsernameIsUnique(std::string username, std::function<void(bool)> callback) {
  // Names in use are the ones reserved under usernames: generated names and registered ones.
  _databaseRef.Child("usernames").Child(username).GetValueAsync().ContinueWithOnMainThread(
      this, [callback = std::move(callback)](const Task<services::DataSnapshot>& t) {
        if (!t.IsCompletedSuccessfully()) {
          Console::Error("Failed to check username: " + t.ExceptionText());
          callback(false);
          return;
        }
        callback(!t.Result().Exists());
      });
}

// Reserves the name, creates the account, stores the name locally, then sets the display name and
// the database entry. Each step relies on the one before, and a failed account creation gives the
// reservation back. The strings are by value for the same reason as in `Login`.
engine::Routine AuthenticationManager::Register(std::string _email, std::string _password, std::string _username) {
  if (_username.empty()) {
    warningRegisterText->SetText("Missing Username");
    co_return;
  }
  if (!UsableUsername(_username, *warningRegisterText)) co_return;
  // Compared before the reservation, so a mismatch leaves nothing in the database to undo.
  if (passwordRegisterField->GetText() != passwordRegisterVerifyField->GetText()) {
    warningRegisterText->SetText("Password Does Not Match!");
    co_return;
  }
  // Reserved before the account is made, in one step that fails when the name is taken: of two
  // players registering one name at the same moment, the second is told so.
  services::DatabaseReference reservation = _databaseRef.Child("usernames").Child(_username);
  Task<void> reserved = reservation.SetValueIfAbsentAsync("");
  co_await engine::Until([&reserved] { return reserved.IsCompleted(); });
  if (!reserved.IsCompletedSuccessfully()) {
    // Like a failed uniqueness check, any failure counts as a name in use.
    const services::ServiceError* error = reserved.Exception();
    // `AlreadyExists` is an expected answer and gets only the warning below; other failures are
    // logged as errors too, though the player sees the same text.
    if (!error || error->BaseError().Code() != static_cast<int>(services::DatabaseError::AlreadyExists))
      Console::Error("Failed to check username: " + reserved.ExceptionText());
    warningRegisterText->SetText("Username already exists");
    Console::Warning("Username already exists. Please choose another one.");
    co_return;
  }
  Task<services::AuthResult> created = auth->CreateAccountAsync(_email, _password);
  co_await engine::Until([&created] { return created.IsCompleted(); });
  if (!created.IsCompletedSuccessfully()) {
    Console::Warning("Failed to register task with " + created.ExceptionText());
    // The name is free again before the player is told, so trying again with it is not refused.
    Task<void> released = reservation.RemoveValueAsync();
    co_await engine::Until([&released] { return released.IsCompleted(); });
    if (!released.IsCompletedSuccessfully()) Console::Error("Failed to release username: " + released.ExceptionText());
    // The text comes from the account error, still held in this frame after the wait, and not from
    // the outcome of the release.
    warningRegisterText->SetText(RegisterText(AuthCode(created.Exception())));
    co_return;
  }
  User = created.Result().user;
  if (!User) co_return;
  {
    // The braces end the batch right after the two writes, before the next suspension, instead of
    // leaving it open across frames.
    Prefs::Batch names;
    Prefs::SetString(PlayerPrefsKeys::DBUserName, _email + _username);
    Prefs::SetString(PlayerPrefsKeys::UserName, _username);
  }

  Task<void> named = auth->UpdateDisplayNameAsync(*User, _username);
  co_await engine::Until([&named] { return named.IsCompleted(); });
  // Kept in a local because `accountId` may refer to a string inside this user, which has to stay
  // alive until the write below. Without a current user, the id from the account creation is used.
  auto current = auth->CurrentUser();
  const std::string& accountId = current ? current->userId : User->userId;
  // This is the entry that `FetchUsername` reads at a later sign-in. It is written whether or not
  // the display name was set, and nothing waits for it.
  _databaseRef.Child("users").Child(accountId).Child("username").SetValueAsync(_username);
  // The account exists by now, so this failure keeps the reservation and only leaves the register
  // panel up with a message.
  if (!named.IsCompletedSuccessfully()) {
    Console::Warning("Failed to register task with " + named.ExceptionText());
    warningRegisterText->SetText("Username Set Failed!");
    co_return;
  }
  // Registration leads back to the sign-in panel, not to the home panel.
  _LoginScreen->SetActive(true);
  _RegisterScreen->SetActive(false);
  warningRegisterText->SetText("Successfully signed up");
}

// ---- device account and sign-out ---------------------------------------------------------------

void AuthenticationManager::SignInWithGoogle() {
  auto* runtime = services::ServicesRuntime::Current();
  if (!runtime || !HostedServicesReady()) return;
  // Both steps complete on workers and use nothing of the component but a copy of `auth`.
  runtime->DeviceSignIn()->SignInAsync().ContinueWith([client = auth](const Task<services::DeviceAccount>& device) {
    if (!device.IsCompletedSuccessfully()) return;
    // Nested in the first continuation because the credential needs the device account's identity
    // token. The client was captured by copy, so it remains usable here without the component.
    client->SignInWithCredentialAsync(services::Credential::FromIdentityToken(device.Result().identityToken))
        .ContinueWith([](const Task<services::AuthResult>& signedIn) {
          if (signedIn.IsCompletedSuccessfully()) (void)signedIn.Result().user;
        });
  });
}

void AuthenticationManager::SignOut() {
  // `auth` is still empty before the services are ready, so an early press ends here just like a
  // press with nobody signed in.
  if (!auth || !auth->CurrentUser()) {
    Console::Log("No user signed in");
    return;
  }
  auth->SignOut();
  Console::Log("Uer signed out successfully");
}

bool AuthenticationManager::IsConnectedToWifi() { return NetworkCheck::IsConnectedToWifi(); }
bool AuthenticationManager::IsConnectedToMobileData() { return NetworkCheck::IsConnectedToMobileData(); }

void AuthenticationManager::Describe(engine::TypeBuilder<AuthenticationManager>& t) {
  // Lists the switches, panels and text fields; state filled in while running, such as `auth`,
  // `User` and the ready flag, is left out.
  MV_FIELDS(t, IsDebug, _LoginScreen, _RegisterScreen, emailLoginField, passwordLoginField, warningLoginText,
             confirmLoginText, usernameRegisterField, emailRegisterField, passwordRegisterField,
             passwordRegisterVerifyField, warningRegisterText);
  MV_OPERATIONS(t, LoginButton, RegisterButton, SignInWithGoogle, SignOut);
}
