#pragma once
// The menu scene's manager. Only the part the sign-in needs is here so far: the single
// instance and GoToHome, which hides the sign-in panel and shows the home panel.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Describe.h"

class MainMenuManager : public engine::Component {
  MV_COMPONENT(MainMenuManager)
 public:
  static inline engine::Ref<MainMenuManager> Instance;

  engine::Ref<engine::GameObject> _LoginScreen;
  engine::Ref<engine::GameObject> _HomeScreen;

  void GoToHome();

  static void Describe(engine::TypeBuilder<MainMenuManager>& t);

 protected:
  void OnCreate() override { Instance = this; }
};
