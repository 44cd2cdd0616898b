#pragma once
// The menu's splash panel: two seconds after start it gives way to the home panel.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Describe.h"

class SplashScreen : public engine::Component {
  MV_COMPONENT(SplashScreen)
 public:
  engine::Ref<engine::GameObject> _logInScreen;
  engine::Ref<engine::GameObject> _homeScreen;
  engine::Ref<engine::GameObject> _Authentication;

  engine::Routine DisplaySplashScreen();

  static void Describe(engine::TypeBuilder<SplashScreen>& t);

 protected:
  void Start() override { StartRoutine(DisplaySplashScreen()); }
};
