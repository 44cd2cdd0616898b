/*
 * Lets a test drive game code that talks to the services, with the constructor starting them
 * before any scene is loaded. Waiting alternates single frames with short sleeps, because workers
 * advance in real time while their results reach the game through the frame hook. The database
 * helpers go straight to the backend and wait for the request itself, so a test can check stored
 * data apart from what the game shows.
 */
#pragma once
// A headless game with hosted services: the embedded backend in the test's data folder (test
// faults allowed, fast hashing), drained each frame, and helpers to wait for requests.

#include <chrono>
#include <memory>
#include <thread>

#include "engine/platform/Application.h"
#include "engine/platform/android/EmulatedOs.h"
#include "engine/prefs/PreferenceStore.h"
#include "services/ServicesRuntime.h"
#include "tests/services/support/ServicesTestRuntime.h"
#include "tests/support/HeadlessGame.h"

class OnlineGame : public mvtest::HeadlessGame {
 protected:
  OnlineGame() { StartServices(testing_support::TestSettings(DataDir())); }
  // Stops the services while the base class and its world still exist. The platform override and
  // emulated system are global, so they would carry over into the next test.
  ~OnlineGame() override {
    services_.reset();
    engine::Application::ClearPlatformOverride();
    engine::android::EmulatedOs::Reset();
  }

  // Also swaps the runtime in the middle of a test. The old hook goes first, so no frame can call
  // into a destroyed runtime, and the old runtime is destroyed before the new one is built, so the
  // two are not open on the same data folder at once.
  void StartServices(services::ServicesSettings settings) {
    if (hook_) World().RemovePhaseHook(hook_);
    services_.reset();
    services_ = std::make_unique<services::ServicesRuntime>(std::move(settings));
    services::ServicesRuntime::SetCurrent(services_.get());
    hook_ = services_->InstallFrameHook(World());
  }
  services::ServicesRuntime& Services() { return *services_; }
  services::embedded::TestFaults& Faults() { return services_->Embedded()->Faults(); }
  services::DatabaseReference Db(std::string_view path) { return services_->DefaultDatabase().GetReference(path); }

  // Runs frames (letting real time pass for the workers) until `done` holds; false after 10 s.
  template <class Pred>
  bool RunUntil(Pred done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tested before the first frame, so one that already holds costs no frame and
    // no sleep.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      StepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Lets whatever is in flight finish and its main-thread continuations run.
  void Settle() {
    // A fixed wait of at least 40 ms (20 rounds of 2 ms), with no condition to end it sooner.
    for (int i = 0; i < 20; ++i) {
      StepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // Searches everything logged so far, so an earlier copy of the line satisfies it at once. Clear
  // the log before waiting for a repeat.
  bool Logged(std::string_view line) {
    return RunUntil([&] { return log.Contains(line); });
  }
  bool Exists(std::string_view path) {
    return testing_support::Await(Db(path).GetValueAsync()).Result().Exists();
  }
  std::string ValueAt(std::string_view path) {
    return testing_support::Await(Db(path).GetValueAsync()).Result().Value().ToString();
  }
  void Put(std::string_view path, auto value) { testing_support::Await(Db(path).SetValueAsync(value)); }

 private:
  std::unique_ptr<services::ServicesRuntime> services_;
  // 0 means no hook is installed yet, as on the first StartServices call.
  int hook_ = 0;
};

// The menu's sign-in and registration panels around AuthenticationManager.
inline constexpr const char* kMenuObjects = R"({"objects": [
  {"id": "login", "name": "Login"},
  {"id": "register", "name": "Register"},
  {"id": "home", "name": "Home", "active": false},
  {"id": "email", "name": "Email", "components": [{"type": "InputField"}]},
  {"id": "password", "name": "Password", "components": [{"type": "InputField"}]},
  {"id": "warnLogin", "name": "WarnLogin", "components": [{"type": "Text"}]},
  {"id": "confirmLogin", "name": "ConfirmLogin", "components": [{"type": "Text"}]},
  {"id": "regName", "name": "RegName", "components": [{"type": "InputField"}]},
  {"id": "regEmail", "name": "RegEmail", "components": [{"type": "InputField"}]},
  {"id": "regPassword", "name": "RegPassword", "components": [{"type": "InputField"}]},
  {"id": "regVerify", "name": "RegVerify", "components": [{"type": "InputField"}]},
  {"id": "warnRegister", "name": "WarnRegister", "components": [{"type": "Text"}]},
  {"id": "menu", "name": "Menu", "components": [{"type": "MainMenuManager", "fields": {
    "_LoginScreen": "#login", "_HomeScreen": "#home"}}]},
  {"id": "auth", "name": "Auth", "components": [{"type": "AuthenticationManager", "fields": {
    "_LoginScreen": "#login", "_RegisterScreen": "#register",
    "emailLoginField": "#email/InputField", "passwordLoginField": "#password/InputField",
    "warningLoginText": "#warnLogin/Text", "confirmLoginText": "#confirmLogin/Text",
    "usernameRegisterField": "#regName/InputField", "emailRegisterField": "#regEmail/InputField",
    "passwordRegisterField": "#regPassword/InputField", "passwordRegisterVerifyField": "#regVerify/InputField",
    "warningRegisterText": "#warnRegister/Text"}}]}
]})";
