/*
 * Shows the home panel after the wait and switches off its own object last, when the routine has
 * nothing left to do.
 */
#include "game/menu/SplashScreen.h"

#include "engine/scene/ComponentRegistry.h"

engine::Routine SplashScreen::DisplaySplashScreen() {
  co_await engine::Seconds(2.0f);
  _homeScreen->SetActive(true);
  GetGameObject().SetActive(false);
}

void SplashScreen::Describe(engine::TypeBuilder<SplashScreen>& t) {
  MV_FIELDS(t, _logInScreen, _homeScreen, _Authentication);
}
