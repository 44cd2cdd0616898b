#pragma once
// The menu scene's account work: readiness of the hosted services, the first-run user name,
// e-mail sign-in, registration, device-account sign-in and sign-out.
//
// The readiness completion is handed to the main thread whole, bound to this component: it
// never touches a component that is gone. The first-run user-name chain (check, store, reserve)
// is not bound to the component, so leaving the menu quickly does not lose the name.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Describe.h"
#include "engine/ui/Widgets.h"
#include "services/client/AuthClient.h"
#include "services/client/Database.h"
#include "services/client/Readiness.h"

class AuthenticationManager : public engine::Component {
  MV_COMPONENT(AuthenticationManager)
 public:
  AuthenticationManager();

  bool IsDebug = false;
  engine::Ref<engine::GameObject> _LoginScreen;
  engine::Ref<engine::GameObject> _RegisterScreen;

  services::ReadinessStatus dependencyStatus = services::ReadinessStatus::Other;
  std::shared_ptr<services::AuthClient> auth;
  std::optional<services::Account> User;
  services::DatabaseReference _databaseRef;

  engine::Ref<engine::InputField> emailLoginField;
  engine::Ref<engine::InputField> passwordLoginField;
  engine::Ref<engine::Text> warningLoginText;
  engine::Ref<engine::Text> confirmLoginText;

  engine::Ref<engine::InputField> usernameRegisterField;
  engine::Ref<engine::InputField> emailRegisterField;
  engine::Ref<engine::InputField> passwordRegisterField;
  engine::Ref<engine::InputField> passwordRegisterVerifyField;
  engine::Ref<engine::Text> warningRegisterText;

  static inline engine::Ref<AuthenticationManager> Instance;

  std::mt19937 random;
  std::atomic<bool> _HostedServicesInitialized{false};
  bool testFirst = false;

  // Readiness and the first-run user name.
  void InitializeHostedServices();
  void StartGame();
  void GenerateAndAddUsername();
  std::string GenerateRandomUsername();
  void CheckUsernameExists(std::string username, std::function<void(bool)> callback);
  void AddUsername(std::string username);

  // E-mail sign-in.
  void LoginButton();
  engine::Routine Login(std::string _email, std::string _password);
  void FetchUsername(std::string userId);

  // Registration.
  void RegisterButton();
  void CheckUserBeforeRegister(std::string userName);
  void CheckIfUsernameIsUnique(std::string username, std::function<void(bool)> callback);
  engine::Routine Register(std::string _email, std::string _password, std::string _username);

  // Device account and sign-out.
  void SignInWithGoogle();
  void SignOut();

  bool IsConnectedToWifi();
  bool IsConnectedToMobileData();

  static void Describe(engine::TypeBuilder<AuthenticationManager>& t);

 protected:
  void OnCreate() override;
  void Start() override;

 private:
  engine::Routine WaitForHostedServices();
  void OnReadiness(services::ReadinessStatus status);
  // False (logged) until the readiness completion has taken the service handles.
  bool HostedServicesReady() const;
};
